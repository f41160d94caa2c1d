/*
 * Carries out clicks, keys and entry dialogs on the open document, for whichever page Page()
 * returns. A double click or Enter finds an entry, and OpenEntry leads to the Edit method for it.
 * These methods look up the record, fill the dialog from it and, only after OK, open an undo step
 * and store the answer; some also draw it at once. Repaints are asked of m_host, and the handlers
 * that draw set the copy pen mode and put back the mode they found.
 */
#include "interaction/PageEditor.h"

#include "fuel/NenpiGraph.h"
#include "fuel/NenpiLog.h"
#include "interaction/PageKeys.h"
#include "page/MailPage.h"
#include "page/SchedulePage.h"
#include "page/TimetablePage.h"
#include "render/CalendarPage.h"
#include "render/JikokuPage.h"
#include "render/MailPage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace {

CString Decimal(int n) { return CString(std::to_string(n)); }

CString HourLinePrompt(int slot) {
    static const CString suffix = SystemText("時の時刻を入力してね。");
    // Slot 0 is the hour 5, so slot 3 asks for 8時.
    return Decimal(slot + 5) + suffix;
}

CString DayTitlePrompt(const CVemoraDoc& doc) {
    static const CString suffix = SystemText("のﾀｲﾄﾙが、24文字以内で入力できるよーん。");
    return SelectedDateText(doc) + suffix;
}

// The arrow key of a key code.
std::optional<page::Direction> DirectionOf(int key) {
    using namespace page_keys;
    // A key that is no arrow gives nullopt, and OnKeyDown then moves nothing.
    if (key == kLeft) return page::Direction::left;
    if (key == kUp) return page::Direction::up;
    if (key == kRight) return page::Direction::right;
    if (key == kDown) return page::Direction::down;
    return std::nullopt;
}

} // namespace

CString SelectedDateText(const CVemoraDoc& doc) {
    static const CString year = SystemText("年"), month = SystemText("月"), day = SystemText("日");
    // The numbers are not padded: 2024年5月3日.
    return Decimal(doc.view.calYear) + year + Decimal(doc.view.calMonth) + month + Decimal(doc.view.calDay) + day;
}

CPageEditor::CPageEditor(CVemoraDoc& doc, CPrompt& prompt, CProfileStore& profile, CPageHost& host,
                         CEntryDialogs& dialogs)
    : m_doc(doc), m_prompt(prompt), m_profile(profile), m_host(host), m_dialogs(dialogs) {}

// --- pointer ---

void CPageEditor::OnLButtonDown(CDC& dc, CPoint point) {
    const DrawMode oldMode = dc.SetROP2(DrawMode::copyPen);
    m_host.TakeFocus();
    // Only what can be selected is; a click on the heads opens nothing.
    if (const auto hit = Page().HitTest(m_doc, point); hit && hit->selection) Page().Select(dc, m_doc, *hit->selection);
    // The records are drawn again after each click, also one that selected nothing.
    DrawModeRecords(dc);
    dc.SetROP2(oldMode);
}

void CPageEditor::OnLButtonDblClk(CDC& dc, CPoint point) {
    const DrawMode oldMode = dc.SetROP2(DrawMode::copyPen);
    if (const auto hit = Page().HitTest(m_doc, point)) {
        // The click before the double click has selected what lies under the
        // point; should the selection differ all the same, it is taken and the
        // memo pane follows, so that its edits go where it shows.
        if (hit->selection && *hit->selection != Page().Selection(m_doc)) Page().Select(dc, m_doc, *hit->selection);
        // Comes after the selection, because the Edit methods take no position from the click:
        // they work on the day, row, page or slot in m_doc.view.
        OpenEntry(dc, hit->entry);
    }
    dc.SetROP2(oldMode);
    // Asked for even when the dialog was cancelled or nothing was hit.
    m_host.InvalidatePage(0);
}

// The three requests are independent, and more than one may be set. A mail row is passed on by its
// number, while a whole page is asked for with 0.
void CPageEditor::RepaintView(const page::Repaint& repaint) {
    if (repaint.mailRow) m_host.InvalidatePage(*repaint.mailRow);
    if (repaint.page) m_host.InvalidatePage(0);
    if (repaint.view) m_host.InvalidateView();
}

// --- entry dialogs ---

void CPageEditor::OpenEntry(CDC& dc, page::Entry entry) {
    switch (entry) {
    case page::Entry::none: break;
    case page::Entry::dayTitle: EditDayTitle(dc); break;
    case page::Entry::contact: EditMailEntry(dc); break;
    case page::Entry::station: EditStation(); break;
    case page::Entry::hourLine: EditHourLine(); break;
    case page::Entry::carName: EditCarName(dc); break;
    }
}

void CPageEditor::EditDayTitle(CDC& dc) {
    const auto found = render::FindDayTitle(m_doc.records, m_doc.view.calYear, m_doc.view.calMonth, m_doc.view.calDay);
    CString title = found ? m_doc.records.dayTitleList.GetAt(*found).text : CString();
    // Cancel returns before the undo step is opened, so it leaves neither a change nor a step. The
    // other Edit methods keep the same order.
    if (!m_dialogs.AskDayTitle(DayTitlePrompt(m_doc), title)) return;
    CUndoStack::Step step(m_doc.undo, "ﾀｲﾄﾙの入力", m_doc.view);
    render::DrawDayTitle(dc, m_doc, m_doc.view.calYear, m_doc.view.calMonth, m_doc.view.calDay, title);
    // A cleared title keeps its record; an empty title for a day without one
    // stores nothing.
    if (found || !title.IsEmpty()) page::CSchedulePage::StoreTitle(m_doc, found, title);
}

void CPageEditor::EditMailEntry(CDC& dc) {
    const auto found = render::FindMailEntry(m_doc.records, m_doc.view.mailRow, m_doc.view.mailPage);
    CEntryDialogs::Contact contact;
    if (found) {
        const CMail& entry = m_doc.records.mailEntryList.GetAt(*found);
        // The dialog works on copies of the texts, so the record stays as it was until StoreEntry.
        contact = {entry.name, entry.email, entry.phone, entry.other};
    }
    if (!m_dialogs.AskContact(contact)) return;
    CUndoStack::Step step(m_doc.undo, "連絡先の入力", m_doc.view);
    CMail texts;
    texts.name = contact.name;
    texts.email = contact.email;
    texts.phone = contact.phone;
    texts.other = contact.other;
    // The entry is stored first, and what StoreEntry returns is drawn. texts carries only the four
    // dialog fields; no page or row is set here.
    render::DrawMailEntry(dc, m_doc, page::CMailPage::StoreEntry(m_doc, found, texts));
}

void CPageEditor::EditStation() {
    const auto found = render::FindJikoku(m_doc.records, m_doc.view.jikokuPage);
    // For a page without a timetable the dialog starts with empty names and a weekday.
    CEntryDialogs::Station head;
    if (found) {
        const CJikoku& timetable = m_doc.records.jikokuList.GetAt(*found);
        head = {timetable.station, timetable.direction, timetable.dayType};
    }
    if (!m_dialogs.AskStation(head)) return;
    CUndoStack::Step step(m_doc.undo, "駅名の入力", m_doc.view);
    const int slot = m_doc.view.jikokuSlot;
    // Starts from an empty timetable, so the head comes wholly from the dialog, whether the record
    // is new or overwritten.
    CJikoku timetable = page::CTimetablePage::EmptyTimetable(m_doc);
    timetable.station = head.station;
    timetable.direction = head.direction;
    timetable.dayType = head.dayType;
    if (found) {
        // The overwrite takes one hour line along: the one it already has.
        timetable.lines[slot] = m_doc.records.jikokuList.GetAt(*found).lines[slot];
        m_doc.records.SetJikoku(slot, *found, timetable);
    } else {
        m_doc.records.AddJikoku(slot, timetable);
    }
}

void CPageEditor::EditHourLine() {
    const int slot = m_doc.view.jikokuSlot;
    const auto found = render::FindJikoku(m_doc.records, m_doc.view.jikokuPage);
    // Without a timetable the line starts empty, and StoreHourLine is given the empty found along
    // with the answer.
    CString line = found ? m_doc.records.jikokuList.GetAt(*found).lines[slot] : CString();
    if (!m_dialogs.AskHourLine(HourLinePrompt(slot), line)) return;
    CUndoStack::Step step(m_doc.undo, "時刻の入力", m_doc.view);
    page::CTimetablePage::StoreHourLine(m_doc, found, line);
}

void CPageEditor::EditCarName(CDC& dc) {
    const auto found = fuel::FindNenpi(m_doc.records, m_doc.view.s_nenpipage);
    // A page without a car starts with an empty name and petrol, the default fuel type of CarName.
    CEntryDialogs::CarName car;
    if (found) {
        const CNenpi& nenpi = m_doc.records.nenpiList.GetAt(*found);
        car = {nenpi.carName, nenpi.fuelType};
    }
    if (!m_dialogs.AskCarName(car)) return;
    CUndoStack::Step step(m_doc.undo, "車名の入力", m_doc.view);
    // Drawn from the dialog's answer, so it does not depend on the store that follows.
    fuel::DrawNenpiName(dc, m_doc, m_doc.view.s_nenpipage, car.name, car.fuelType);
    if (found) {
        const CNenpi& nenpi = m_doc.records.nenpiList.GetAt(*found);
        // Rewriting slot 0 with itself keeps every refuelling as it was.
        fuel::SetNenpi(m_doc.records, 0, *found, car.name, car.fuelType, fuel::EntryAt(nenpi, 0), nenpi.page,
                       nenpi.count, nenpi.comment);
    } else {
        // A new car is added together with a first refuelling; only its date is set here, to the
        // current time.
        fuel::CNenpiEntry first;
        first.date = CDateTime::GetCurrentTime();
        fuel::AddNenpi(m_doc.records, car.name, car.fuelType, first, m_doc.view.s_nenpipage, CString());
    }
}

// --- keys ---

void CPageEditor::OnKeyDown(CDC& dc, int key) {
    const DrawMode oldMode = dc.SetROP2(DrawMode::copyPen);
    if (key == page_keys::kEnter) {
        OpenEntry(dc, Page().SelectedEntry());
        // Follows Enter even when the dialog was cancelled or no entry was selected.
        m_host.InvalidatePage(0);
    } else if (const auto direction = DirectionOf(key)) {
        RepaintView(Page().Move(dc, m_doc, *direction, m_prompt));
    }
    DrawModeRecords(dc);
    dc.SetROP2(oldMode);
}

// Sets and restores the drawing mode itself, so it does not depend on the mode its caller left.
void CPageEditor::DrawModeRecords(CDC& dc) const {
    const DrawMode oldMode = dc.SetROP2(DrawMode::copyPen);
    Page().DrawRecords(dc, m_doc);
    dc.SetROP2(oldMode);
}

// --- rest days ---

void CPageEditor::OnRestDays() {
    CEntryDialogs::RestDays restDays;
    std::copy(m_doc.records.restDays.begin(), m_doc.records.restDays.end(), restDays.weekdays.begin());
    restDays.holidays = m_doc.records.holidayRest;
    if (!m_dialogs.AskRestDays(restDays)) return;
    // The dialog holds int and the records take int32_t, so the days are copied one by one; both
    // arrays have seven, Sunday first.
    std::array<int32_t, 7> weekdays{};
    std::copy(restDays.weekdays.begin(), restDays.weekdays.end(), weekdays.begin());
    // Opened before SetRestDays, so the weekdays and the holiday setting are undone together.
    CUndoStack::Step step(m_doc.undo, "休日の設定", m_doc.view);
    m_doc.records.SetRestDays(weekdays, restDays.holidays);
    // Repainted whole, so the calendar's colours change and no other page is
    // drawn over.
    m_host.InvalidateView();
}
