// The date rules of the schedule: weekdays, month lengths, day arithmetic,
// Japanese national holidays with their substitute and citizens' holidays, the
// rest-day predicate and the era and month labels of the page title.
//
// A date is three ints: year, month 1..12, day 1..31. A weekday is 0 Sunday ..
// 6 Saturday. The arithmetic is the proleptic Gregorian calendar, good for every
// year 1..9999.
#pragma once

#include "platform/CString.h"

#include <array>

namespace calendar {

// Which holidays and era labels the calendar follows. The values are those of
// the document's setting shukujitsu.
enum class RuleSet {
    lawInForce = 0, // the holiday law as it stood on each date, eras up to 令和
    year2000 = 1,   // the holiday table of 2000 applied to every year, Heisei labels
};

// What tells whether a day is a rest day: the weekdays that are, whether
// national holidays are too, and by which rules.
struct RestDayRules {
    std::array<bool, 7> weekdays{}; // Sunday first
    bool holidays = false;
    RuleSet holidayRules = RuleSet::lawInForce;
};

// Weekday of the date, or -2 for a date that does not exist (day 0, 30
// February, a year outside 1..9999), which matches no weekday rule.
int GetWeekday(int year, int month, int day);

// Weekday of the first day of the month.
int GetFirstWeekday(int year, int month);

// 28..31.
int GetDaysInMonth(int year, int month);

// The date n days after year-month-day (n may be negative). A day beyond the
// month's end runs on into the next month. Results stay within 1-01-01 ..
// 9999-12-31. Returns the new day.
int AddDays(int year, int month, int day, int n, int& newYear, int& newMonth, int& newDay);

// A stored date (any three ints) held within what the calendar shows: the
// year within 1..9999, the month within 1..12, the day within 1..31.
void ClampToCalendar(int& year, int& month, int& day);

// The equinox constants of the rules of 2000, for GetEquinoxDay.
inline constexpr double kVernalEquinox = 20.8431;
inline constexpr double kAutumnalEquinox = 23.2488;

// Day of the month of the equinox by the single formula of the rules of 2000,
// for every year alike.
int GetEquinoxDay(int year, double constant);

enum class Equinox { vernal, autumnal };

// Day of the month (March or September) of the equinox in Japanese time by the
// approximation whose constants change with the range of years (up to 1979,
// 1980..2099, from 2100). It gives the announced equinox holidays; it drifts
// from the sky well before 1900 and after 2150.
int GetAstronomicalEquinoxDay(int year, Equinox which);

// True and the name when the date is a national holiday, a substitute holiday
// or a citizens' holiday by the rules chosen; false (name untouched) otherwise.
bool GetHolidayName(int year, int month, int day, CString& name, RuleSet rules);

// True when the day is drawn red: its weekday is a rest day, or holidays are
// rest days and the date is a holiday by the rules given.
bool IsRestDay(const RestDayRules& rules, int year, int month, int day);

// Era-year label of the page title for the month shown, six full-width
// characters with leading ideographic spaces. By the law in force: the era in
// force on the month's last day and its year in kanji numerals, 元年 for the
// first ("　　令和八年", "平成三十一年"); an era year too long for six
// characters keeps its full length. By the rules of 2000 the month plays no
// part: the Heisei label for 1991..2014. Any other year, and a month before
// the first era, gives two ideographic spaces, the year's digits and one
// ideographic space.
CString GetEraLabel(int year, int month, RuleSet rules);

// Today's date in short era form, the era's initial and year, the month and the
// day joined by dots: "R.8.12.20". By the rules of 2000 the initial is always H
// and the year is year - 1988. A date before the first era keeps its year.
CString GetShortDateLabel(int year, int month, int day, RuleSet rules);

// Month label of the page title ("一月　　" .. "十二月　"); empty outside 1..12.
CString GetMonthLabel(int month);

} // namespace calendar
