/*
 * Loads and saves the document a command works on, turning a std::runtime_error into a printed
 * message and false; other exceptions pass through to the caller, in the end RunCommand.
 */
#include "cli/CliSession.h"

#include "cli/Command.h"
#include "model/OldFormatImport.h"

namespace cli {

bool Session::Load(const std::string& path, bool old) {
    try {
        if (old)
            ImportOldFormatFile(doc(), path);
        else
            doc().LoadFile(path);
        return true;
    } catch (const std::runtime_error& e) {
        Error(e.what());
        return false;
    }
}

bool Session::Save(const std::string& path) {
    try {
        doc().SaveFile(path);
        return true;
    } catch (const std::runtime_error& e) {
        Error(e.what());
        return false;
    }
}

} // namespace cli
