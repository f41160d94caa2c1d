// The page of the current mode, composed from the document on every paint.
// The page view, the printer and image export all draw through DrawPage; only
// the scaling of the surface differs.
#pragma once

#include "platform/CDC.h"

class CVemoraDoc;

namespace page {

// The page in logical units (one unit is one pixel at scale 1).
inline constexpr CSize kPageSize{590, 370};

// What a change of focus repaints: the selection fills lie inside it.
inline constexpr CRect kFocusRepaintRect{20, 25, 580, 345};

// The page of doc.mode: the head band and body fills, then the mode's page
// (0 schedule, 1 mail/phone, 2 timetable, 3 fuel). Any other mode draws nothing.
void DrawPage(CDC& dc, const CVemoraDoc& doc);

} // namespace page
