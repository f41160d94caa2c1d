// The holiday table of the year 2000, one row per rule, applied to every year
// alike: fixed days and their Monday substitutes, the Monday rules from 2000,
// 4 May on every day but Sunday.
#include "calendar/DateRules.h"
#include "calendar/HolidaySets.h"

#include <array>
#include <cstddef>

namespace calendar {
namespace {

// Decides whether a date is a holiday by scanning a constant table from the top, and gives the
// name of the first row that matches. GetYear2000HolidayName computes the weekday once. It then
// has each row agree on month, year range, weekday and day through the small match functions,
// which keep no state. A substitute holiday is not derived from its holiday but has a row of its
// own. The index of the matching row also picks its text in NameOf, whose converted names are the
// only data built at run time.
enum class DayRule {
    fixed,           // the day given
    vernalEquinox,   // the March equinox plus the offset given
    autumnalEquinox, // the September equinox plus the offset given
    secondMonday,    // the second Monday of the month
};
// A substitute row gives the day after its holiday with monday, which holds just when the holiday
// fell on a Sunday. 4 May has only its notSunday row, so on a Monday after a Sunday 3 May it keeps
// that row's name.
enum class WeekdayRule { any, monday, notSunday };
enum class Years { all, from2000, before2000 };

struct HolidayRule {
    int month;
    DayRule rule;
    // Not read for secondMonday, whose rows hold 0.
    int day; // the fixed day, or the offset from the equinox
    WeekdayRule weekday;
    Years years;
    const char* name;
};

constexpr const char* kSubstitute = "振替休日";

// Within a month the first row that matches names the day.
constexpr std::array kRules = {
    HolidayRule{1, DayRule::fixed, 1, WeekdayRule::any, Years::all, "元旦"},
    HolidayRule{1, DayRule::fixed, 2, WeekdayRule::monday, Years::all, kSubstitute},
    HolidayRule{1, DayRule::secondMonday, 0, WeekdayRule::any, Years::from2000, "成人の日"},
    HolidayRule{1, DayRule::fixed, 15, WeekdayRule::any, Years::before2000, "成人の日"},
    HolidayRule{1, DayRule::fixed, 16, WeekdayRule::monday, Years::before2000, kSubstitute},
    HolidayRule{2, DayRule::fixed, 11, WeekdayRule::any, Years::all, "建国記念の日"},
    HolidayRule{2, DayRule::fixed, 12, WeekdayRule::monday, Years::all, kSubstitute},
    HolidayRule{3, DayRule::vernalEquinox, 0, WeekdayRule::any, Years::all, "春分の日"},
    HolidayRule{3, DayRule::vernalEquinox, 1, WeekdayRule::monday, Years::all, kSubstitute},
    HolidayRule{4, DayRule::fixed, 29, WeekdayRule::any, Years::all, "みどりの日"},
    HolidayRule{4, DayRule::fixed, 30, WeekdayRule::monday, Years::all, kSubstitute},
    HolidayRule{5, DayRule::fixed, 3, WeekdayRule::any, Years::all, "憲法記念日"},
    HolidayRule{5, DayRule::fixed, 4, WeekdayRule::notSunday, Years::all, "国民の休日"},
    HolidayRule{5, DayRule::fixed, 5, WeekdayRule::any, Years::all, "こどもの日"},
    HolidayRule{5, DayRule::fixed, 6, WeekdayRule::monday, Years::all, kSubstitute},
    HolidayRule{7, DayRule::fixed, 20, WeekdayRule::any, Years::all, "海の日"},
    HolidayRule{7, DayRule::fixed, 21, WeekdayRule::monday, Years::all, kSubstitute},
    HolidayRule{9, DayRule::fixed, 15, WeekdayRule::any, Years::all, "敬老の日"},
    HolidayRule{9, DayRule::fixed, 16, WeekdayRule::monday, Years::all, kSubstitute},
    HolidayRule{9, DayRule::autumnalEquinox, 0, WeekdayRule::any, Years::all, "秋分の日"},
    HolidayRule{9, DayRule::autumnalEquinox, 1, WeekdayRule::monday, Years::all, kSubstitute},
    HolidayRule{10, DayRule::secondMonday, 0, WeekdayRule::any, Years::from2000, "体育の日"},
    HolidayRule{10, DayRule::fixed, 10, WeekdayRule::any, Years::before2000, "体育の日"},
    HolidayRule{10, DayRule::fixed, 11, WeekdayRule::monday, Years::before2000, kSubstitute},
    HolidayRule{11, DayRule::fixed, 3, WeekdayRule::any, Years::all, "文化の日"},
    HolidayRule{11, DayRule::fixed, 4, WeekdayRule::monday, Years::all, kSubstitute},
    HolidayRule{11, DayRule::fixed, 23, WeekdayRule::any, Years::all, "勤労感謝の日"},
    HolidayRule{11, DayRule::fixed, 24, WeekdayRule::monday, Years::all, kSubstitute},
    HolidayRule{12, DayRule::fixed, 23, WeekdayRule::any, Years::all, "天皇誕生日"},
    HolidayRule{12, DayRule::fixed, 24, WeekdayRule::monday, Years::all, kSubstitute},
};

// Numbered as GetWeekday returns them, 0 for Sunday.
constexpr int kMonday = 1;
constexpr int kSunday = 0;

bool YearMatches(Years years, int y) {
    switch (years) {
    case Years::from2000: return y >= 2000;
    case Years::before2000: return y < 2000;
    case Years::all: break;
    }
    return true;
}

// Expects a weekday of 0..6: the -2 of a date that does not exist would pass both notSunday and
// any.
bool WeekdayMatches(WeekdayRule rule, int w) {
    switch (rule) {
    case WeekdayRule::monday: return w == kMonday;
    case WeekdayRule::notSunday: return w != kSunday;
    case WeekdayRule::any: break;
    }
    return true;
}

// Looks at the day number alone, so the caller must have matched the month.
bool DayMatches(const HolidayRule& r, int y, int d, int w) {
    switch (r.rule) {
    case DayRule::fixed: return d == r.day;
    // For 1999 the formula gives 21, a Sunday, so the row with offset 1 matches Monday 22 March.
    case DayRule::vernalEquinox: return d == GetEquinoxDay(y, kVernalEquinox) + r.day;
    case DayRule::autumnalEquinox: return d == GetEquinoxDay(y, kAutumnalEquinox) + r.day;
    // The day on which the count of Mondays from the 1st reaches two.
    case DayRule::secondMonday: return w == kMonday && d >= 8 && d <= 14;
    }
    return false;
}

// The names are converted together on the first call and kept, in the order of kRules, so the
// argument must be an index into that table.
const CString& NameOf(std::size_t rule) {
    static const std::array<CString, kRules.size()> kNames = [] {
        std::array<CString, kRules.size()> out;
        for (std::size_t i = 0; i < kRules.size(); ++i) out[i] = SystemText(kRules[i].name);
        return out;
    }();
    return kNames[rule];
}

} // namespace

bool GetYear2000HolidayName(int y, int m, int d, CString& name) {
    const int w = GetWeekday(y, m, d);
    // Must come before the scan: the rows set no bounds on the year, so 1 January of year 10000
    // would otherwise match the first row.
    if (w < 0) return false; // no such date
    for (std::size_t i = 0; i < kRules.size(); ++i) {
        const HolidayRule& r = kRules[i];
        // The month is tested first, which also keeps the equinox formulas to rows of March and
        // September.
        if (r.month == m && YearMatches(r.years, y) && WeekdayMatches(r.weekday, w) && DayMatches(r, y, d, w)) {
            name = NameOf(i);
            return true;
        }
    }
    return false;
}

} // namespace calendar
