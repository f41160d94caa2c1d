// The option "--rules law|2000" of the commands that show holidays or era
// labels: the law in force on each date unless told otherwise, or the rules
// of 2000 applied to every year.
#pragma once

#include "calendar/DateRules.h"
#include "cli/Command.h"

#include <optional>

namespace cli {

// Declares "--rules VALUE" on a command's parser, into value.
void DeclareRulesOption(CLI::App& app, std::string& value);
// The rules value names, the law in force for an empty one; nothing, after
// telling what is wrong, for an unknown one.
std::optional<calendar::RuleSet> RulesNamed(const std::string& value);

} // namespace cli
