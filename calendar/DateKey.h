// A date as one int, yyyymmdd, that orders like the date: the form of the
// first and last days in the calendar's tables.
#pragma once

#include <algorithm>

namespace calendar {

// A year far outside the calendar's 1..9999 is held at ±99999 first, so that
// the key of any stored date fits an int; such a year still orders before or
// after every date of the tables. A month or day out of range is held within
// two digits for the same reason.
constexpr int DateKey(int year, int month, int day) {
    return (std::clamp(year, -99999, 99999) * 100 + std::clamp(month, 0, 99)) * 100 + std::clamp(day, 0, 99);
}

} // namespace calendar
