#include "interaction/PageEditor.h"

#include "calendar/DateRules.h"
#include "fuel/NenpiGraph.h"
#include "fuel/NenpiLog.h"
#include "interaction/PageKeys.h"
#include "model/SettingsStore.h"
#include "render/CalendarPage.h"
#include "render/JikokuPage.h"
#include "render/MailPage.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kLastMailRow = render::kMailRows - 1;
constexpr int kLastPage = 49;
constexpr int kLastLeftSlot = 10;
constexpr int kColumnSlots = 11;

CString Decimal(int n) { return CString(std::to_string(n)); }

CString HourLinePrompt(int slot) {
    static const CString suffix = SystemText("時の時刻を入力してね。");
    return Decimal(slot + 5) + suffix;
}

CString DayTitlePrompt(const CVemoraDoc& doc) {
    static const CString suffix = SystemText("のﾀｲﾄﾙが、24文字以内で入力できるよーん。");
    return SelectedDateText(doc) + suffix;
}

// A timetable with nothing but the fields the dialogs give: the caller fills
// those, every other hour line and the trailing text stay empty.
CJikoku EmptyTimetable(int page) {
    CJikoku timetable;
    timetable.page = page;
    return timetable;
}

} // namespace

CString SelectedDateText(const CVemoraDoc& doc) {
    static const CString year = SystemText("年"), month = SystemText("月"), day = SystemText("日");
    return Decimal(doc.calYear) + year + Decimal(doc.calMonth) + month + Decimal(doc.calDay) + day;
}

CPageEditor::CPageEditor(CVemoraDoc& doc, CPageHost& host, CEntryDialogs& dialogs)
    : m_doc(doc), m_host(host), m_dialogs(dialogs) {}

// --- pointer ---

void CPageEditor::OnLButtonDown(CDC& dc, CPoint point) {
    const DrawMode oldMode = dc.SetROP2(DrawMode::copyPen);
    m_host.TakeFocus();
    switch (m_doc.mode) {
    case 0: SelectDay(dc, point); break;
    case 1: SelectMailRow(dc, point); break;
    case 2: SelectJikokuSlot(dc, point); break;
    default: break; // nothing on the fuel page is selected by the pointer
    }
    DrawModeRecords(dc);
    dc.SetROP2(oldMode);
}

void CPageEditor::SelectDay(CDC& dc, CPoint point) {
    const auto hit = render::HitTestCalendar(point.x, point.y, m_doc.calYear, m_doc.calMonth);
    if (!hit) return;
    render::UnmarkDayCell(dc, m_doc.calYear, m_doc.calMonth, m_doc.calDay);
    m_doc.calDay = hit->day;
    if (m_doc.viewFocused == 1) render::MarkDayCell(dc, m_doc.calYear, m_doc.calMonth, m_doc.calDay);
    render::DrawCalendarPage(dc, m_doc, m_doc.calYear, m_doc.calMonth, m_doc.calDay);
    m_doc.NotifyMemo(0);
}

void CPageEditor::SelectMailRow(CDC& dc, CPoint point) {
    const auto hit = render::HitTestMail(point.x, point.y);
    if (!hit) return;
    render::UnmarkMailRow(dc, m_doc.mailRow);
    m_doc.mailRow = hit->row;
    if (m_doc.viewFocused == 1) render::MarkMailRow(dc, m_doc.mailRow);
    render::DrawMailPage(dc, m_doc);
    m_doc.NotifyMemo(1);
}

void CPageEditor::SelectJikokuSlot(CDC& dc, CPoint point) {
    if (const auto hit = render::HitTestJikoku(point.x, point.y)) ShowJikokuSlot(dc, hit->slot);
}

void CPageEditor::ShowJikokuSlot(CDC& dc, int slot) {
    render::UnmarkJikokuSlot(dc, m_doc.jikokuSlot);
    m_doc.jikokuSlot = slot;
    if (m_doc.viewFocused == 1) render::MarkJikokuSlot(dc, m_doc.jikokuSlot);
    render::DrawJikokuPage(dc, m_doc);
    m_doc.NotifyMemo(2);
}

void CPageEditor::OnLButtonDblClk(CDC& dc, CPoint point) {
    const DrawMode oldMode = dc.SetROP2(DrawMode::copyPen);
    // The click before the double click has selected what lies under the
    // point; should the selection differ all the same, it is taken and the
    // memo pane follows, so that its edits go where it shows.
    switch (m_doc.mode) {
    case 0:
        if (const auto hit = render::HitTestCalendar(point.x, point.y, m_doc.calYear, m_doc.calMonth)) {
            if (hit->day != m_doc.calDay) SelectDay(dc, point);
            EditDayTitle(dc);
        }
        break;
    case 1:
        if (const auto hit = render::HitTestMail(point.x, point.y)) {
            if (hit->row != m_doc.mailRow) SelectMailRow(dc, point);
            EditMailEntry(dc);
        }
        break;
    case 2:
        if (render::HitTestPageHead(point.x, point.y)) {
            EditStation();
        } else if (const auto hit = render::HitTestJikoku(point.x, point.y)) {
            if (hit->slot != m_doc.jikokuSlot) ShowJikokuSlot(dc, hit->slot);
            EditHourLine();
        }
        break;
    case 3:
        if (render::HitTestPageHead(point.x, point.y)) EditCarName(dc);
        break;
    default: break;
    }
    dc.SetROP2(oldMode);
    m_host.InvalidatePage(0);
}

// --- entry dialogs ---

void CPageEditor::EditDayTitle(CDC& dc) {
    const auto found = render::FindDayTitle(m_doc, m_doc.calYear, m_doc.calMonth, m_doc.calDay);
    CString title = found ? m_doc.dayTitleList.GetAt(*found).text : CString();
    if (!m_dialogs.AskDayTitle(DayTitlePrompt(m_doc), title)) return;
    render::DrawDayTitle(dc, m_doc, m_doc.calYear, m_doc.calMonth, m_doc.calDay, title);
    // A cleared title keeps its record; an empty title for a day without one
    // stores nothing.
    if (found || !title.IsEmpty()) StoreDayTitle(found, title);
}

void CPageEditor::StoreDayTitle(std::optional<CTextList::POSITION> found, const CString& title) {
    CText& pending = m_doc.pendingDayTitle;
    pending = CText();
    pending.key1 = m_doc.calYear;
    pending.key2 = m_doc.calMonth;
    pending.key3 = m_doc.calDay;
    pending.text = title;
    if (found)
        m_doc.SetDayTitle(*found);
    else
        m_doc.AddDayTitle();
}

void CPageEditor::EditMailEntry(CDC& dc) {
    const auto found = render::FindMailEntry(m_doc, m_doc.mailRow, m_doc.mailPage);
    CEntryDialogs::Contact contact;
    if (found) {
        const CMail& entry = m_doc.mailEntryList.GetAt(*found);
        contact = {entry.name, entry.email, entry.phone, entry.other};
    }
    if (!m_dialogs.AskContact(contact)) return;
    StoreMailEntry(found, contact);
    render::DrawMailEntry(dc, m_doc, m_doc.pendingMail);
}

void CPageEditor::StoreMailEntry(std::optional<CMailList::POSITION> found, const CEntryDialogs::Contact& contact) {
    CMail& pending = m_doc.pendingMail;
    pending = CMail();
    pending.row = m_doc.mailRow;
    pending.page = m_doc.mailPage;
    pending.name = contact.name;
    pending.email = contact.email;
    pending.phone = contact.phone;
    pending.other = contact.other;
    if (found)
        m_doc.SetMailEntry(*found);
    else
        m_doc.AddMailEntry();
}

void CPageEditor::EditStation() {
    const auto found = render::FindJikoku(m_doc, m_doc.jikokuPage);
    CEntryDialogs::Station head;
    if (found) {
        const CJikoku& timetable = m_doc.jikokuList.GetAt(*found);
        head = {timetable.station, timetable.direction, timetable.dayType};
    }
    if (!m_dialogs.AskStation(head)) return;
    const int slot = m_doc.jikokuSlot;
    CJikoku& pending = m_doc.pendingJikoku;
    pending = EmptyTimetable(m_doc.jikokuPage);
    pending.station = head.station;
    pending.direction = head.direction;
    pending.dayType = head.dayType;
    if (found) {
        // The overwrite takes one hour line along: the one it already has.
        pending.lines[slot] = m_doc.jikokuList.GetAt(*found).lines[slot];
        m_doc.SetJikoku(slot, *found);
    } else {
        m_doc.AddJikoku(slot);
    }
}

void CPageEditor::EditHourLine() {
    const int slot = m_doc.jikokuSlot;
    const auto found = render::FindJikoku(m_doc, m_doc.jikokuPage);
    CString line = found ? m_doc.jikokuList.GetAt(*found).lines[slot] : CString();
    if (m_dialogs.AskHourLine(HourLinePrompt(slot), line)) StoreHourLine(found, line);
}

void CPageEditor::StoreHourLine(std::optional<CJikokuList::POSITION> found, const CString& line) {
    const int slot = m_doc.jikokuSlot;
    CJikoku& pending = m_doc.pendingJikoku;
    pending = EmptyTimetable(m_doc.jikokuPage);
    if (found) {
        const CJikoku& timetable = m_doc.jikokuList.GetAt(*found);
        pending.station = timetable.station;
        pending.direction = timetable.direction;
        pending.dayType = timetable.dayType;
    }
    pending.lines[slot] = line;
    if (found)
        m_doc.SetJikoku(slot, *found);
    else
        m_doc.AddJikoku(slot);
}

void CPageEditor::EditCarName(CDC& dc) {
    const auto found = fuel::FindNenpi(m_doc, m_doc.s_nenpipage);
    CEntryDialogs::CarName car;
    if (found) {
        const CNenpi& nenpi = m_doc.nenpiList.GetAt(*found);
        car = {nenpi.carName, nenpi.fuelType};
    }
    if (!m_dialogs.AskCarName(car)) return;
    fuel::DrawNenpiName(dc, m_doc, m_doc.s_nenpipage, car.name, car.fuelType);
    if (found) {
        const CNenpi& nenpi = m_doc.nenpiList.GetAt(*found);
        // Rewriting slot 0 with itself keeps every refuelling as it was.
        fuel::SetNenpi(m_doc, 0, *found, car.name, car.fuelType, fuel::EntryAt(nenpi, 0), nenpi.page, nenpi.count,
                       nenpi.comment);
    } else {
        fuel::CNenpiEntry first;
        first.date = CDateTime::GetCurrentTime();
        fuel::AddNenpi(m_doc, car.name, car.fuelType, first, m_doc.s_nenpipage, CString());
    }
}

// --- keys ---

void CPageEditor::OnKeyDown(CDC& dc, int key) {
    using namespace page_keys;
    const DrawMode oldMode = dc.SetROP2(DrawMode::copyPen);
    if (key == kEnter) {
        switch (m_doc.mode) {
        case 0: EditDayTitle(dc); break;
        case 1: EditMailEntry(dc); break;
        case 2: EditHourLine(); break;
        default: break;
        }
        m_host.InvalidatePage(0);
    } else if (m_doc.mode == 0) {
        const int step = key == kLeft ? -1 : key == kUp ? -7 : key == kRight ? 1 : key == kDown ? 7 : 0;
        if (step != 0) MoveDay(dc, step);
    } else if (m_doc.mode == 1) {
        if (key == kUp) MoveMailRow(dc, -1);
        if (key == kDown) MoveMailRow(dc, 1);
    } else if (m_doc.mode == 2) {
        MoveJikokuSlot(dc, key);
    }
    DrawModeRecords(dc);
    dc.SetROP2(oldMode);
}

void CPageEditor::MoveDay(CDC& dc, int step) {
    int year = 0, month = 0, day = 0;
    calendar::AddDays(m_doc.calYear, m_doc.calMonth, m_doc.calDay, step, year, month, day);
    render::UnmarkDayCell(dc, m_doc.calYear, m_doc.calMonth, m_doc.calDay);
    if (year != m_doc.calYear || month != m_doc.calMonth) m_host.InvalidatePage(0);
    m_doc.calYear = year;
    m_doc.calMonth = month;
    m_doc.calDay = day;
    if (m_doc.viewFocused == 1) render::MarkDayCell(dc, year, month, day);
    render::DrawCalendarPage(dc, m_doc, year, month, day);
    m_doc.NotifyMemo(0);
}

void CPageEditor::MoveMailRow(CDC& dc, int step) {
    const int row = m_doc.mailRow + step;
    if (row >= 0 && row <= kLastMailRow) {
        render::UnmarkMailRow(dc, m_doc.mailRow);
        m_doc.mailRow = row;
        if (m_doc.viewFocused == 1) render::MarkMailRow(dc, row);
        render::DrawMailPage(dc, m_doc);
        m_doc.NotifyMemo(1);
        return;
    }
    const int page = m_doc.mailPage + step;
    if (page < 1 || page > kLastPage) {
        const char* text = step < 0 ? "最初のデータです。" : "最後のデータです。";
        m_doc.prompt().MessageBox(text, CPrompt::ok);
        return;
    }
    m_doc.mailPage = page;
    m_doc.mailRow = step < 0 ? kLastMailRow : 0;
    m_host.InvalidateView();
    m_doc.NotifyMemo(1);
}

void CPageEditor::MoveJikokuSlot(CDC& dc, int key) {
    using namespace page_keys;
    const int slot = m_doc.jikokuSlot;
    const bool left = slot <= kLastLeftSlot;
    int next = slot;
    if (key == kLeft && !left) next = slot - kColumnSlots;
    if (key == kRight && left) next = slot + kColumnSlots;
    if (key == kUp && slot >= 1) next = slot - 1;
    if (key == kDown && slot < render::kJikokuSlots - 1) next = slot + 1;
    if (next != slot) ShowJikokuSlot(dc, next);
}

void CPageEditor::DrawModeRecords(CDC& dc) const {
    const DrawMode oldMode = dc.SetROP2(DrawMode::copyPen);
    switch (m_doc.mode) {
    // The records of the page shown, in list order, as the page draws them.
    case 0:
        m_doc.dayTitleList.ForEachOfMonth(m_doc.calYear, m_doc.calMonth, [&](const CText& title) {
            render::DrawDayTitle(dc, m_doc, title.key1, title.key2, title.key3, title.text);
        });
        break;
    case 1:
        m_doc.mailEntryList.ForEachOnPage(m_doc.mailPage,
                                          [&](const CMail& entry) { render::DrawMailEntry(dc, m_doc, entry); });
        render::DrawMailCursor(dc, m_doc);
        break;
    case 2:
        m_doc.jikokuList.ForEachOnPage(m_doc.jikokuPage, [&](const CJikoku& timetable) {
            for (int slot = 0; slot < CJikoku::kLines; ++slot) render::DrawJikokuLine(dc, m_doc, slot, timetable);
        });
        break;
    default: break;
    }
    dc.SetROP2(oldMode);
}

// --- rest days ---

void CPageEditor::OnRestDays() {
    CEntryDialogs::RestDays restDays;
    std::copy(m_doc.restDays.begin(), m_doc.restDays.end(), restDays.weekdays.begin());
    restDays.holidays = m_doc.holidayRest;
    if (!m_dialogs.AskRestDays(restDays)) return;
    std::copy(restDays.weekdays.begin(), restDays.weekdays.end(), m_doc.restDays.begin());
    m_doc.holidayRest = restDays.holidays;
    m_doc.SetModifiedFlag();
    // Repainted whole, so the calendar's colours change and no other page is
    // drawn over.
    m_host.InvalidateView();
}
