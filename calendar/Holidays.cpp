// The holiday lookup by the rule set chosen, and the rest-day rule.
#include "calendar/DateRules.h"
#include "calendar/HolidaySets.h"

#include <cstddef>

namespace calendar {

bool GetHolidayName(int y, int m, int d, CString& name, RuleSet rules) {
    switch (rules) {
    case RuleSet::year2000: return GetYear2000HolidayName(y, m, d, name);
    case RuleSet::lawInForce: break;
    }
    return GetLawHolidayName(y, m, d, name);
}

bool IsRestDay(const RestDayRules& rules, int y, int m, int d) {
    const int w = GetWeekday(y, m, d);
    if (w >= 0 && rules.weekdays[static_cast<std::size_t>(w)]) return true;
    CString name;
    return rules.holidays && GetHolidayName(y, m, d, name, rules.holidayRules);
}

} // namespace calendar
