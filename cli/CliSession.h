// The document of a command-line run: an in-memory profile with the program's
// defaults and a prompt that answers nothing, so nothing is ever asked.
#pragma once

#include "model/ScriptedDocument.h"

#include <string>

namespace cli {

class Session {
public:
    CVemoraDoc& doc() { return m_document.doc; }
    // Loads a current ".vmr" file, or with old a version-1.0 ".vmo" file; on
    // failure prints the reason (naming the file) and returns false.
    bool Load(const std::string& path, bool old = false);
    // Saves as a current ".vmr" file; on failure prints the reason.
    bool Save(const std::string& path);

private:
    CScriptedDocument m_document;
};

} // namespace cli
