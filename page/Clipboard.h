// page::Clipboard: what 切り取り and コピー keep for 貼り付け, one item for each
// page that has a clipboard. It never leaves the program, and whoever edits
// the pages keeps it across mode switches, New and Open alike.
#pragma once

#include "model/Mail.h"
#include "platform/CString.h"

namespace page {

struct Clipboard {
    CString dayTitle; // the text of a day's title
    CMail contact;    // the four texts of an address-book entry; its row and page are not kept
    CString hourLine; // the departures of one hour of a timetable
};

} // namespace page
