// vemora-cli holidays YEAR [--rules law|2000]: every holiday of the year, in
// date order.
#include "calendar/DateRules.h"
#include "cli/Command.h"
#include "cli/RulesOption.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <optional>

namespace cli {
namespace {

struct Holidays final : DeclaredCommand {
    std::string yearText, rulesText;
    void Declare(CLI::App& app) override {
        app.add_option("YEAR", yearText, "1 to 9999")->required();
        DeclareRulesOption(app, rulesText);
    }
    int Run() override;
};
const Command kHolidays{"holidays", "holidays YEAR [--rules law|2000]", nullptr, Declared<Holidays>};
const CommandRegistration registration(kHolidays);

int Holidays::Run() {
    const std::optional<calendar::RuleSet> rules = RulesNamed(rulesText);
    if (!rules) return UsageError(kHolidays);
    const std::optional<int> year = ParseNumber(yearText, 1, 9999);
    // ParseNumber takes the whole text or nothing, so "2024x" is refused just like 0 or 10000.
    if (!year) {
        Error("YEAR must be a number from 1 to 9999: " + yearText);
        return kUsage;
    }
    // Asks about every date in turn, month by month, which gives the date order without sorting;
    // GetDaysInMonth settles whether 29 February is among them.
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= calendar::GetDaysInMonth(*year, month); ++day) {
            CString name;
            // The name is used only when the call returns true. Padding the year to four digits
            // keeps the lines sortable as text: year 987 starts them with "0987-".
            if (calendar::GetHolidayName(*year, month, day, name, *rules))
                std::printf("%04d-%02d-%02d %s\n", *year, month, day, name.ToUtf8().c_str());
        }
    return kOk;
}

} // namespace
} // namespace cli
