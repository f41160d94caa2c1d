// What a scripted prompt was asked, looked up by the start of the question.
#pragma once

#include "platform/ScriptedPrompt.h"

#include <algorithm>
#include <string>

namespace test_support {

// True when some question of the prompt began with prefix.
inline bool Asked(const CScriptedPrompt& prompt, const std::string& prefix) {
    return std::ranges::any_of(prompt.asked, [&](const std::string& q) { return q.starts_with(prefix); });
}

} // namespace test_support
