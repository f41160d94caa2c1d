// CJikoku: one train timetable (station, direction, day type) of a page.
#pragma once

#include "platform/Archive.h"
#include "platform/CString.h"

#include <array>
#include <cstdint>

class CJikoku : public CObject {
    DECLARE_SERIAL(CJikoku)
public:
    static constexpr int kLines = 30;      // stored hour lines
    static constexpr int kShownLines = 22; // hours 5 to 26 appear on the page

    CString station;
    CString direction;
    std::array<CString, kLines> lines; // line s: departures of hour s + 5
    int32_t dayType = 0;               // 0 weekday, anything else holiday
    int32_t page = 0;                  // from 1
    CString note;                      // kept as read; the program writes it empty

    void Serialize(CArchive& ar) override;
};
