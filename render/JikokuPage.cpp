/*
 * Draws the timetable page and maps page points back to slots, both with the same coordinate
 * helpers, so a drawn cell and a hit cell agree. A slot number is split into a row and one of two
 * columns, and text points, fills, frame and hit corners follow from that. A slot fill covers the
 * cell's left and top grid lines and the text already in it, so an hour line has to be drawn after
 * the fill.
 */
#include "render/JikokuPage.h"

#include "render/PageFrame.h"
#include "render/Primitives.h"

#include <string>

namespace render {
namespace {

constexpr int kColumnSlots = kJikokuColumnSlots;

bool IsSlot(int slot) { return slot >= 0 && slot < kJikokuSlots; }

// Row of the slot within its column, and the column's left x of its hour-line cell.
int RowOf(int slot) { return slot % kColumnSlots; }
int CellLeft(int slot) { return slot < kColumnSlots ? 45 : 325; }
int RowTop(int row) { return 70 + 25 * row; }

// Slot 13 is row 2 of the right column: cell left 325 and row top 70 + 50 = 120, so its text
// starts at (330, 130).
CPoint HourLinePoint(int slot) { return {CellLeft(slot) + 5, RowTop(RowOf(slot)) + 10}; }

void FillSlot(CDC& dc, int slot, COLORREF color) {
    if (const std::optional<CRect> cell = JikokuSlotRect(slot))
        FillBox(dc, cell->left, cell->top, cell->right, cell->bottom, color);
}

void DrawGrid(CDC& dc) {
    DrawOuterFrame(dc);
    // The row loop draws top edges alone, so the last row needs this line to close it.
    DrawLine(dc, 20, 345, 580, 345, kBlack, 1);
    for (int x : {45, 300, 325}) DrawLine(dc, x, 70, x, 345, kBlack, 1);
    DrawLine(dc, 20, 50, 580, 50, kBlack, 1);
    for (int row = 0; row < kColumnSlots; ++row) DrawLine(dc, 20, RowTop(row), 580, RowTop(row), kBlack, 1);
}

void DrawHourLabels(CDC& dc) {
    for (int row = 0; row < kColumnSlots; ++row) {
        const int y = 80 + 25 * row;
        DrawStyledText(dc, 25, y, CString(std::to_string(row + 5)), 1);
        DrawStyledText(dc, 305, y, CString(std::to_string(row + 16)), 1);
    }
}

} // namespace

void DrawJikokuPage(CDC& dc, const CVemoraDoc& doc) {
    DrawGrid(dc);
    DrawHourLabels(dc);
    DrawPageLabel(dc, doc.view.jikokuPage);
}

void DrawJikokuLine(CDC& dc, const CVemoraDoc& doc, int slot, const CJikoku& timetable) {
    static const CString kWeekday = SystemText("平日");
    static const CString kHoliday = SystemText("休日");
    if (timetable.page != doc.view.jikokuPage) return;
    DrawHeadMincho(dc, 300, 40, timetable.station);
    DrawStyledText(dc, 110, 55, timetable.direction, 1);
    const bool holiday = timetable.dayType != 0;
    DrawStyledText(dc, 450, 55, holiday ? kHoliday : kWeekday, holiday ? 3 : 1);
    // The head texts above are drawn even for a slot out of range; below, the slot indexes the
    // timetable's lines and must be valid.
    if (!IsSlot(slot)) return;
    const bool selected = slot == doc.view.jikokuSlot;
    // With the view focused, style 1 or 3 on grey becomes 2 or 4 on green; the frame below marks
    // the selected slot with or without focus.
    const int style = (holiday ? 3 : 1) + (selected && doc.view.IsViewFocused() ? 1 : 0);
    const CPoint at = HourLinePoint(slot);
    DrawStyledText(dc, at.x, at.y, timetable.lines[static_cast<std::size_t>(slot)], style);
    if (selected) FrameBox(dc, at.x - 3, at.y - 8, at.x + 249, at.y + 14);
}

std::optional<JikokuPos> GetJikokuPos(int slot) {
    if (!IsSlot(slot)) return std::nullopt;
    return JikokuPos{{300, 40}, {110, 55}, HourLinePoint(slot), {450, 55}};
}

std::optional<CRect> JikokuSlotRect(int slot) {
    if (!IsSlot(slot)) return std::nullopt;
    const int left = CellLeft(slot), top = RowTop(RowOf(slot));
    return CRect{left, top, left + 255, top + 25};
}

void MarkJikokuSlot(CDC& dc, int slot) { FillSlot(dc, slot, kSelectionGreen); }

void UnmarkJikokuSlot(CDC& dc, int slot) { FillSlot(dc, slot, kPageGrey); }

std::optional<JikokuHit> HitTestJikoku(int x, int y) {
    if (x < 45 || x > 580) return std::nullopt;
    for (int row = 0; row < kColumnSlots; ++row) {
        if (!(RowTop(row) < y && y < RowTop(row) + 25)) continue;
        // The right column's label strip counts as its slot: (310, 130) gives slot 13 with corners
        // (325, 120) and (580, 145), although the point lies left of that cell.
        const int slot = x >= 300 ? row + kColumnSlots : row;
        const int left = CellLeft(slot);
        return JikokuHit{slot, {left, RowTop(row)}, {left + 255, RowTop(row) + 25}};
    }
    return std::nullopt;
}

// A point at y = 70 belongs to the head and to no slot, since the first row starts just below that
// line.
bool HitTestPageHead(int x, int y) { return x >= 45 && x <= 580 && y >= 20 && y <= 70; }

std::optional<CJikokuList::POSITION> FindJikoku(CDocumentRecords& records, int page) {
    return records.jikokuList.FindFirst(page);
}

} // namespace render
