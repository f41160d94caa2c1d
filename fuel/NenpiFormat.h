// The number texts of the fuel log. Rows of the list pane are found again by
// these texts, byte for byte, so every form here is fixed.
#pragma once

#include "platform/CString.h"

namespace fuel {

// "%d".
CString FormatInt(int n);
// "%4.1f": at least four characters, one decimal, rounded (9.5 gives " 9.5").
CString FormatLitres(float litres);
// n with "," between groups of three digits, right-aligned in width
// characters; a longer text loses its leftmost characters. The minus sign
// counts as one more digit of the grouping.
CString FormatGrouped(int width, int n);
// The leading decimal integer of text: blanks skipped, an optional sign, then
// digits up to the first character that is no digit ("25.5" gives 25). A
// value beyond the range of int is held at its limit.
int ParseInt(const CString& text);

} // namespace fuel
