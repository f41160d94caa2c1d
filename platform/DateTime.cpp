/*
 * Converts between calendar components and a signed day count with a time fraction. SetDateTime
 * checks and encodes the components; Split decodes them again, and the getters and Format all go
 * through it, so they share its rounding and its year limits. A value Split refuses yields -1 or
 * InvalidText().
 */
#include "platform/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

using namespace std::chrono;

constexpr int kMinYear = 100;
constexpr int kMaxYear = 9999;
constexpr double kSecondsPerDay = 86400.0;

const sys_days kEpoch = sys_days(year{1899} / December / 30);

} // namespace

bool CDateTime::SetDateTime(int y, int mo, int d, int h, int mi, int s) {
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    const bool ok = y >= kMinYear && y <= kMaxYear && mo >= 1 && mo <= 12 && d >= 1 && ymd.ok() && h >= 0 && h <= 23 &&
                    mi >= 0 && mi <= 59 && s >= 0 && s <= 59;
    if (!ok) {
        // Rejected input leaves one fixed value and status, so two rejected dates compare equal.
        m_dt = 0.0;
        m_status = invalid;
        return false;
    }
    const double days = static_cast<double>((sys_days(ymd) - kEpoch).count());
    // 06:00 is 21600 / 86400 = 0.25, so 29 December 1899 06:00, day -1, is stored as -1.25.
    const double fraction = (h * 3600 + mi * 60 + s) / kSecondsPerDay;
    // Before the epoch the fraction counts away from zero, as the stored form does.
    m_dt = days >= 0 ? days + fraction : days - fraction;
    m_status = valid;
    return true;
}

CDateTime CDateTime::GetCurrentTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return CDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

bool CDateTime::Split(Parts& out) const {
    // The two-argument constructor takes the double unchecked, so a valid status can still come
    // with NaN or infinity.
    if (m_status != valid || !std::isfinite(m_dt)) return false;
    // Whole days towards zero, the time of day from the magnitude of the fraction.
    double whole = std::trunc(m_dt);
    // Rounding absorbs the binary error of the fraction; truncating could show a time one second
    // early.
    double seconds = std::round(std::fabs(m_dt - whole) * kSecondsPerDay);
    // 1.999999 leaves 86399.9 seconds, which round to 86400; it becomes day 2 at 00:00 instead of
    // hour 24.
    if (seconds >= kSecondsPerDay) {
        seconds -= kSecondsPerDay;
        whole += m_dt >= 0 ? 1 : -1;
    }
    // Keeps the cast to int below in range. Three million days are over 8000 years, so the year
    // check still decides the real limits.
    if (std::fabs(whole) > 3.0e6) return false;
    const sys_days date = kEpoch + days{static_cast<int>(whole)};
    const year_month_day ymd{date};
    const int y = static_cast<int>(ymd.year());
    if (y < kMinYear || y > kMaxYear) return false;
    const int secs = static_cast<int>(seconds);
    out = Parts{y,
                static_cast<int>(static_cast<unsigned>(ymd.month())),
                static_cast<int>(static_cast<unsigned>(ymd.day())),
                secs / 3600,
                secs / 60 % 60,
                secs % 60,
                static_cast<int>(weekday{date}.c_encoding()) + 1};
    return true;
}

int CDateTime::GetYear() const {
    // Uninitialised, and read only when Split has returned true and filled it.
    Parts p;
    return Split(p) ? p.year : -1;
}
int CDateTime::GetMonth() const {
    Parts p;
    return Split(p) ? p.month : -1;
}
int CDateTime::GetDay() const {
    Parts p;
    return Split(p) ? p.day : -1;
}
int CDateTime::GetHour() const {
    Parts p;
    return Split(p) ? p.hour : -1;
}
int CDateTime::GetMinute() const {
    Parts p;
    return Split(p) ? p.minute : -1;
}
int CDateTime::GetSecond() const {
    Parts p;
    return Split(p) ? p.second : -1;
}
int CDateTime::GetDayOfWeek() const {
    Parts p;
    return Split(p) ? p.weekday : -1;
}

const CString& CDateTime::InvalidText() {
    static const CString text = SystemText("無効な日時");
    return text;
}

CString CDateTime::Format() const {
    Parts p;
    if (!Split(p)) return InvalidText();
    char buf[40];
    // Tested after rounding, so 0.4 seconds past midnight also prints the date alone.
    if (p.hour == 0 && p.minute == 0 && p.second == 0)
        std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", p.year, p.month, p.day);
    else
        std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute,
                      p.second);
    return CString(buf);
}
