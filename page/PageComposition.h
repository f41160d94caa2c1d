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

// What a page repaint of CPageHost::InvalidatePage covers: row 0 the head
// band and the grid, rows 1..11 the strip of that mail row.
CRect PageRepaintRect(int row);

// The page of doc.view.mode (see PageFor), drawn in copy mode.
void DrawPage(CDC& dc, const CVemoraDoc& doc);

} // namespace page
