// vemora-cli cal YEAR MONTH [FILE] [--rules law|2000]: the month as a grid,
// Sunday first, with rest days marked "*" and the holiday names listed under
// it. The rest-day settings come from FILE when given.
#include "calendar/DateRules.h"
#include "cli/CliSession.h"
#include "cli/Command.h"
#include "cli/RulesOption.h"
#include "model/CalendarSettings.h"

#include <cstdio>
#include <optional>
#include <string>

namespace cli {
namespace {

int Run(const Args& args);
const Command kCal{"cal", "cal YEAR MONTH [FILE] [--rules law|2000]", Run};
const CommandRegistration registration(kCal);

// The page title without its padding of ideographic spaces.
std::string Title(int year, int month, calendar::RuleSet rules) {
    static const std::string kIdeographicSpace = "\u3000";
    std::string title =
        calendar::GetEraLabel(year, month, rules).ToUtf8() + " " + calendar::GetMonthLabel(month).ToUtf8();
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
    const calendar::RuleSet rules = HolidayRulesOf(doc.settings);
    std::printf("%s\n 日  月  火  水  木  金  土\n", Title(year, month, rules).c_str());
    const int first = calendar::GetFirstWeekday(year, month);
    const int days = calendar::GetDaysInMonth(year, month);
    for (int c = 0; c < first; ++c) std::printf("    ");
    for (int day = 1; day <= days; ++day) {
        std::printf(" %2d%c", day,
                    calendar::IsRestDay(RestDayRulesOf(doc.records, doc.settings), year, month, day) ? '*' : ' ');
        if ((first + day) % 7 == 0 || day == days) std::printf("\n");
    }
    for (int day = 1; day <= days; ++day) {
        CString name;
        if (calendar::GetHolidayName(year, month, day, name, rules))
            std::printf("%3d %s\n", day, name.ToUtf8().c_str());
    }
}

int Run(const Args& args) {
    Args rest = args;
    const std::optional<calendar::RuleSet> rules = TakeRulesOption(rest);
    if (!rules || (rest.size() != 2 && rest.size() != 3)) return UsageError(kCal);
    const std::optional<int> year = ParseNumber(rest[0], 1, 9999);
    const std::optional<int> month = ParseNumber(rest[1], 1, 12);
    if (!year || !month) {
        Error("YEAR must be 1 to 9999 and MONTH 1 to 12");
        return kUsage;
    }
    Session session;
    if (rest.size() == 3 && !session.Load(rest[2])) return kFileError;
    session.doc().settings.shukujitsu = static_cast<int>(*rules);
    PrintMonth(session.doc(), *year, *month);
    return kOk;
}

} // namespace
} // namespace cli
