/*
 * Reads --rules in two steps: the parser fills a string, then RulesNamed maps it to a rule set; a
 * string left empty means lawInForce.
 */
#include "cli/RulesOption.h"

#include <CLI/CLI.hpp>

namespace cli {

void DeclareRulesOption(CLI::App& app, std::string& value) {
    app.add_option("--rules", value, "law: the law in force on each date (the default), 2000: the rules of 2000");
}

std::optional<calendar::RuleSet> RulesNamed(const std::string& value) {
    if (value.empty() || value == "law") return calendar::RuleSet::lawInForce;
    if (value == "2000") return calendar::RuleSet::year2000;
    Error("--rules must be law or 2000: " + value);
    return std::nullopt;
}

} // namespace cli
