// What a page shows, item by item, for those who do not see it: each day of
// the month, each row of the address book, each hour of a timetable, the
// totals of the fuel page, with the text a screen reader reads for it and its
// place on the page. The page view hands these to the accessibility tree.
#pragma once

#include "platform/CDC.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace page {

struct ShownItem {
    CRect rect;       // in page units
    std::string text; // UTF-8, the parts of the item separated by spaces
    // The selection the item stands for, in the numbers of Hit::selection;
    // nothing for an item that cannot be selected (a head, the totals).
    std::optional<int> selection;
};

// The parts that are not empty, separated by one space.
std::string JoinParts(std::initializer_list<std::string_view> parts);

} // namespace page
