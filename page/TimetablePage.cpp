/*
 * Shows the timetable of the current page as hour slots in two columns, one of them selected. Page
 * number and slot live in the view state; together they decide what is drawn, which memo belongs
 * to the selection and which line the clipboard commands touch. Moves go through Select, which
 * unmarks the old slot before it stores the new one. A page may have no timetable yet: its slots
 * can still be selected, and storing a line then adds one.
 */
#include "page/TimetablePage.h"

#include "render/JikokuPage.h"

#include <string>
#include <vector>

namespace page {
namespace {

constexpr int kColumnSlots = render::kJikokuColumnSlots;

// Nothing when the page has no timetable yet, a case each caller handles.
std::optional<CJikokuList::POSITION> FindShownTimetable(CVemoraDoc& doc) {
    return render::FindJikoku(doc.records, doc.view.jikokuPage);
}

// The selected slot's fill while the view has the focus, then the page over it.
void DrawSelectedSlot(CDC& dc, const CVemoraDoc& doc) {
    if (doc.view.IsViewFocused()) render::MarkJikokuSlot(dc, doc.view.jikokuSlot);
    render::DrawJikokuPage(dc, doc);
}

// The slot an arrow key moves to; the slot itself where it can go no further.
int NextSlot(int slot, Direction direction) {
    // Slots are numbered down the left column first, then down the right.
    const bool left = slot < kColumnSlots;
    switch (direction) {
    case Direction::left: return left ? slot : slot - kColumnSlots;
    // Adding a column's length keeps the row. This relies on the right column being as long as the
    // left, or the result could pass the last slot.
    case Direction::right: return left ? slot + kColumnSlots : slot;
    // Up and down follow the slot numbers, so from the top of the right column up leads to the
    // foot of the left one; only the first and the last slot stop them.
    case Direction::up: return slot >= 1 ? slot - 1 : slot;
    case Direction::down: return slot < render::kJikokuSlots - 1 ? slot + 1 : slot;
    }
    return slot;
}

} // namespace

void CTimetablePage::DrawBody(CDC& dc, const CVemoraDoc& doc) const {
    DrawSelectedSlot(dc, doc);
    DrawRecords(dc, doc);
}

void CTimetablePage::DrawRecords(CDC& dc, const CVemoraDoc& doc) const {
    doc.records.jikokuList.ForEachOnPage(doc.view.jikokuPage, [&](const CJikoku& timetable) {
        for (int slot = 0; slot < CJikoku::kLines; ++slot) render::DrawJikokuLine(dc, doc, slot, timetable);
    });
}

std::vector<ShownItem> CTimetablePage::ShownItems(const CVemoraDoc& doc) const {
    // The timetable a page shows is the last of its timetables, drawn over the others.
    const CJikoku* shown = nullptr;
    // The address outlives the walk, so this needs ForEachOnPage to pass the list's own records,
    // not copies.
    doc.records.jikokuList.ForEachOnPage(doc.view.jikokuPage, [&](const CJikoku& timetable) { shown = &timetable; });
    std::vector<ShownItem> items;
    const std::string page = std::to_string(doc.view.jikokuPage) + "ページ";
    // A dayType other than 0 reads as a holiday. Without a timetable the head gives just the page
    // number.
    const std::string head = shown ? JoinParts({page, shown->station.ToUtf8(), shown->direction.ToUtf8(),
                                                shown->dayType != 0 ? "休日" : "平日"})
                                   : page;
    items.push_back({CRect{20, 25, 580, 70}, head, std::nullopt});
    for (int slot = 0; slot < render::kJikokuSlots; ++slot) {
        // Hours run on past midnight: slot 0 is 5時, slot 19 is 24時 and slot 21 is 26時.
        const std::string hour = std::to_string(slot + 5) + "時";
        const std::string line = shown ? shown->lines[static_cast<std::size_t>(slot)].ToUtf8() : std::string();
        items.push_back({*render::JikokuSlotRect(slot), JoinParts({hour, line}), slot});
    }
    return items;
}

std::optional<Hit> CTimetablePage::HitTest(const CVemoraDoc&, CPoint point) const {
    // A hit on the head carries no selection, as the station belongs to the page and not to one
    // hour.
    if (render::HitTestPageHead(point.x, point.y)) return Hit{Entry::station, std::nullopt};
    const auto hit = render::HitTestJikoku(point.x, point.y);
    if (!hit) return std::nullopt;
    return Hit{Entry::hourLine, hit->slot};
}

void CTimetablePage::Select(CDC& dc, CVemoraDoc& doc, int slot) const {
    render::UnmarkJikokuSlot(dc, doc.view.jikokuSlot);
    doc.view.jikokuSlot = slot;
    DrawSelectedSlot(dc, doc);
    doc.NotifyMemo(Mode::timetable);
}

Repaint CTimetablePage::Move(CDC& dc, CVemoraDoc& doc, Direction direction, CPrompt&) const {
    const int next = NextSlot(doc.view.jikokuSlot, direction);
    // At an edge the slot stays the same, so nothing is drawn and the memo pane is not notified.
    if (next != doc.view.jikokuSlot) Select(dc, doc, next);
    return {};
}

std::optional<MemoSlot> CTimetablePage::Memo(CVemoraDoc& doc) const {
    // The slot comes before the page in the key, and the third key is the same for all timetable
    // memos.
    return MemoSlot{doc.records.jikokuMemoList, doc.view.jikokuSlot, doc.view.jikokuPage, kJikokuMemoKey3};
}

bool CTimetablePage::CanPaste(const Clipboard& clipboard) const { return !clipboard.hourLine.IsEmpty(); }

void CTimetablePage::CopySelected(CVemoraDoc& doc, Clipboard& clipboard) const {
    // An empty hour line is copied too, which leaves nothing to paste.
    if (const auto found = FindShownTimetable(doc))
        clipboard.hourLine = doc.records.jikokuList.GetAt(*found).lines[doc.view.jikokuSlot];
}

Repaint CTimetablePage::RemoveSelected(CVemoraDoc& doc) const {
    // The timetable stays, with its station and its other hours.
    const auto found = FindShownTimetable(doc);
    if (!found) return {};
    // Only the line of the selected slot is cleared.
    doc.records.ClearJikokuLine(doc.view.jikokuSlot, *found);
    return Repaint::Page();
}

Repaint CTimetablePage::Paste(CVemoraDoc& doc, const Clipboard& clipboard, CPrompt& prompt) const {
    if (!CanPaste(clipboard)) return {};
    const auto found = FindShownTimetable(doc);
    // An existing timetable whose selected hour is still empty takes the paste without a question.
    const bool filled = found && !doc.records.jikokuList.GetAt(*found).lines[doc.view.jikokuSlot].IsEmpty();
    if (filled && !MayOverwrite(prompt)) return {};
    StoreHourLine(doc, found, clipboard.hourLine);
    return Repaint::Page();
}

// The page number ties the record to the page shown; without it the record would not be found
// there.
CJikoku CTimetablePage::EmptyTimetable(const CVemoraDoc& doc) {
    CJikoku timetable;
    timetable.page = doc.view.jikokuPage;
    return timetable;
}

void CTimetablePage::StoreHourLine(CVemoraDoc& doc, std::optional<CJikokuList::POSITION> found, const CString& line) {
    const int slot = doc.view.jikokuSlot;
    // The record passed on holds just this one line, and slot goes with it to say which line that
    // is.
    CJikoku timetable = EmptyTimetable(doc);
    if (found) {
        const CJikoku& shown = doc.records.jikokuList.GetAt(*found);
        // The head fields are carried over so that the record handed to SetJikoku does not arrive
        // with a blank station, direction and day type.
        timetable.station = shown.station;
        timetable.direction = shown.direction;
        timetable.dayType = shown.dayType;
    }
    timetable.lines[slot] = line;
    if (found)
        doc.records.SetJikoku(slot, *found, timetable);
    else
        doc.records.AddJikoku(slot, timetable);
}

} // namespace page
