#include "page/SchedulePage.h"

#include "calendar/DateRules.h"
#include "render/CalendarPage.h"

#include <algorithm>

namespace page {
namespace {

// January of year 1 and December of year 9999, counted in months.
constexpr int kFirstMonth = 1 * 12;
constexpr int kLastMonth = 9999 * 12 + 11;

int DaysOf(Direction direction) {
    switch (direction) {
    case Direction::left: return -1;
    case Direction::up: return -7;
    case Direction::right: return 1;
    case Direction::down: return 7;
    }
    return 0;
}

std::optional<CTextList::POSITION> FindSelectedTitle(CVemoraDoc& doc) {
    return render::FindDayTitle(doc.records, doc.view.calYear, doc.view.calMonth, doc.view.calDay);
}

} // namespace

void CSchedulePage::DrawBody(CDC& dc, const CVemoraDoc& doc) const {
    render::DrawTodayLabel(dc, doc);
    DrawSelection(dc, doc);
    DrawRecords(dc, doc);
}

void CSchedulePage::DrawRecords(CDC& dc, const CVemoraDoc& doc) const {
    // Only the month's titles, in list order, so a later title of a day draws
    // over an earlier one.
    doc.records.dayTitleList.ForEachOfMonth(doc.view.calYear, doc.view.calMonth, [&](const CText& title) {
        render::DrawDayTitle(dc, doc, title.key1, title.key2, title.key3, title.text);
    });
}

void CSchedulePage::DrawSelection(CDC& dc, const CVemoraDoc& doc) {
    if (doc.view.IsViewFocused()) render::MarkDayCell(dc, doc.view.calYear, doc.view.calMonth, doc.view.calDay);
    render::DrawCalendarPage(dc, doc, doc.view.calYear, doc.view.calMonth, doc.view.calDay);
}

std::optional<Hit> CSchedulePage::HitTest(const CVemoraDoc& doc, CPoint point) const {
    const auto hit = render::HitTestCalendar(point.x, point.y, doc.view.calYear, doc.view.calMonth);
    if (!hit) return std::nullopt;
    return Hit{Entry::dayTitle, hit->day};
}

void CSchedulePage::Select(CDC& dc, CVemoraDoc& doc, int day) const {
    render::UnmarkDayCell(dc, doc.view.calYear, doc.view.calMonth, doc.view.calDay);
    doc.view.calDay = day;
    DrawSelection(dc, doc);
    doc.NotifyMemo(Mode::schedule);
}

Repaint CSchedulePage::Move(CDC& dc, CVemoraDoc& doc, Direction direction, CPrompt&) const {
    CViewState& view = doc.view;
    int year = 0, month = 0, day = 0;
    calendar::AddDays(view.calYear, view.calMonth, view.calDay, DaysOf(direction), year, month, day);
    render::UnmarkDayCell(dc, view.calYear, view.calMonth, view.calDay);
    const bool otherMonth = year != view.calYear || month != view.calMonth;
    view.calYear = year;
    view.calMonth = month;
    view.calDay = day;
    DrawSelection(dc, doc);
    doc.NotifyMemo(Mode::schedule);
    return otherMonth ? Repaint::Page() : Repaint{};
}

Repaint CSchedulePage::Turn(CDC& dc, CVemoraDoc& doc, PageStep step, CPrompt&) const {
    CViewState& view = doc.view;
    render::ClearCalendarPage(dc);
    render::UnmarkDayCell(dc, view.calYear, view.calMonth, view.calDay);
    if (step == home) {
        view.calYear = view.todayYear;
        view.calMonth = view.todayMonth;
        view.calDay = view.todayDay;
    } else {
        // The day stays as it was, also where the new month is shorter; the
        // months stop where the calendar's years do.
        const long long month = std::clamp<long long>(static_cast<long long>(view.calYear) * 12 + (view.calMonth - 1) +
                                                          (step == forward ? 1 : -1),
                                                      kFirstMonth, kLastMonth);
        view.calYear = static_cast<int>(month / 12);
        view.calMonth = static_cast<int>(month % 12 + 1);
    }
    DrawSelection(dc, doc);
    doc.NotifyMemo(Mode::schedule);
    return {};
}

std::optional<MemoSlot> CSchedulePage::Memo(CVemoraDoc& doc) const {
    return MemoSlot{doc.records.dayMemoList, doc.view.calYear, doc.view.calMonth, doc.view.calDay};
}

bool CSchedulePage::CanPaste(const Clipboard& clipboard) const { return !clipboard.dayTitle.IsEmpty(); }

void CSchedulePage::CopySelected(CVemoraDoc& doc, Clipboard& clipboard) const {
    if (const auto found = FindSelectedTitle(doc)) clipboard.dayTitle = doc.records.dayTitleList.GetAt(*found).text;
}

Repaint CSchedulePage::RemoveSelected(CVemoraDoc& doc) const {
    const auto found = FindSelectedTitle(doc);
    if (!found) return {};
    doc.records.RemoveDayTitle(*found);
    return Repaint::Page();
}

Repaint CSchedulePage::Paste(CVemoraDoc& doc, const Clipboard& clipboard, CPrompt& prompt) const {
    if (!CanPaste(clipboard)) return {};
    const auto found = FindSelectedTitle(doc);
    if (found && !MayOverwrite(prompt)) return {};
    StoreTitle(doc, found, clipboard.dayTitle);
    return Repaint::Page();
}

void CSchedulePage::StoreTitle(CVemoraDoc& doc, std::optional<CTextList::POSITION> found, const CString& title) {
    CText record;
    record.key1 = doc.view.calYear;
    record.key2 = doc.view.calMonth;
    record.key3 = doc.view.calDay;
    record.text = title;
    if (found)
        doc.records.SetDayTitle(*found, record);
    else
        doc.records.AddDayTitle(record);
}

} // namespace page
