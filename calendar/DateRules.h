// The date rules of the schedule: weekdays, month lengths, day arithmetic,
// Japanese national holidays with their substitute and citizens' holidays, the
// rest-day predicate and the era and month labels of the page title.
//
// A date is three ints: year, month 1..12, day 1..31. A weekday is 0 Sunday ..
// 6 Saturday. The arithmetic is the proleptic Gregorian calendar, good for every
// year 1..9999.
#pragma once

#include "platform/CString.h"

class CVemoraDoc;

namespace calendar {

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

// The equinox constants for GetEquinoxDay.
inline constexpr double kVernalEquinox = 20.8431;
inline constexpr double kAutumnalEquinox = 23.2488;

// Day of the month of the equinox in that year by the approximation the
// holiday rules use, for every year alike.
int GetEquinoxDay(int year, double constant);

// True and the name when the date is a national holiday, a substitute holiday
// or the citizens' holiday; false (name untouched) otherwise.
bool GetHolidayName(int year, int month, int day, CString& name);

// True when the day is drawn red: its weekday is a rest day of the document,
// or holidays are rest days and the date is a holiday.
bool IsRestDay(const CVemoraDoc& doc, int year, int month, int day);

// Era-year label of the page title, six full-width characters for 1991..2014,
// else two ideographic spaces, the year's digits and one ideographic space.
CString GetEraLabel(int year);

// Month label of the page title ("一月　　" .. "十二月　"); empty outside 1..12.
CString GetMonthLabel(int month);

} // namespace calendar
