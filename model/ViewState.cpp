#include "model/ViewState.h"

CViewState::CViewState(const CDateTime& now)
    : graphNow(now), todayYear(now.GetYear()), todayMonth(now.GetMonth()), todayDay(now.GetDay()), calYear(todayYear),
      calMonth(todayMonth), calDay(todayDay) {}
