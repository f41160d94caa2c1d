// The calendar settings as the date rules take them: which holiday rules the
// user follows, and which days the document rests on.
#pragma once

#include "calendar/DateRules.h"
#include "model/DocumentRecords.h"
#include "model/Settings.h"

// The setting shukujitsu: 1 is the rules of 2000, any other value
// the law in force.
calendar::RuleSet HolidayRulesOf(const CSettings& settings);

// The records' weekly rest days, whether its holidays are rest days (only
// the value 1 makes them so) and its holiday rules.
calendar::RestDayRules RestDayRulesOf(const CDocumentRecords& records, const CSettings& settings);
