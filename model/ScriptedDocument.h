// CScriptedDocument: a document with nobody at the screen, for the command
// line, tests, fuzzing and benchmarks. Its in-memory profile has seen its
// first run, so constructing the document asks nothing, and its prompt
// answers from a script (nothing scripted: OK to messages, Cancel otherwise).
#pragma once

#include "model/VemoraDoc.h"
#include "platform/Profile.h"
#include "platform/ScriptedPrompt.h"

struct CScriptedDocument {
    CMemoryProfileStore profile;
    CScriptedPrompt prompt;
    CVemoraDoc doc;

    CScriptedDocument();
};
