// vemora-cli holidays YEAR [--rules law|2000]: every holiday of the year, in
// date order.
#include "calendar/DateRules.h"
#include "cli/Command.h"
#include "cli/RulesOption.h"

#include <cstdio>
#include <optional>

namespace cli {
namespace {

int Run(const Args& args);
const Command kHolidays{"holidays", "holidays YEAR [--rules law|2000]", Run};
const CommandRegistration registration(kHolidays);

int Run(const Args& args) {
    Args rest = args;
    const std::optional<calendar::RuleSet> rules = TakeRulesOption(rest);
    if (!rules || rest.size() != 1) return UsageError(kHolidays);
    const std::optional<int> year = ParseNumber(rest[0], 1, 9999);
    if (!year) {
        Error("YEAR must be a number from 1 to 9999: " + rest[0]);
        return kUsage;
    }
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= calendar::GetDaysInMonth(*year, month); ++day) {
            CString name;
            if (calendar::GetHolidayName(*year, month, day, name, *rules))
                std::printf("%04d-%02d-%02d %s\n", *year, month, day, name.ToUtf8().c_str());
        }
    return kOk;
}

} // namespace
} // namespace cli
