#include "cli/RulesOption.h"

#include <CLI/CLI.hpp>

#include <algorithm>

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

std::optional<calendar::RuleSet> TakeRulesOption(Args& args) {
    calendar::RuleSet rules = calendar::RuleSet::lawInForce;
    for (auto it = std::find(args.begin(), args.end(), "--rules"); it != args.end();
         it = std::find(it, args.end(), "--rules")) {
        const std::string value = it + 1 == args.end() ? std::string() : *(it + 1);
        if (value.empty()) {
            Error("--rules must be law or 2000");
            return std::nullopt;
        }
        const std::optional<calendar::RuleSet> named = RulesNamed(value);
        if (!named) return std::nullopt;
        rules = *named;
        it = args.erase(it, it + 2);
    }
    return rules;
}

} // namespace cli
