/*
 * Starts the view on a given day and moves it to the place of an edit.
 */
#include "model/ViewState.h"

// The cal fields copy the today fields, which must stay declared before them: members are
// initialised in declaration order.
CViewState::CViewState(const CDateTime& now)
    : graphNow(now), todayYear(now.GetYear()), todayMonth(now.GetMonth()), todayDay(now.GetDay()), calYear(todayYear),
      calMonth(todayMonth), calDay(todayDay) {}

void CViewState::ShowPlaceOf(const CViewState& place) {
    calYear = place.calYear;
    calMonth = place.calMonth;
    calDay = place.calDay;
    mailRow = place.mailRow;
    jikokuSlot = place.jikokuSlot;
    mailPage = place.mailPage;
    jikokuPage = place.jikokuPage;
    s_nenpipage = place.s_nenpipage;
}
