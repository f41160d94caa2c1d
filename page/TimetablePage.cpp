#include "page/TimetablePage.h"

#include "render/JikokuPage.h"

namespace page {
namespace {

constexpr int kColumnSlots = render::kJikokuColumnSlots;

std::optional<CJikokuList::POSITION> FindShownTimetable(CVemoraDoc& doc) {
    return render::FindJikoku(doc, doc.jikokuPage);
}

// The selected slot's fill while the view has the focus, then the page over it.
void DrawSelectedSlot(CDC& dc, const CVemoraDoc& doc) {
    if (doc.IsViewFocused()) render::MarkJikokuSlot(dc, doc.jikokuSlot);
    render::DrawJikokuPage(dc, doc);
}

// The slot an arrow key moves to; the slot itself where it can go no further.
int NextSlot(int slot, Direction direction) {
    const bool left = slot < kColumnSlots;
    switch (direction) {
    case Direction::left: return left ? slot : slot - kColumnSlots;
    case Direction::right: return left ? slot + kColumnSlots : slot;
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
    doc.jikokuList.ForEachOnPage(doc.jikokuPage, [&](const CJikoku& timetable) {
        for (int slot = 0; slot < CJikoku::kLines; ++slot) render::DrawJikokuLine(dc, doc, slot, timetable);
    });
}

std::optional<Hit> CTimetablePage::HitTest(const CVemoraDoc&, CPoint point) const {
    if (render::HitTestPageHead(point.x, point.y)) return Hit{Entry::station, std::nullopt};
    const auto hit = render::HitTestJikoku(point.x, point.y);
    if (!hit) return std::nullopt;
    return Hit{Entry::hourLine, hit->slot};
}

void CTimetablePage::Select(CDC& dc, CVemoraDoc& doc, int slot) const {
    render::UnmarkJikokuSlot(dc, doc.jikokuSlot);
    doc.jikokuSlot = slot;
    DrawSelectedSlot(dc, doc);
    doc.NotifyMemo(Mode::timetable);
}

Repaint CTimetablePage::Move(CDC& dc, CVemoraDoc& doc, Direction direction, CPrompt&) const {
    const int next = NextSlot(doc.jikokuSlot, direction);
    if (next != doc.jikokuSlot) Select(dc, doc, next);
    return {};
}

std::optional<MemoSlot> CTimetablePage::Memo(CVemoraDoc& doc) const {
    return MemoSlot{doc.jikokuMemoList, doc.jikokuSlot, doc.jikokuPage, kJikokuMemoKey3};
}

bool CTimetablePage::CanPaste(const Clipboard& clipboard) const { return !clipboard.hourLine.IsEmpty(); }

void CTimetablePage::CopySelected(CVemoraDoc& doc, Clipboard& clipboard) const {
    // An empty hour line is copied too, which leaves nothing to paste.
    if (const auto found = FindShownTimetable(doc))
        clipboard.hourLine = doc.jikokuList.GetAt(*found).lines[doc.jikokuSlot];
}

Repaint CTimetablePage::RemoveSelected(CVemoraDoc& doc) const {
    // The timetable stays, with its station and its other hours.
    const auto found = FindShownTimetable(doc);
    if (!found) return {};
    doc.ClearJikokuLine(doc.jikokuSlot, *found);
    return Repaint::Page();
}

Repaint CTimetablePage::Paste(CVemoraDoc& doc, const Clipboard& clipboard, CPrompt& prompt) const {
    if (!CanPaste(clipboard)) return {};
    const auto found = FindShownTimetable(doc);
    const bool filled = found && !doc.jikokuList.GetAt(*found).lines[doc.jikokuSlot].IsEmpty();
    if (filled && !MayOverwrite(prompt)) return {};
    StoreHourLine(doc, found, clipboard.hourLine);
    return Repaint::Page();
}

CJikoku CTimetablePage::EmptyTimetable(const CVemoraDoc& doc) {
    CJikoku timetable;
    timetable.page = doc.jikokuPage;
    return timetable;
}

void CTimetablePage::StoreHourLine(CVemoraDoc& doc, std::optional<CJikokuList::POSITION> found, const CString& line) {
    const int slot = doc.jikokuSlot;
    CJikoku timetable = EmptyTimetable(doc);
    if (found) {
        const CJikoku& shown = doc.jikokuList.GetAt(*found);
        timetable.station = shown.station;
        timetable.direction = shown.direction;
        timetable.dayType = shown.dayType;
    }
    timetable.lines[slot] = line;
    if (found)
        doc.SetJikoku(slot, *found, timetable);
    else
        doc.AddJikoku(slot, timetable);
}

} // namespace page
