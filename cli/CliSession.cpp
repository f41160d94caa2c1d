#include "cli/CliSession.h"

#include "cli/Command.h"
#include "model/OldFormatImport.h"
#include "model/SettingsStore.h"

namespace cli {

namespace {
// A profile that looks configured, so that constructing the document runs no first-run step.
CMemoryProfileStore& Configured(CMemoryProfileStore& profile) {
    profile.WriteProfileInt(profile_names::kSettings, profile_names::kJoutai, 0);
    return profile;
}
} // namespace

Session::Session() : m_doc(Configured(m_profile), m_prompt) {}

bool Session::Load(const std::string& path, bool old) {
    try {
        if (old) ImportOldFormatFile(m_doc, path);
        else m_doc.LoadFile(path);
        return true;
    } catch (const std::runtime_error& e) {
        Error(e.what());
        return false;
    }
}

bool Session::Save(const std::string& path) {
    try {
        m_doc.SaveFile(path);
        return true;
    } catch (const std::runtime_error& e) {
        Error(e.what());
        return false;
    }
}

} // namespace cli
