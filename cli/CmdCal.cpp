// vemora-cli cal YEAR MONTH [FILE] [--rules law|2000]: the month as a grid,
// Sunday first, with rest days marked "*" and the holiday names listed under
// it. The rest-day settings come from FILE when given.
#include "calendar/DateRules.h"
#include "cli/CliSession.h"
#include "cli/Command.h"
#include "cli/RulesOption.h"
#include "model/CalendarSettings.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <optional>
#include <string>

namespace cli {
namespace {

// Year and month are bound as text, so that Run can check them with ParseNumber and word the
// refusal itself.
struct Cal final : DeclaredCommand {
    std::string year, month, file, rules;
    void Declare(CLI::App& app) override {
        app.add_option("YEAR", year, "1 to 9999")->required();
        app.add_option("MONTH", month, "1 to 12")->required();
        app.add_option("FILE", file, "the document whose rest days are marked");
        DeclareRulesOption(app, rules);
    }
    int Run() override;
};
const Command kCal{"cal", "cal YEAR MONTH [FILE] [--rules law|2000]", nullptr, Declared<Cal>};
const CommandRegistration registration(kCal);

// The page title without its padding of ideographic spaces.
std::string Title(int year, int month, calendar::RuleSet rules) {
    // In UTF-8 this space is three bytes, so the loop below skips it whole and copies all else
    // byte by byte; a match cannot begin inside another character, as its first byte is never a
    // continuation byte.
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
    // The month is padded but the year is not: year 987, month 5 gives "987-05".
    return std::to_string(year) + "-" + (month < 10 ? "0" : "") + std::to_string(month) + "  " + out;
}

void PrintMonth(const CVemoraDoc& doc, int year, int month) {
    const calendar::RuleSet rules = HolidayRulesOf(doc.settings);
    std::printf("%s\n 日  月  火  水  木  金  土\n", Title(year, month, rules).c_str());
    const int first = calendar::GetFirstWeekday(year, month);
    const int days = calendar::GetDaysInMonth(year, month);
    // A day takes four columns (space, two digits, mark), so each weekday before the 1st, counted
    // from Sunday as 0, gets four blanks.
    for (int c = 0; c < first; ++c) std::printf("    ");
    for (int day = 1; day <= days; ++day) {
        std::printf(" %2d%c", day,
                    calendar::IsRestDay(RestDayRulesOf(doc.records, doc.settings), year, month, day) ? '*' : ' ');
        // A row ends after Saturday: with first = 3, day 4 makes 7 and breaks the line. The last
        // day ends its row too, with one newline even when it is a Saturday.
        if ((first + day) % 7 == 0 || day == days) std::printf("\n");
    }
    for (int day = 1; day <= days; ++day) {
        CString name;
        if (calendar::GetHolidayName(year, month, day, name, rules))
            std::printf("%3d %s\n", day, name.ToUtf8().c_str());
    }
}

int Cal::Run() {
    const std::optional<calendar::RuleSet> ruleSet = RulesNamed(rules);
    if (!ruleSet) return UsageError(kCal);
    const std::optional<int> y = ParseNumber(year, 1, 9999);
    const std::optional<int> m = ParseNumber(month, 1, 12);
    if (!y || !m) {
        Error("YEAR must be 1 to 9999 and MONTH 1 to 12");
        return kUsage;
    }
    Session session;
    if (!file.empty() && !session.Load(file)) return kFileError;
    // Set after Load, so that --rules decides whatever loading left in the settings; PrintMonth
    // takes its rules from there.
    session.doc().settings.shukujitsu = static_cast<int>(*ruleSet);
    PrintMonth(session.doc(), *y, *m);
    return kOk;
}

} // namespace
} // namespace cli
