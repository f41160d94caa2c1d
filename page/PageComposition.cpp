/*
 * Draws the current mode's page in copy mode, restoring the previous drawing mode, and maps
 * repaint rows to rectangles.
 */
#include "page/PageComposition.h"

#include "page/ModePage.h"
#include "render/MailPage.h"

namespace page {

CRect PageRepaintRect(int row) { return row == 0 ? kFocusRepaintRect : render::MailRowRect(row); }

void DrawPage(CDC& dc, const CVemoraDoc& doc) {
    const DrawMode oldMode = dc.SetROP2(DrawMode::copyPen);
    PageFor(doc.view.mode).Draw(dc, doc);
    dc.SetROP2(oldMode);
}

} // namespace page
