// What the fuzz targets share: one document on a configured in-memory
// profile, its file image, and the way a finding stops the run.
#pragma once

#include "model/ScriptedDocument.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

inline CVemoraDoc& Document() {
    static CScriptedDocument document;
    return document.doc;
}

inline std::string Save(CVemoraDoc& doc) {
    std::string bytes;
    CArchive ar(bytes);
    doc.Serialize(ar);
    return bytes;
}

inline void Load(CVemoraDoc& doc, std::string_view bytes) {
    CArchive ar(bytes);
    doc.Serialize(ar);
}

[[noreturn]] inline void Finding(const char* what) {
    std::fputs(what, stderr);
    std::fputc('\n', stderr);
    std::abort();
}

} // namespace fuzz
