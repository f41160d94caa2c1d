// The holiday lookup by the rule set chosen, and the rest-day rule.
#include "calendar/DateRules.h"
#include "calendar/HolidaySets.h"

#include "model/VemoraDoc.h"

#include <cstddef>

namespace calendar {

RuleSet RulesOf(const CVemoraDoc& doc) {
    return doc.shukujitsu == static_cast<int>(RuleSet::year2000) ? RuleSet::year2000 : RuleSet::lawInForce;
}

bool GetHolidayName(int y, int m, int d, CString& name, RuleSet rules) {
    switch (rules) {
    case RuleSet::year2000: return GetYear2000HolidayName(y, m, d, name);
    case RuleSet::lawInForce: break;
    }
    return GetLawHolidayName(y, m, d, name);
}

bool IsRestDay(const CVemoraDoc& doc, int y, int m, int d) {
    const int w = GetWeekday(y, m, d);
    if (w >= 0 && doc.restDays[static_cast<std::size_t>(w)] != 0) return true;
    CString name;
    return doc.holidayRest == 1 && GetHolidayName(y, m, d, name, RulesOf(doc));
}

} // namespace calendar
