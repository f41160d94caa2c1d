// Weekday and month arithmetic, and the equinox formulas.
#include "calendar/DateRules.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <limits>

namespace calendar {
namespace {

using namespace std::chrono;

constexpr int kMinYear = 1;
constexpr int kMaxYear = 9999;

// The first day of a month, with a month outside 1..12 carried into the year
// and the year held within the supported range.
sys_days FirstOfMonth(int y, int m) {
    const long long months = static_cast<long long>(y) * 12 + (m - 1);
    long long yy = months / 12;
    long long mm = months % 12;
    if (mm < 0) {
        mm += 12;
        --yy;
    }
    yy = std::clamp<long long>(yy, kMinYear, kMaxYear);
    return sys_days{year{static_cast<int>(yy)} / month{static_cast<unsigned>(mm + 1)} / 1};
}

int WeekdayOf(sys_days d) { return static_cast<int>(weekday{d}.c_encoding()); }

} // namespace

int GetWeekday(int y, int m, int d) {
    if (y < kMinYear || y > kMaxYear || m < 1 || m > 12 || d < 1 || d > 31) return -2;
    const year_month_day date{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
    if (!date.ok()) return -2;
    return WeekdayOf(sys_days{date});
}

int GetFirstWeekday(int y, int m) { return WeekdayOf(FirstOfMonth(y, m)); }

int GetDaysInMonth(int y, int m) {
    const year_month_day first{FirstOfMonth(y, m)};
    const year_month_day_last last{first.year(), month_day_last{first.month()}};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

int AddDays(int y, int m, int d, int n, int& newYear, int& newMonth, int& newDay) {
    static const sys_days lowest{year{kMinYear} / January / 1};
    static const sys_days highest{year{kMaxYear} / December / 31};
    const sys_days start = FirstOfMonth(y, m) + days{static_cast<long long>(d) - 1};
    const year_month_day sum{std::clamp(start + days{n}, lowest, highest)};
    newYear = static_cast<int>(sum.year());
    newMonth = static_cast<int>(static_cast<unsigned>(sum.month()));
    newDay = static_cast<int>(static_cast<unsigned>(sum.day()));
    return newDay;
}

void ClampToCalendar(int& y, int& m, int& d) {
    y = std::clamp(y, kMinYear, kMaxYear);
    m = std::clamp(m, 1, 12);
    d = std::clamp(d, 1, 31);
}

int GetEquinoxDay(int y, double constant) {
    const long long k = static_cast<long long>(y) - 1980;
    // Integer division truncates toward zero, as the rule requires for k < 0.
    return static_cast<int>(static_cast<double>(k) * 0.242194 + constant - static_cast<double>(k / 4));
}

int GetAstronomicalEquinoxDay(int y, Equinox which) {
    // The equinox comes 0.242194 days later each year, and each leap day since
    // the base year pulls its date back by one. Before 1980 the constants and
    // the base year differ; from 2100, which is no leap year, the constants
    // are about a day higher.
    struct Range {
        int lastYear, leapBase;
        double vernal, autumnal;
    };
    static constexpr Range kRanges[] = {
        {1979, 1983, 20.8357, 23.2588},
        {2099, 1980, 20.8431, 23.2488},
        {std::numeric_limits<int>::max(), 1980, 21.8510, 24.2488},
    };
    const Range& r =
        *std::find_if(std::begin(kRanges), std::end(kRanges), [y](const Range& range) { return y <= range.lastYear; });
    const double constant = which == Equinox::vernal ? r.vernal : r.autumnal;
    const long long k = static_cast<long long>(y) - 1980;
    const long long leapDays = (static_cast<long long>(y) - r.leapBase) / 4; // cut toward zero
    return static_cast<int>(static_cast<double>(k) * 0.242194 + constant - static_cast<double>(leapDays));
}

} // namespace calendar
