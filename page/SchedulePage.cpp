/*
 * Runs the month calendar from the year, month and day in the view state: drawing, hit tests,
 * arrow keys and page turns all read or change those three numbers. A change of selection follows
 * a fixed order: the old day is unmarked while the view state still names it, then the state
 * changes, then DrawSelection draws the new day and the memo pane is notified. The clipboard
 * methods look up the selected day's title record, and Paste passes what it found on to
 * StoreTitle.
 */
#include "page/SchedulePage.h"

#include "calendar/DateRules.h"
#include "model/CalendarSettings.h"
#include "render/CalendarPage.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace page {
namespace {

// January of year 1 and December of year 9999, counted in months.
constexpr int kFirstMonth = 1 * 12;
// Months count as year * 12 + (month - 1), the same sum Turn makes, so the range runs from 12 to
// 119999.
constexpr int kLastMonth = 9999 * 12 + 11;

// Up and down step a whole week, which keeps the weekday.
int DaysOf(Direction direction) {
    switch (direction) {
    case Direction::left: return -1;
    case Direction::up: return -7;
    case Direction::right: return 1;
    case Direction::down: return 7;
    }
    return 0;
}

// The ideographic and plain spaces that pad the era label.
std::string Trimmed(const std::string& text) {
    // The ideographic space takes three bytes in UTF-8, so it is matched and removed as a string,
    // never byte by byte.
    static constexpr std::string_view kSpaces[] = {"\xE3\x80\x80", " "};
    std::string_view view = text;
    // A pass takes at most one space of each kind from each end, so passes repeat until one
    // removes nothing. A plain space followed by an ideographic one at the front needs two passes,
    // as the ideographic one is tested first.
    for (bool trimmed = true; trimmed;) {
        trimmed = false;
        for (const std::string_view space : kSpaces) {
            if (view.starts_with(space)) view.remove_prefix(space.size()), trimmed = true;
            if (view.ends_with(space)) view.remove_suffix(space.size()), trimmed = true;
        }
    }
    // The view points into the caller's string, which may be a temporary, so the result is copied
    // out.
    return std::string(view);
}

std::optional<CTextList::POSITION> FindSelectedTitle(CVemoraDoc& doc) {
    return render::FindDayTitle(doc.records, doc.view.calYear, doc.view.calMonth, doc.view.calDay);
}

} // namespace

// The titles come last so that they lie on top of the selection mark and the calendar.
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

std::vector<ShownItem> CSchedulePage::ShownItems(const CVemoraDoc& doc) const {
    static constexpr std::array<std::string_view, 7> kWeekdays = {"日曜日", "月曜日", "火曜日", "水曜日",
                                                                  "木曜日", "金曜日", "土曜日"};
    const int year = doc.view.calYear, month = doc.view.calMonth;
    const calendar::RuleSet rules = HolidayRulesOf(doc.settings);
    const int days = calendar::GetDaysInMonth(year, month);
    // The title a day shows is the last of its titles in list order, drawn
    // over the others.
    std::vector<std::string> titles(static_cast<std::size_t>(days) + 1);
    doc.records.dayTitleList.ForEachOfMonth(year, month, [&](const CText& title) {
        // Each day is its own index and element 0 stays unused. A record whose day the month
        // lacks, such as 31 in a month of 30 days, is skipped, as it would fall outside the
        // vector.
        if (title.key3 >= 1 && title.key3 <= days) titles[static_cast<std::size_t>(title.key3)] = title.text.ToUtf8();
    });

    std::vector<ShownItem> items;
    const std::string head = std::to_string(year) + "年" + std::to_string(month) + "月";
    const std::string era =
        Trimmed((calendar::GetEraLabel(year, month, rules) + calendar::GetMonthLabel(month)).ToUtf8());
    // The head cannot be selected; an era label that trims to nothing leaves only the year and
    // month.
    items.push_back({CRect{20, 25, 580, 45}, JoinParts({head, era}), std::nullopt});
    for (int day = 1; day <= days; ++day) {
        // Constructed anew for each day, so one day's holiday name cannot carry over to the next.
        CString holiday;
        calendar::GetHolidayName(year, month, day, holiday, rules);
        const std::string date = std::to_string(month) + "月" + std::to_string(day) + "日";
        // The index relies on weekdays numbered from 0 for Sunday to 6 for Saturday, the order of
        // the table.
        const auto weekday = static_cast<std::size_t>(calendar::GetWeekday(year, month, day));
        items.push_back({*render::DayCellRect(year, month, day),
                         JoinParts({date, kWeekdays[weekday], holiday.ToUtf8(), titles[static_cast<std::size_t>(day)]}),
                         day});
    }
    return items;
}

void CSchedulePage::DrawSelection(CDC& dc, const CVemoraDoc& doc) {
    // The mark goes down before the calendar is drawn over it, and only while the view has the
    // focus.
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
    // The new date waits in locals because the old one is still needed, to unmark its cell and to
    // tell whether the month changed.
    int year = 0, month = 0, day = 0;
    calendar::AddDays(view.calYear, view.calMonth, view.calDay, DaysOf(direction), year, month, day);
    render::UnmarkDayCell(dc, view.calYear, view.calMonth, view.calDay);
    const bool otherMonth = year != view.calYear || month != view.calMonth;
    view.calYear = year;
    view.calMonth = month;
    view.calDay = day;
    DrawSelection(dc, doc);
    doc.NotifyMemo(Mode::schedule);
    // A step from 31 December 2024 to 1 January 2025 changes the month, so the head band and grid
    // must be repainted; within a month the drawing above is enough.
    return otherMonth ? Repaint::Page() : Repaint{};
}

Repaint CSchedulePage::Turn(CDC& dc, CVemoraDoc& doc, PageStep step, CPrompt&) const {
    CViewState& view = doc.view;
    render::ClearCalendarPage(dc);
    render::UnmarkDayCell(dc, view.calYear, view.calMonth, view.calDay);
    // Home also moves the selected day to today, while the other two steps change only the month
    // and year.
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
        // December 2024 is 24299; one forward is 24300, which gives year 2025 and remainder 0, so
        // month 1. Back from January of year 1 is held at 12 and stays there.
        view.calYear = static_cast<int>(month / 12);
        view.calMonth = static_cast<int>(month % 12 + 1);
    }
    DrawSelection(dc, doc);
    doc.NotifyMemo(Mode::schedule);
    return {};
}

// Memos have their own list, keyed by year, month and day, so a day can have one without having a
// title.
std::optional<MemoSlot> CSchedulePage::Memo(CVemoraDoc& doc) const {
    return MemoSlot{doc.records.dayMemoList, doc.view.calYear, doc.view.calMonth, doc.view.calDay};
}

bool CSchedulePage::CanPaste(const Clipboard& clipboard) const { return !clipboard.dayTitle.IsEmpty(); }

void CSchedulePage::CopySelected(CVemoraDoc& doc, Clipboard& clipboard) const {
    // On a day without a title the clipboard keeps the title it already holds.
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
    // Only an existing title raises the question; a refusal leaves both the record and the screen
    // as they are.
    if (found && !MayOverwrite(prompt)) return {};
    StoreTitle(doc, found, clipboard.dayTitle);
    return Repaint::Page();
}

// The keys come from the current selection, so found must be the position of a title of that same
// day, looked up before the list changes.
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
