// CPageEditor: editing on the page, as the page view's handlers do it. A
// single click selects the day, mail row or hour slot under a page point, a
// double click or Enter opens the entry dialog of the selection and stores
// what it returns, the arrow keys move the selection; the calendar commands
// choose the rest days and the date shown; pages are turned, and the Edit
// commands cut, copy, paste and delete the selected item through the
// clipboard the editor keeps. What differs by mode is the current mode's page
// (page::CModePage); the editor adds the entry dialogs, the prompt that its
// pages ask through, the profile that remembers the mode, and the view. Changes
// are drawn at once into the surface the view hands in, and the view is asked
// to repaint where a whole repaint is wanted. Every selection change reaches
// the memo pane through NotifyMemo.
#pragma once

#include "interaction/EntryDialogs.h"
#include "interaction/PageHost.h"
#include "model/VemoraDoc.h"
#include "page/Clipboard.h"
#include "page/ModePage.h"
#include "platform/CDC.h"
#include "platform/Profile.h"
#include "platform/Prompt.h"

#include <optional>

class CPageEditor {
public:
    CPageEditor(CVemoraDoc& doc, CPrompt& prompt, CProfileStore& profile, CPageHost& host, CEntryDialogs& dialogs);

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
    // "先頭のﾃﾞｰﾀへ" and "末尾のﾃﾞｰﾀへ": the earliest or latest day with a
    // title is selected and shown on the schedule.
    void OnFirstDayTitle();
    void OnLastDayTitle();

    // The mode becomes current and is remembered for the next start.
    void SwitchMode(Mode mode);
    // The next month or page, the one before, or today's month and page 1.
    using PageStep = page::PageStep;
    using enum page::PageStep;
    void TurnPage(CDC& dc, PageStep step);

    // The Edit commands on the selected day title, mail entry or hour line;
    // they draw nothing themselves and have the page repainted.
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();
    void OnEditDelete();
    // Whether the clipboard holds something the current mode can paste.
    bool CanPaste() const;
    // "元に戻す" and "やり直し": the last step on the records taken back or
    // made again, shown where it was made (its mode, day, page and row made
    // current) and drawn at once.
    void OnEditUndo();
    void OnEditRedo();
    // What cut and copy have kept; it outlives mode switches, New and Open.
    const page::Clipboard& clipboard() const { return m_clipboard; }

private:
    const page::CModePage& Page() const { return page::PageFor(m_doc.view.mode); }
    // The entry dialog of an item of the page, and what it returns stored.
    void OpenEntry(CDC& dc, page::Entry entry);
    // The view repaints what a change on the page asks for.
    void RepaintView(const page::Repaint& repaint);

    void EditDayTitle(CDC& dc);
    void EditMailEntry(CDC& dc);
    void EditStation();
    void EditHourLine();
    void EditCarName(CDC& dc);

    void ShowDayTitleDate(bool latest);
    // The schedule shown again after a jump to a date: its memo, and the
    // whole view repainted, which marks the day.
    void ShowCalendar();

    CVemoraDoc& m_doc;
    CPrompt& m_prompt;
    CProfileStore& m_profile;
    CPageHost& m_host;
    CEntryDialogs& m_dialogs;
    page::Clipboard m_clipboard;
};

// The selected day as the day-title dialog names it: "2000年5月15日".
CString SelectedDateText(const CVemoraDoc& doc);
