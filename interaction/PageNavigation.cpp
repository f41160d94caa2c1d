// Moving between pages and modes: the page step, the mode switch, the date
// dialog and the jumps to the first and last day with a title.
#include "interaction/PageEditor.h"

#include "calendar/DateRules.h"

#include "model/SettingsStore.h"

#include <tuple>

void CPageEditor::SwitchMode(Mode mode) {
    m_doc.view.mode = mode;
    m_profile.WriteProfileInt(profile_names::kSettings, profile_names::kJoutai, ModeNumber(mode));
    m_host.ShowNenpiPanes(mode == Mode::fuel);
    m_host.InvalidateView();
    m_doc.NotifyMemo(mode);
}

void CPageEditor::TurnPage(CDC& dc, PageStep step) {
    const DrawMode oldMode = dc.SetROP2(DrawMode::copyPen);
    RepaintView(Page().Turn(dc, m_doc, step, m_prompt));
    DrawModeRecords(dc);
    dc.SetROP2(oldMode);
}

void CPageEditor::OnJumpDate() {
    const CDateTime now = CDateTime::GetCurrentTime();
    CEntryDialogs::Date date{now.GetYear(), now.GetMonth(), now.GetDay()};
    if (!m_dialogs.AskDate(date)) return;
    m_doc.view.calYear = date.year;
    m_doc.view.calMonth = date.month;
    m_doc.view.calDay = date.day;
    // The date is shown on the schedule, with the memo of that day in the
    // memo pane, whichever mode was current.
    if (m_doc.view.mode != Mode::schedule) SwitchMode(Mode::schedule);
    ShowCalendar();
}

void CPageEditor::OnFirstDayTitle() { ShowDayTitleDate(false); }
void CPageEditor::OnLastDayTitle() { ShowDayTitleDate(true); }

void CPageEditor::ShowDayTitleDate(bool latest) {
    // Dates compare as dates, whatever their year; on equal dates the first
    // record in list order wins. A title that was cleared still counts.
    const CText* chosen = nullptr;
    auto dateOf = [](const CText& t) { return std::tuple(t.key1, t.key2, t.key3); };
    for (const CText& title : m_doc.records.dayTitleList) {
        if (!chosen || (latest ? dateOf(title) > dateOf(*chosen) : dateOf(title) < dateOf(*chosen))) chosen = &title;
    }
    if (!chosen) {
        m_prompt.MessageBox("探したいけどデータがないっすよ。", CPrompt::ok);
        return;
    }
    m_doc.view.calYear = chosen->key1;
    m_doc.view.calMonth = chosen->key2;
    m_doc.view.calDay = chosen->key3;
    // The title keeps its date; the page shows the nearest one the calendar has.
    calendar::ClampToCalendar(m_doc.view.calYear, m_doc.view.calMonth, m_doc.view.calDay);
    if (m_doc.view.mode != Mode::schedule) SwitchMode(Mode::schedule);
    ShowCalendar();
}

void CPageEditor::ShowCalendar() {
    m_doc.NotifyMemo(Mode::schedule);
    m_host.InvalidateView();
}
