// Weekday and month arithmetic, and the era and month labels.
#include "calendar/DateRules.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <string>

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

int GetEquinoxDay(int y, double constant) {
    const long long k = static_cast<long long>(y) - 1980;
    // Integer division truncates toward zero, as the rule requires for k < 0.
    return static_cast<int>(static_cast<double>(k) * 0.242194 + constant - static_cast<double>(k / 4));
}

CString GetEraLabel(int y) {
    static const std::array<CString, 24> kHeisei = [] {
        const char* const labels[] = {
            "　　平成三年", "　　平成四年", "　　平成五年", "　　平成六年", "　　平成七年",
            "　　平成八年", "　　平成九年", "　　平成十年", "　平成十一年", "　平成十二年",
            "　平成十三年", "　平成十四年", "　平成十五年", "　平成十六年", "　平成十七年",
            "　平成十八年", "　平成十九年", "　平成二十年", "平成二十一年", "平成二十二年",
            "平成二十三年", "平成二十四年", "平成二十五年", "平成二十六年",
        };
        std::array<CString, 24> out;
        std::transform(std::begin(labels), std::end(labels), out.begin(), SystemText);
        return out;
    }();
    if (y >= 1991 && y <= 2014) return kHeisei[static_cast<std::size_t>(y - 1991)];
    static const CString kTwoSpaces = SystemText("　　");
    static const CString kOneSpace = SystemText("　");
    return kTwoSpaces + CString(std::to_string(y)) + kOneSpace;
}

CString GetMonthLabel(int m) {
    static const std::array<CString, 12> kMonths = [] {
        const char* const labels[] = {
            "一月　　", "二月　　", "三月　　", "四月　　", "五月　　", "六月　　",
            "七月　　", "八月　　", "九月　　", "十月　　", "十一月　", "十二月　",
        };
        std::array<CString, 12> out;
        std::transform(std::begin(labels), std::end(labels), out.begin(), SystemText);
        return out;
    }();
    if (m < 1 || m > 12) return CString();
    return kMonths[static_cast<std::size_t>(m - 1)];
}

} // namespace calendar
