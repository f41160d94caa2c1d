// The timetable page: one train timetable per numbered page, hours 5..26 in
// two columns of eleven slots, the selected slot's fill and frame, and the
// mapping of a page point to its slot.
//
// Slot s = 0..21 is the hour s + 5; slots 0..10 form the left column (hour-line
// cells 45..300), slots 11..21 the right one (325..580), row i spanning
// 70 + 25i .. 95 + 25i.
#pragma once

#include "model/VemoraDoc.h"
#include "platform/CDC.h"

#include <optional>

namespace render {

inline constexpr int kJikokuSlots = CJikoku::kShownLines;
// Slots in each column: the left one holds 0..10, the right one 11..21.
inline constexpr int kJikokuColumnSlots = 11;

// A slot under a point with its hour-line cell's corners.
struct JikokuHit {
    int slot = 0;
    CPoint topLeft;
    CPoint bottomRight;
    friend bool operator==(const JikokuHit&, const JikokuHit&) = default;
};

// The text points of a slot: station, direction, hour line, day type.
struct JikokuPos {
    CPoint station;
    CPoint direction;
    CPoint hourLine;
    CPoint dayType;
};

// Frame, grid, the 22 hour labels and the label of jikokuPage.
void DrawJikokuPage(CDC& dc, const CVemoraDoc& doc);

// For a timetable of jikokuPage: its station, direction and day type, and its
// hour line of the slot (red for a holiday timetable), framed when the slot is
// jikokuSlot. Other pages draw nothing; hour lines 22..29 have no place.
void DrawJikokuLine(CDC& dc, const CVemoraDoc& doc, int slot, const CJikoku& timetable);

// The text points of the slot; nothing for a slot outside 0..21.
std::optional<JikokuPos> GetJikokuPos(int slot);

// The hour-line cell of a slot; nothing for a slot outside 0..21.
std::optional<CRect> JikokuSlotRect(int slot);

// Fills the slot's hour-line cell with selection green / page grey.
void MarkJikokuSlot(CDC& dc, int slot);
void UnmarkJikokuSlot(CDC& dc, int slot);

// The slot whose row holds the point strictly between row lines, for
// 45 <= x <= 580; x >= 300 is the right column.
std::optional<JikokuHit> HitTestJikoku(int x, int y);

// True in the head of the timetable and fuel pages (edges included).
bool HitTestPageHead(int x, int y);

// The first timetable of that page; its hour line of a slot is lines[slot].
std::optional<CJikokuList::POSITION> FindJikoku(CDocumentRecords& records, int page);

} // namespace render
