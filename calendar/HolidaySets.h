// The two holiday rule sets behind GetHolidayName, each a pure function of the
// date: true and the name for a holiday, false (name untouched) otherwise.
#pragma once

#include "platform/CString.h"

namespace calendar {

// The holiday law as it stood on each date, from its first day, 20 July 1948.
bool GetLawHolidayName(int year, int month, int day, CString& name);

// The holiday table of the year 2000, applied to every year.
bool GetYear2000HolidayName(int year, int month, int day, CString& name);

} // namespace calendar
