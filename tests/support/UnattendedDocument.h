// A document with nobody at the screen: its in-memory profile has seen its
// first run, so constructing it asks nothing, and its prompt answers from a
// script. The prompt's type is the test's choice, for tests that also keep
// what a file dialog was asked.
#pragma once

#include "model/SettingsStore.h"
#include "model/VemoraDoc.h"
#include "platform/Profile.h"
#include "platform/ScriptedPrompt.h"

namespace test_support {

// The profile made to look configured, handed on to whoever reads it next.
inline CMemoryProfileStore& PastFirstRun(CMemoryProfileStore& profile) {
    SkipFirstRun(profile);
    return profile;
}

template <class Prompt = CScriptedPrompt>
struct UnattendedDocument {
    CMemoryProfileStore profile;
    Prompt prompt;
    CVemoraDoc doc{PastFirstRun(profile), prompt};
};

using TestDoc = UnattendedDocument<>;

} // namespace test_support
