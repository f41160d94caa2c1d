// CScriptedDocument: a document with nobody at the screen, for the command
// line, tests, fuzzing and benchmarks. Its in-memory profile has seen its
// first run, so constructing the document asks nothing, and its prompt
// answers from a script (nothing scripted: OK to messages, Cancel otherwise).
// The prompt's type may be chosen, for tests that also keep what a file
// dialog was asked.
#pragma once

#include "model/VemoraDoc.h"
#include "platform/Profile.h"
#include "platform/ScriptedPrompt.h"

// The profile made to look configured, handed on to whoever reads it next.
CMemoryProfileStore& PastFirstRun(CMemoryProfileStore& profile);

template <class Prompt = CScriptedPrompt>
struct CBasicScriptedDocument {
    CMemoryProfileStore profile;
    Prompt prompt;
    CVemoraDoc doc{PastFirstRun(profile), prompt};
};

using CScriptedDocument = CBasicScriptedDocument<>;
