#include "cli/RulesOption.h"

#include <algorithm>

namespace cli {

std::optional<calendar::RuleSet> TakeRulesOption(Args& args) {
    calendar::RuleSet rules = calendar::RuleSet::lawInForce;
    for (auto it = std::find(args.begin(), args.end(), "--rules"); it != args.end();
         it = std::find(it, args.end(), "--rules")) {
        const std::string value = it + 1 == args.end() ? std::string() : *(it + 1);
        if (value == "law") {
            rules = calendar::RuleSet::lawInForce;
        } else if (value == "2000") {
            rules = calendar::RuleSet::year2000;
        } else {
            Error("--rules must be law or 2000" + (value.empty() ? std::string() : ": " + value));
            return std::nullopt;
        }
        it = args.erase(it, it + 2);
    }
    return rules;
}

} // namespace cli
