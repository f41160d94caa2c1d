// A document with nobody at the screen, as the command line has it: its
// in-memory profile has seen its first run, so constructing it asks nothing,
// and its prompt (of the test's type) answers from a script.
#pragma once

#include "model/ScriptedDocument.h"

namespace test_support {

template <class Prompt = CScriptedPrompt>
using UnattendedDocument = CBasicScriptedDocument<Prompt>;

using TestDoc = UnattendedDocument<>;

} // namespace test_support
