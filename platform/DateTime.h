// CDateTime: a floating-point date-time as stored in documents: days since
// 30 December 1899 00:00 with the time of day as fraction, plus a status.
// The calendar arithmetic is proleptic Gregorian (std::chrono), years 100..9999.
#pragma once

#include "platform/CString.h"

#include <cstdint>

class CDateTime {
public:
    enum Status : int32_t { valid = 0, invalid = 1, null = 2 };

    CDateTime() = default; // 0.0, valid: 30 December 1899 00:00
    CDateTime(double value, Status status) : m_dt(value), m_status(status) {}
    CDateTime(int year, int month, int day, int hour, int minute, int second) {
        SetDateTime(year, month, day, hour, minute, second);
    }

    // Sets the value from components; an impossible date or time makes the
    // value invalid (value 0.0) and returns false.
    bool SetDateTime(int year, int month, int day, int hour, int minute, int second);

    static CDateTime GetCurrentTime(); // local time, whole seconds

    double value() const { return m_dt; }
    Status GetStatus() const { return m_status; }
    bool IsValid() const { return m_status == valid; }

    // Components of a valid value (rounded to the second); -1 when not valid.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const; // 1 Sunday .. 7 Saturday

    // The Japanese default form "2000/05/03 12:34:00" (hour without a leading
    // zero: "2000/05/03 9:05:00"), the date alone when the time is midnight; InvalidText() for a value that is not valid.
    CString Format() const;
    static const CString& InvalidText();

    friend bool operator==(const CDateTime&, const CDateTime&) = default;

private:
    struct Parts {
        int year, month, day, hour, minute, second, weekday;
    };
    bool Split(Parts& out) const;

    double m_dt = 0.0;
    Status m_status = valid;
};
