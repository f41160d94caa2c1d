// vemora-cli cal YEAR MONTH [FILE]: the month as a grid, Sunday first, with
// rest days marked "*" and the holiday names listed under it. The rest-day
// settings come from FILE when given.
#include "calendar/DateRules.h"
#include "cli/CliSession.h"
#include "cli/Command.h"

#include <cstdio>
#include <optional>
#include <string>

namespace cli {
namespace {

int Run(const Args& args);
const Command kCal{"cal", "cal YEAR MONTH [FILE]", Run};
const CommandRegistration registration(kCal);


// The page title without its padding of ideographic spaces.
std::string Title(int year, int month) {
    static const std::string kIdeographicSpace = "\u3000";
    std::string title = calendar::GetEraLabel(year).ToUtf8() + " " + calendar::GetMonthLabel(month).ToUtf8();
    std::string out;
    for (std::size_t i = 0; i < title.size();) {
        if (title.compare(i, kIdeographicSpace.size(), kIdeographicSpace) == 0) {
            i += kIdeographicSpace.size();
        } else {
            out += title[i++];
        }
    }
    return std::to_string(year) + "-" + (month < 10 ? "0" : "") + std::to_string(month) + "  " + out;
}

void PrintMonth(const CVemoraDoc& doc, int year, int month) {
    std::printf("%s\n 日  月  火  水  木  金  土\n", Title(year, month).c_str());
    const int first = calendar::GetFirstWeekday(year, month);
    const int days = calendar::GetDaysInMonth(year, month);
    for (int c = 0; c < first; ++c) std::printf("    ");
    for (int day = 1; day <= days; ++day) {
        std::printf(" %2d%c", day, calendar::IsRestDay(doc, year, month, day) ? '*' : ' ');
        if ((first + day) % 7 == 0 || day == days) std::printf("\n");
    }
    for (int day = 1; day <= days; ++day) {
        CString name;
        if (calendar::GetHolidayName(year, month, day, name)) std::printf("%3d %s\n", day, name.ToUtf8().c_str());
    }
}

int Run(const Args& args) {
    if (args.size() != 2 && args.size() != 3) return UsageError(kCal);
    const std::optional<int> year = ParseNumber(args[0], 1, 9999);
    const std::optional<int> month = ParseNumber(args[1], 1, 12);
    if (!year || !month) {
        Error("YEAR must be 1 to 9999 and MONTH 1 to 12");
        return kUsage;
    }
    Session session;
    if (args.size() == 3 && !session.Load(args[2])) return kFileError;
    PrintMonth(session.doc(), *year, *month);
    return kOk;
}

} // namespace
} // namespace cli
