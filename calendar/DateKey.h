// A date as one int, yyyymmdd, that orders like the date: the form of the
// first and last days in the calendar's tables.
#pragma once

namespace calendar {

constexpr int DateKey(int year, int month, int day) { return (year * 100 + month) * 100 + day; }

} // namespace calendar
