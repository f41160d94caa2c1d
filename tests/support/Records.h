// Records added to a document by value, one call per record, for tests that
// build a document by hand. Texts come in UTF-8 as the tests write them and
// are converted as the program converts its own fixed texts; AddText also
// takes CP932 bytes already made, for texts no UTF-8 spells.
#pragma once

#include "fuel/NenpiLog.h"
#include "model/VemoraDoc.h"
#include "platform/CString.h"

#include <initializer_list>
#include <string_view>

namespace test_support {

CText& AddText(CTextList& list, int key1, int key2, int key3, const CString& text);
CText& AddText(CTextList& list, int key1, int key2, int key3, std::string_view utf8);
// A text with these keys, in no list yet: what a record operation takes.
CText Keyed(int key1, int key2, int key3, std::string_view utf8);

// The title and the memo of a day.
CText& AddDayTitle(CVemoraDoc& doc, int year, int month, int day, std::string_view utf8);
CText& AddDayMemo(CVemoraDoc& doc, int year, int month, int day, std::string_view utf8);

// An address-book entry at row of page.
CMail& AddMail(CVemoraDoc& doc, int row, int page, std::string_view name, std::string_view email = {},
               std::string_view phone = {}, std::string_view other = {});

// A timetable of page without departures (dayType 0: weekdays).
CJikoku& AddTimetable(CVemoraDoc& doc, int page, std::string_view station, std::string_view direction = {},
                      int dayType = 0);

// A car without a name on page, with these refuellings in its first slots.
CNenpi& AddCar(CVemoraDoc& doc, int page, std::initializer_list<fuel::CNenpiEntry> refuellings = {});
// The refuelling in the car's first unused slot, counted.
void AddRefuelling(CNenpi& car, const fuel::CNenpiEntry& refuelling);

} // namespace test_support
