// CPageEditor: editing on the page, as the page view's handlers do it. A
// single click selects the day, mail row or hour slot under a page point, a
// double click or Enter opens the entry dialog of the selection and stores
// what it returns, the arrow keys move the selection; the calendar commands
// choose the rest days and the date shown. Changes are drawn at once into the
// surface the view hands in, and the view is asked to repaint where a whole
// repaint is wanted. Every selection change reaches the memo pane through
// NotifyMemo.
#pragma once

#include "interaction/EntryDialogs.h"
#include "interaction/PageHost.h"
#include "model/VemoraDoc.h"
#include "platform/CDC.h"

class CPageEditor {
public:
    CPageEditor(CVemoraDoc& doc, CPageHost& host, CEntryDialogs& dialogs);

    // Pointer input at a point in page units.
    void OnLButtonDown(CDC& dc, CPoint point);
    void OnLButtonDblClk(CDC& dc, CPoint point);
    // A key pressed while the page has the focus (see PageKeys.h).
    void OnKeyDown(CDC& dc, int key);

    // Every record of the current mode: day titles, mail entries with the
    // cursor, timetable lines; nothing in the fuel mode.
    void DrawModeRecords(CDC& dc) const;

    // "休日の設定": the weekly rest days and whether holidays are rest days.
    void OnRestDays();
    // "指定日の表示": asks for a date, opening on today's, and shows it in the
    // schedule mode.
    void OnJumpDate();
    // The document's "show the calendar again" message: the selected day of
    // the shown month is marked and its memo shown.
    void OnShowCalendar(CDC& dc);

    // Mode 0..3 becomes current and is remembered for the next start.
    void SwitchMode(int mode);

private:
    void SelectDay(CDC& dc, CPoint point);
    void SelectMailRow(CDC& dc, CPoint point);
    void SelectJikokuSlot(CDC& dc, CPoint point);
    void MoveDay(CDC& dc, int step);
    void MoveMailRow(CDC& dc, int step);
    void MoveJikokuSlot(CDC& dc, int key);
    void ShowJikokuSlot(CDC& dc, int slot);

    void EditDayTitle(CDC& dc);
    void EditMailEntry(CDC& dc);
    void EditStation();
    void EditHourLine();
    void EditCarName(CDC& dc);

    CVemoraDoc& m_doc;
    CPageHost& m_host;
    CEntryDialogs& m_dialogs;
};

// The selected day as the day-title dialog names it: "2000年5月15日".
CString SelectedDateText(const CVemoraDoc& doc);
