/*
 * Translates stored integers into the types the date rules take; RestDayRulesOf gets its rule set
 * through HolidayRulesOf.
 */
#include "model/CalendarSettings.h"

#include <cstddef>

calendar::RuleSet HolidayRulesOf(const CSettings& settings) {
    return settings.shukujitsu == static_cast<int>(calendar::RuleSet::year2000) ? calendar::RuleSet::year2000
                                                                                : calendar::RuleSet::lawInForce;
}

calendar::RestDayRules RestDayRulesOf(const CDocumentRecords& records, const CSettings& settings) {
    calendar::RestDayRules rules;
    // Any nonzero flag makes a rest day, 2 as much as 1, while holidays need exactly 1.
    for (std::size_t w = 0; w < rules.weekdays.size(); ++w) rules.weekdays[w] = records.restDays[w] != 0;
    rules.holidays = records.holidayRest == 1;
    rules.holidayRules = HolidayRulesOf(settings);
    return rules;
}
