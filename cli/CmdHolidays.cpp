// vemora-cli holidays YEAR: every holiday of the year, in date order.
#include "calendar/DateRules.h"
#include "cli/Command.h"

#include <cstdio>
#include <optional>

namespace cli {
namespace {

int Run(const Args& args);
const Command kHolidays{"holidays", "holidays YEAR", Run};
const CommandRegistration registration(kHolidays);


int Run(const Args& args) {
    if (args.size() != 1) return UsageError(kHolidays);
    const std::optional<int> year = ParseNumber(args[0], 1, 9999);
    if (!year) {
        Error("YEAR must be a number from 1 to 9999: " + args[0]);
        return kUsage;
    }
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= calendar::GetDaysInMonth(*year, month); ++day) {
            CString name;
            if (calendar::GetHolidayName(*year, month, day, name))
                std::printf("%04d-%02d-%02d %s\n", *year, month, day, name.ToUtf8().c_str());
        }
    return kOk;
}

} // namespace
} // namespace cli
