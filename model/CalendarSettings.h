// The document's calendar settings as the date rules take them: which holiday
// rules it follows, and which days it rests on.
#pragma once

#include "calendar/DateRules.h"

class CVemoraDoc;

// The document's setting shukujitsu: 1 is the rules of 2000, any other value
// the law in force.
calendar::RuleSet HolidayRulesOf(const CVemoraDoc& doc);

// The document's weekly rest days, whether its holidays are rest days (only
// the value 1 makes them so) and its holiday rules.
calendar::RestDayRules RestDayRulesOf(const CVemoraDoc& doc);
