#include "render/CalendarPage.h"

#include "calendar/DateRules.h"
#include "model/CalendarSettings.h"
#include "render/PageFrame.h"
#include "render/Primitives.h"

#include <array>
#include <cstddef>
#include <string>

namespace render {
namespace {

constexpr int kTitleLineBytes = 12;    // bytes of a title's first line
constexpr int kOneLineTitleBytes = 13; // longest title kept on one line
constexpr int kTitleLineGap = 14;      // second title line below the first
// A cell shows two lines of a title, each as wide as the first. A longer
// title (only a file holds one: the entry dialog stops at 24 bytes) is cut
// there before it is laid out, so that it neither runs over the cells beside
// it and off the page nor costs more than the cell shows (a title may hold
// hundreds of kilobytes).
constexpr int kSecondLineBytes = kTitleLineBytes;

struct Cell {
    int column, row;
    int left() const { return 20 + 80 * column; }
    int top() const { return 65 + 50 * row; }
    int right() const { return 100 + 80 * column; }
    int bottom() const { return 115 + 50 * row; }
    CPoint numberPoint() const { return {25 + 80 * column, 68 + 50 * row}; }
    CPoint titlePoint() const { return {24 + 80 * column, 85 + 50 * row}; }
};

// The cell of a day by the placement rule; nothing if the day is not in the month.
std::optional<Cell> CellOf(int year, int month, int day) {
    if (day < 1 || day > calendar::GetDaysInMonth(year, month)) return std::nullopt;
    const int index = calendar::GetFirstWeekday(year, month) + day - 1;
    return Cell{index % 7, index / 7};
}

// Numbers and titles in styles 1..4, holiday names in 5..8; the even style of
// each pair is the one on selection green.
int TextStyle(bool red, bool selected) { return (red ? 3 : 1) + (selected ? 1 : 0); }
int NameStyle(bool red, bool selected) { return (red ? 5 : 7) + (selected ? 1 : 0); }

bool FillDayCell(CDC& dc, int year, int month, int day, COLORREF color) {
    const std::optional<Cell> cell = CellOf(year, month, day);
    if (!cell) return false;
    FillBox(dc, cell->left(), cell->top(), cell->right(), cell->bottom(), color);
    return true;
}

void DrawGrid(CDC& dc) {
    DrawOuterFrame(dc);
    for (int x = 100; x <= 500; x += 80) DrawLine(dc, x, 45, x, 365, kBlack, 1);
    for (int y : {45, 65, 115, 165, 215, 265, 315}) DrawLine(dc, 20, y, 580, y, kBlack, 1);
}

void DrawWeekdayNames(CDC& dc) {
    static const std::array<CString, 7> kNames = {
        SystemText("日"), SystemText("月"), SystemText("火"), SystemText("水"),
        SystemText("木"), SystemText("金"), SystemText("土"),
    };
    for (int c = 0; c < 7; ++c) DrawHeadGothic(dc, 60 + 80 * c, 55, kNames[static_cast<std::size_t>(c)]);
}

// Bytes of text from from on, up to limit, stepping back one byte rather
// than cutting a double-byte character in two.
int WholeCharacterBytes(std::string_view text, std::size_t from, int limit) {
    const std::string_view b = text.substr(from);
    const int size = static_cast<int>(b.size());
    int i = 0;
    while (i < limit && i < size) {
        const bool doubleByte =
            IsCp932LeadByte(static_cast<unsigned char>(b[static_cast<std::size_t>(i)])) && i + 1 < size;
        const int next = i + (doubleByte ? 2 : 1);
        if (next > limit) break;
        i = next;
    }
    return i;
}

} // namespace

void DrawCalendarPage(CDC& dc, const CVemoraDoc& doc, int year, int month, int selectedDay) {
    DrawGrid(dc);
    DrawWeekdayNames(dc);
    const calendar::RuleSet rules = HolidayRulesOf(doc.settings);
    const int days = calendar::GetDaysInMonth(year, month);
    for (int day = 1; day <= days; ++day) {
        const Cell cell = *CellOf(year, month, day);
        const CPoint at = cell.numberPoint();
        const bool selected = day == selectedDay && doc.view.IsViewFocused();
        const bool red = calendar::IsRestDay(RestDayRulesOf(doc.records, doc.settings), year, month, day);
        DrawStyledText(dc, at.x, at.y, CString(std::to_string(day)), TextStyle(red, selected));
        CString holiday;
        if (calendar::GetHolidayName(year, month, day, holiday, rules)) {
            const bool redName =
                doc.records.restDays[static_cast<std::size_t>(cell.column)] != 0 || doc.records.holidayRest != 0;
            DrawStyledText(dc, at.x + 15, at.y, holiday, NameStyle(redName, selected));
        }
        if (day == selectedDay) FrameBox(dc, at.x - 3, at.y, at.x + 15, at.y + 12);
    }
    DrawHeadMincho(dc, 120, 35, calendar::GetEraLabel(year, month, rules) + calendar::GetMonthLabel(month));
}

void DrawTodayLabel(CDC& dc, const CVemoraDoc& doc) {
    DrawHeadMincho(dc, 540, 35,
                   calendar::GetShortDateLabel(doc.view.todayYear, doc.view.todayMonth, doc.view.todayDay,
                                               HolidayRulesOf(doc.settings)));
}

bool DrawDayTitle(CDC& dc, const CVemoraDoc& doc, int year, int month, int day, const CString& title) {
    if (year != doc.view.calYear || month != doc.view.calMonth) return false;
    const std::optional<CPoint> at = GetDayTitlePos(year, month, day);
    if (!at) return false;
    const bool selected = day == doc.view.calDay && doc.view.IsViewFocused();
    const int style =
        TextStyle(calendar::IsRestDay(RestDayRulesOf(doc.records, doc.settings), year, month, day), selected);
    if (title.GetLength() <= kOneLineTitleBytes) {
        DrawStyledText(dc, at->x, at->y, title, style);
    } else {
        const int first = WholeCharacterBytes(title.bytes(), 0, kTitleLineBytes);
        const int second = WholeCharacterBytes(title.bytes(), static_cast<std::size_t>(first), kSecondLineBytes);
        DrawStyledText(dc, at->x, at->y, title.Left(first), style);
        DrawStyledText(dc, at->x, at->y + kTitleLineGap,
                       CString(title.bytes().substr(static_cast<std::size_t>(first), static_cast<std::size_t>(second))),
                       style);
    }
    return true;
}

std::optional<CPoint> GetDayTitlePos(int year, int month, int day) {
    const std::optional<Cell> cell = CellOf(year, month, day);
    if (!cell) return std::nullopt;
    return cell->titlePoint();
}

std::optional<CRect> DayCellRect(int year, int month, int day) {
    const std::optional<Cell> cell = CellOf(year, month, day);
    if (!cell) return std::nullopt;
    return CRect{cell->left(), cell->top(), cell->right(), cell->bottom()};
}

bool MarkDayCell(CDC& dc, int year, int month, int day) { return FillDayCell(dc, year, month, day, kSelectionGreen); }

bool UnmarkDayCell(CDC& dc, int year, int month, int day) { return FillDayCell(dc, year, month, day, kPageGrey); }

void ClearCalendarPage(CDC& dc) {
    static const CString kBlankTitle = SystemText("　　　　　　　　");
    FillBox(dc, 20, 45, 580, 365, kPageGrey);
    DrawHeadMincho(dc, 100, 35, kBlankTitle);
}

std::optional<DayHit> HitTestCalendar(int x, int y, int year, int month) {
    int column = -1, row = -1;
    for (int c = 0; c < 7; ++c)
        if (20 + 80 * c < x && x < 100 + 80 * c) column = c;
    for (int r = 0; r < 6; ++r)
        if (65 + 50 * r < y && y < 115 + 50 * r) row = r;
    if (column < 0 || row < 0) return std::nullopt;
    const int day = row * 7 + column - calendar::GetFirstWeekday(year, month) + 1;
    if (day < 1 || day > calendar::GetDaysInMonth(year, month)) return std::nullopt;
    const Cell cell{column, row};
    return DayHit{day, column, {cell.left(), cell.top()}, {cell.right(), cell.bottom()}};
}

std::optional<CTextList::POSITION> FindDayTitle(CDocumentRecords& records, int year, int month, int day) {
    return records.dayTitleList.FindFirst(year, month, day);
}

} // namespace render
