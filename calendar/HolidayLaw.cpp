// The national holidays by the law in force on each date, from the law's first
// day, 20 July 1948. The holidays are a table, one row per rule with the first
// and last day it was in force; the moves of 2020 and 2021 and the days of rest
// given by laws of their own are rows of a single day. The rest days the law
// adds around the holidays (substitute holidays, citizens' holidays) follow the
// rule in force on the day that gives rise to them.
#include "calendar/DateKey.h"
#include "calendar/DateRules.h"
#include "calendar/HolidaySets.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

namespace calendar {
namespace {

constexpr int kLawStart = DateKey(1948, 7, 20);
constexpr int kForever = DateKey(9999, 12, 31);
constexpr int kSunday = 0;
constexpr int kMonday = 1;

enum class DayRule {
    fixed,           // the day given
    nthMonday,       // the Monday of the month given by its count (2: the second)
    vernalEquinox,   // the March equinox
    autumnalEquinox, // the September equinox
};

struct HolidayRule {
    const char* name;
    int month;
    DayRule rule;
    int day;   // the fixed day, or which Monday
    int first; // first and last day in force
    int last;
};

constexpr HolidayRule OneDay(const char* name, int y, int m, int d) {
    return {name, m, DayRule::fixed, d, DateKey(y, m, d), DateKey(y, m, d)};
}

constexpr std::array kHolidays = {
    HolidayRule{"元日", 1, DayRule::fixed, 1, kLawStart, kForever},
    HolidayRule{"成人の日", 1, DayRule::fixed, 15, kLawStart, DateKey(1999, 12, 31)},
    HolidayRule{"成人の日", 1, DayRule::nthMonday, 2, DateKey(2000, 1, 1), kForever},
    HolidayRule{"建国記念の日", 2, DayRule::fixed, 11, DateKey(1966, 12, 9), kForever},
    HolidayRule{"天皇誕生日", 2, DayRule::fixed, 23, DateKey(2019, 4, 30), kForever},
    HolidayRule{"春分の日", 3, DayRule::vernalEquinox, 0, kLawStart, kForever},
    HolidayRule{"天皇誕生日", 4, DayRule::fixed, 29, kLawStart, DateKey(1989, 2, 16)},
    HolidayRule{"みどりの日", 4, DayRule::fixed, 29, DateKey(1989, 2, 17), DateKey(2006, 12, 31)},
    HolidayRule{"昭和の日", 4, DayRule::fixed, 29, DateKey(2007, 1, 1), kForever},
    HolidayRule{"憲法記念日", 5, DayRule::fixed, 3, kLawStart, kForever},
    HolidayRule{"みどりの日", 5, DayRule::fixed, 4, DateKey(2007, 1, 1), kForever},
    HolidayRule{"こどもの日", 5, DayRule::fixed, 5, kLawStart, kForever},
    HolidayRule{"海の日", 7, DayRule::fixed, 20, DateKey(1996, 1, 1), DateKey(2002, 12, 31)},
    HolidayRule{"海の日", 7, DayRule::nthMonday, 3, DateKey(2003, 1, 1), DateKey(2019, 12, 31)},
    OneDay("海の日", 2020, 7, 23),
    OneDay("海の日", 2021, 7, 22),
    HolidayRule{"海の日", 7, DayRule::nthMonday, 3, DateKey(2022, 1, 1), kForever},
    HolidayRule{"山の日", 8, DayRule::fixed, 11, DateKey(2016, 1, 1), DateKey(2019, 12, 31)},
    OneDay("山の日", 2020, 8, 10),
    OneDay("山の日", 2021, 8, 8),
    HolidayRule{"山の日", 8, DayRule::fixed, 11, DateKey(2022, 1, 1), kForever},
    HolidayRule{"敬老の日", 9, DayRule::fixed, 15, DateKey(1966, 6, 25), DateKey(2002, 12, 31)},
    HolidayRule{"敬老の日", 9, DayRule::nthMonday, 3, DateKey(2003, 1, 1), kForever},
    HolidayRule{"秋分の日", 9, DayRule::autumnalEquinox, 0, kLawStart, kForever},
    HolidayRule{"体育の日", 10, DayRule::fixed, 10, DateKey(1966, 6, 25), DateKey(1999, 12, 31)},
    HolidayRule{"体育の日", 10, DayRule::nthMonday, 2, DateKey(2000, 1, 1), DateKey(2019, 12, 31)},
    OneDay("スポーツの日", 2020, 7, 24),
    OneDay("スポーツの日", 2021, 7, 23),
    HolidayRule{"スポーツの日", 10, DayRule::nthMonday, 2, DateKey(2022, 1, 1), kForever},
    HolidayRule{"文化の日", 11, DayRule::fixed, 3, kLawStart, kForever},
    HolidayRule{"勤労感謝の日", 11, DayRule::fixed, 23, kLawStart, kForever},
    HolidayRule{"天皇誕生日", 12, DayRule::fixed, 23, DateKey(1989, 2, 17), DateKey(2019, 4, 29)},
    // Days of rest by laws of their own: two imperial weddings, a state
    // funeral, two enthronement ceremonies and an accession. Names are kept
    // short enough for a day cell.
    OneDay("結婚の儀", 1959, 4, 10),
    OneDay("大喪の礼", 1989, 2, 24),
    OneDay("即位の礼", 1990, 11, 12),
    OneDay("結婚の儀", 1993, 6, 9),
    OneDay("即位の日", 2019, 5, 1),
    OneDay("即位の礼", 2019, 10, 22),
};

// A holiday on a Sunday makes the next day a rest day.
struct SubstituteRule {
    int first, last;     // in force for holidays on these days
    bool passesHolidays; // true: the first day after that is no holiday;
                         // false: only the Monday, and none if it is a holiday
};
constexpr std::array kSubstituteRules = {
    SubstituteRule{DateKey(1973, 4, 12), DateKey(2006, 12, 31), false},
    SubstituteRule{DateKey(2007, 1, 1), kForever, true},
};

// A day between two holidays is a rest day.
struct CitizensRule {
    int first, last;
    bool onSunday; // whether a Sunday counts too
};
constexpr std::array kCitizensRules = {
    CitizensRule{DateKey(1985, 12, 27), DateKey(2006, 12, 31), false},
    CitizensRule{DateKey(2007, 1, 1), kForever, true},
};

template <class Rule, std::size_t N>
const Rule* InForce(const std::array<Rule, N>& rules, int key) {
    const auto it =
        std::find_if(rules.begin(), rules.end(), [key](const Rule& r) { return r.first <= key && key <= r.last; });
    return it == rules.end() ? nullptr : &*it;
}

struct Date {
    int y, m, d;
    int Key() const { return DateKey(y, m, d); }
    int Weekday() const { return GetWeekday(y, m, d); }
    Date Plus(int n) const {
        Date out{};
        AddDays(y, m, d, n, out.y, out.m, out.d);
        return out;
    }
};

bool DayMatches(const HolidayRule& r, const Date& date) {
    switch (r.rule) {
    case DayRule::fixed: return date.d == r.day;
    case DayRule::nthMonday: return date.Weekday() == kMonday && (date.d - 1) / 7 + 1 == r.day;
    case DayRule::vernalEquinox: return date.d == GetAstronomicalEquinoxDay(date.y, Equinox::vernal);
    case DayRule::autumnalEquinox: return date.d == GetAstronomicalEquinoxDay(date.y, Equinox::autumnal);
    }
    return false;
}

// The row of the holiday on that date.
std::optional<std::size_t> FindHoliday(const Date& date) {
    const int key = date.Key();
    for (std::size_t i = 0; i < kHolidays.size(); ++i) {
        const HolidayRule& r = kHolidays[i];
        if (r.month == date.m && r.first <= key && key <= r.last && DayMatches(r, date)) return i;
    }
    return std::nullopt;
}

bool IsHoliday(const Date& date) { return FindHoliday(date).has_value(); }

// For a day that is no holiday: whether the holidays right before it go back
// to a Sunday whose substitute it is.
bool IsSubstituteHoliday(const Date& date) {
    for (int back = 1; back < 7; ++back) {
        const Date before = date.Plus(-back);
        if (!IsHoliday(before)) return false;
        if (before.Weekday() != kSunday) continue;
        const SubstituteRule* rule = InForce(kSubstituteRules, before.Key());
        return rule && (back == 1 || rule->passesHolidays);
    }
    return false;
}

// For a day that is neither a holiday nor a substitute.
bool IsCitizensHoliday(const Date& date) {
    const CitizensRule* rule = InForce(kCitizensRules, date.Key());
    if (!rule || (!rule->onSunday && date.Weekday() == kSunday)) return false;
    return IsHoliday(date.Plus(-1)) && IsHoliday(date.Plus(1));
}

const CString& NameOf(std::size_t rule) {
    static const std::array<CString, kHolidays.size()> kNames = [] {
        std::array<CString, kHolidays.size()> out;
        for (std::size_t i = 0; i < kHolidays.size(); ++i) out[i] = SystemText(kHolidays[i].name);
        return out;
    }();
    return kNames[rule];
}

} // namespace

bool GetLawHolidayName(int y, int m, int d, CString& name) {
    if (GetWeekday(y, m, d) < 0) return false; // no such date
    static const CString kSubstitute = SystemText("振替休日");
    static const CString kCitizens = SystemText("国民の休日");
    const Date date{y, m, d};
    if (const std::optional<std::size_t> rule = FindHoliday(date)) {
        name = NameOf(*rule);
    } else if (IsSubstituteHoliday(date)) {
        name = kSubstitute;
    } else if (IsCitizensHoliday(date)) {
        name = kCitizens;
    } else {
        return false;
    }
    return true;
}

} // namespace calendar
