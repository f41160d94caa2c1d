// Moving between pages and modes: the page step, the mode switch, the date
// dialog and the jumps to the first and last day with a title.
#include "interaction/PageEditor.h"

#include "model/SettingsStore.h"
#include "render/CalendarPage.h"
#include "render/PageFrame.h"

#include <algorithm>
#include <tuple>

namespace {

constexpr int kLastPage = 49;
// January of year 1 and December of year 9999, counted in months.
constexpr int kFirstMonth = 1 * 12;
constexpr int kLastMonth = 9999 * 12 + 11;

// The page field of modes 1..3.
int& PageOf(CVemoraDoc& doc) { return doc.mode == 1 ? doc.mailPage : doc.mode == 2 ? doc.jikokuPage : doc.s_nenpipage; }

} // namespace

void CPageEditor::SwitchMode(int mode) {
    m_doc.mode = mode;
    m_doc.profile().WriteProfileInt(profile_names::kSettings, profile_names::kJoutai, mode);
    m_host.ShowNenpiPanes(mode == 3);
    m_host.InvalidateView();
    m_doc.NotifyMemo(mode);
}

void CPageEditor::TurnPage(CDC& dc, PageStep step) {
    const DrawMode oldMode = dc.SetROP2(DrawMode::copyPen);
    if (m_doc.mode == 0)
        TurnMonth(dc, step);
    else if (m_doc.mode >= 1 && m_doc.mode <= 3)
        TurnNumberedPage(dc, step);
    DrawModeRecords(dc);
    dc.SetROP2(oldMode);
}

void CPageEditor::TurnMonth(CDC& dc, PageStep step) {
    render::ClearCalendarPage(dc);
    render::UnmarkDayCell(dc, m_doc.calYear, m_doc.calMonth, m_doc.calDay);
    if (step == home) {
        m_doc.calYear = m_doc.todayYear;
        m_doc.calMonth = m_doc.todayMonth;
        m_doc.calDay = m_doc.todayDay;
    } else {
        // The day stays as it was, also where the new month is shorter; the
        // months stop where the calendar's years do.
        const int month =
            std::clamp(m_doc.calYear * 12 + (m_doc.calMonth - 1) + (step == forward ? 1 : -1), kFirstMonth, kLastMonth);
        m_doc.calYear = month / 12;
        m_doc.calMonth = month % 12 + 1;
    }
    if (m_doc.viewFocused == 1) render::MarkDayCell(dc, m_doc.calYear, m_doc.calMonth, m_doc.calDay);
    render::DrawCalendarPage(dc, m_doc, m_doc.calYear, m_doc.calMonth, m_doc.calDay);
    m_doc.NotifyMemo(0);
}

void CPageEditor::TurnNumberedPage(CDC& dc, PageStep step) {
    int& page = PageOf(m_doc);
    if (step == forward && page >= kLastPage)
        m_doc.prompt().MessageBox("これ以上のデータは作成できません。", CPrompt::ok);
    else if (step == back && page < 2)
        m_doc.prompt().MessageBox("最初のページです。", CPrompt::ok);
    else
        page = step == forward ? page + 1 : step == back ? page - 1 : 1;
    m_doc.NotifyMemo(m_doc.mode);
    // The label lies above the part of the page that a page repaint covers.
    render::DrawPageLabel(dc, page);
    if (m_doc.mode == 3) m_doc.RefreshNenpiLists();
    m_host.InvalidatePage(0);
}

void CPageEditor::OnJumpDate() {
    const CDateTime now = CDateTime::GetCurrentTime();
    CEntryDialogs::Date date{now.GetYear(), now.GetMonth(), now.GetDay()};
    if (!m_dialogs.AskDate(date)) return;
    m_doc.calYear = date.year;
    m_doc.calMonth = date.month;
    m_doc.calDay = date.day;
    // The date is shown on the schedule, with the memo of that day in the
    // memo pane, whichever mode was current.
    if (m_doc.mode != 0) SwitchMode(0);
    m_doc.SendToViews(WM_DOC_SHOWCALENDAR, 0);
}

void CPageEditor::OnFirstDayTitle() { ShowDayTitleDate(false); }
void CPageEditor::OnLastDayTitle() { ShowDayTitleDate(true); }

void CPageEditor::ShowDayTitleDate(bool latest) {
    // Dates compare as dates, whatever their year; on equal dates the first
    // record in list order wins. A title that was cleared still counts.
    const CText* chosen = nullptr;
    auto dateOf = [](const CText& t) { return std::tuple(t.key1, t.key2, t.key3); };
    for (const CText& title : m_doc.dayTitleList) {
        if (!chosen || (latest ? dateOf(title) > dateOf(*chosen) : dateOf(title) < dateOf(*chosen))) chosen = &title;
    }
    if (!chosen) {
        m_doc.prompt().MessageBox("探したいけどデータがないっすよ。", CPrompt::ok);
        return;
    }
    m_doc.calYear = chosen->key1;
    m_doc.calMonth = chosen->key2;
    m_doc.calDay = chosen->key3;
    if (m_doc.mode != 0) SwitchMode(0);
    m_doc.SendToViews(WM_DOC_SHOWCALENDAR, 0);
}

void CPageEditor::OnShowCalendar(CDC& dc) {
    if (m_doc.mode == 0) {
        const DrawMode oldMode = dc.SetROP2(DrawMode::copyPen);
        if (m_doc.viewFocused == 1) render::MarkDayCell(dc, m_doc.calYear, m_doc.calMonth, m_doc.calDay);
        render::DrawCalendarPage(dc, m_doc, m_doc.calYear, m_doc.calMonth, m_doc.calDay);
        dc.SetROP2(oldMode);
    }
    m_doc.NotifyMemo(0);
    m_host.InvalidateView();
}
