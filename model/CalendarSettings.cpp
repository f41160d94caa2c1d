#include "model/CalendarSettings.h"

#include "model/VemoraDoc.h"

#include <cstddef>

calendar::RuleSet HolidayRulesOf(const CVemoraDoc& doc) {
    return doc.shukujitsu == static_cast<int>(calendar::RuleSet::year2000) ? calendar::RuleSet::year2000
                                                                           : calendar::RuleSet::lawInForce;
}

calendar::RestDayRules RestDayRulesOf(const CVemoraDoc& doc) {
    calendar::RestDayRules rules;
    for (std::size_t w = 0; w < rules.weekdays.size(); ++w) rules.weekdays[w] = doc.restDays[w] != 0;
    rules.holidays = doc.holidayRest == 1;
    rules.holidayRules = HolidayRulesOf(doc);
    return rules;
}
