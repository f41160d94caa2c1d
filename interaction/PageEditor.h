// CPageEditor: editing on the page, as the page view's handlers do it. A
// single click selects the day, mail row or hour slot under a page point, a
// double click or Enter opens the entry dialog of the selection and stores
// what it returns, the arrow keys move the selection; the calendar commands
// choose the rest days and the date shown; pages are turned, and the Edit
// commands cut, copy, paste and delete the selected item through the
// document's own clipboards. Changes are drawn at once into the surface the
// view hands in, and the view is asked to repaint where a whole repaint is
// wanted. Every selection change reaches the memo pane through NotifyMemo.
#pragma once

#include "interaction/EntryDialogs.h"
#include "interaction/PageHost.h"
#include "model/VemoraDoc.h"
#include "platform/CDC.h"

#include <optional>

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
    // "先頭のﾃﾞｰﾀへ" and "末尾のﾃﾞｰﾀへ": the earliest or latest day with a
    // title is selected and shown on the schedule.
    void OnFirstDayTitle();
    void OnLastDayTitle();

    // Mode 0..3 becomes current and is remembered for the next start.
    void SwitchMode(int mode);
    // The next month or page, the one before, or today's month and page 1.
    enum PageStep { forward = 0, back = 1, home = 2 };
    void TurnPage(CDC& dc, PageStep step);

    // The Edit commands on the selected day title, mail entry or hour line;
    // they draw nothing themselves and have the page repainted.
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();
    void OnEditDelete();
    // Whether the clipboard of the current mode holds something to paste.
    bool CanPaste() const;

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

    void TurnMonth(CDC& dc, PageStep step);
    void TurnNumberedPage(CDC& dc, PageStep step);
    void ShowDayTitleDate(bool latest);

    // What OK of an entry dialog and a paste store for the selection: the
    // found record overwritten, or a new one added.
    void StoreDayTitle(std::optional<CTextList::POSITION> found, const CString& title);
    void StoreMailEntry(std::optional<CMailList::POSITION> found, const CEntryDialogs::Contact& contact);
    void StoreHourLine(std::optional<CJikokuList::POSITION> found, const CString& line);

    // The selected item into the clipboard of its mode, when there is one.
    void CopySelected();
    // The selected item removed: the part of the page to repaint (0 the page,
    // 1..11 a mail row), nothing when there was no item.
    std::optional<int> RemoveSelected();
    // The question before a paste over an existing item; true to go on.
    bool MayOverwrite() const;

    CVemoraDoc& m_doc;
    CPageHost& m_host;
    CEntryDialogs& m_dialogs;
};

// The selected day as the day-title dialog names it: "2000年5月15日".
CString SelectedDateText(const CVemoraDoc& doc);
