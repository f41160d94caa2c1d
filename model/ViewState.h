// CViewState: what the window shows of the document, for all four modes: the
// mode, the day of the calendar, the selected row, slot and page of the
// others, and the fuel graph. None of it is part of the document's file.
#pragma once

#include "model/Mode.h"
#include "platform/DateTime.h"

struct CViewState {
    CViewState() = default;
    // Today, and the calendar and the fuel graph on it.
    explicit CViewState(const CDateTime& now);

    Mode mode = Mode::schedule;
    CDateTime graphNow;
    int todayYear = 0, todayMonth = 0, todayDay = 0;
    int calYear = 0, calMonth = 0, calDay = 0;
    int viewFocused = 1;
    int mailRow = 0;
    int jikokuSlot = 1;
    int mailPage = 1;
    int jikokuPage = 1;
    int s_nenpipage = 1;
    int graphKind = 0;

    // Takes the day, the selected row and slot and the pages of place, the
    // view an edit was made in; the mode, today and the fuel graph stay.
    void ShowPlaceOf(const CViewState& place);

    // Whether the page view has the keyboard focus, so that the selection
    // shows on selection green (viewFocused is 1 then, 0 otherwise).
    bool IsViewFocused() const { return viewFocused == 1; }
};
