// Parts that several pages share: the outer frame lines, the page-number
// label in the top right corner, and the fuel page's frame.
#pragma once

#include "platform/CDC.h"

class CVemoraDoc;

namespace render {

// The page's outer frame (20, 25)-(580, 365), black, one unit wide.
void DrawOuterFrame(CDC& dc);

// " page", the number and a space, white on black at (530, 10).
void DrawPageLabel(CDC& dc, int page);

// The fuel page: outer frame, head line at y = 50 and the label of s_nenpipage.
void DrawNenpiFrame(CDC& dc, const CVemoraDoc& doc);

} // namespace render
