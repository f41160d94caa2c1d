#include "model/ScriptedDocument.h"

#include "model/SettingsStore.h"

namespace {

CMemoryProfileStore& PastFirstRun(CMemoryProfileStore& profile) {
    SkipFirstRun(profile);
    return profile;
}

} // namespace

CScriptedDocument::CScriptedDocument() : doc(PastFirstRun(profile), prompt) {}
