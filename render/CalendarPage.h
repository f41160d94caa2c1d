// The schedule page: a month as six weeks by seven days, Sunday first, with
// holiday names, rest days in red, the selected day's fill and frame, day
// titles, and the mapping of a page point to its day.
//
// Day cell (c, r), column c = 0..6 and row r = 0..5, is (20 + 80c, 65 + 50r)-
// (100 + 80c, 115 + 50r); day 1 sits in row 0 at its weekday's column.
#pragma once

#include "model/VemoraDoc.h"
#include "platform/CDC.h"

#include <optional>

namespace render {

// A day of the shown month under a point, with its cell's corners.
struct DayHit {
    int day = 0;
    int weekday = 0;
    CPoint topLeft;
    CPoint bottomRight;
    friend bool operator==(const DayHit&, const DayHit&) = default;
};

// Grid, weekday names, day numbers with holiday names, the frame around the
// selected day's number and the page title. No fills, no titles.
void DrawCalendarPage(CDC& dc, const CVemoraDoc& doc, int year, int month, int selectedDay);

// Today in short era form ("R.8.12.20"), centred on (540, 35).
void DrawTodayLabel(CDC& dc, const CVemoraDoc& doc);

// One title in its cell, when year and month are the ones shown; true if drawn.
// A title of 14 bytes or more is drawn on two lines, at most 12 bytes on the
// first and never splitting a double-byte character.
bool DrawDayTitle(CDC& dc, const CVemoraDoc& doc, int year, int month, int day, const CString& title);

// Where the first line of a day's title starts; nothing if the day is not in the month.
std::optional<CPoint> GetDayTitlePos(int year, int month, int day);

// The cell of a day of the month; nothing if the day is not in the month.
std::optional<CRect> DayCellRect(int year, int month, int day);

// Fills the day's cell with selection green / page grey; false if the day is
// not in the month.
bool MarkDayCell(CDC& dc, int year, int month, int day);
bool UnmarkDayCell(CDC& dc, int year, int month, int day);

// Blanks the body and the page title before a change of month or rest days.
void ClearCalendarPage(CDC& dc);

// The day whose cell holds the point strictly inside; nothing on a grid line,
// in the head, in the weekday row, outside the grid or in an empty cell.
std::optional<DayHit> HitTestCalendar(int x, int y, int year, int month);

// The first day-title record of that date.
std::optional<CTextList::POSITION> FindDayTitle(CDocumentRecords& records, int year, int month, int day);

} // namespace render
