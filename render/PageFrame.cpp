/*
 * Draws the frame lines and page-number label common to several pages, and combines them with a
 * head line for the fuel page.
 */
#include "render/PageFrame.h"

#include "model/VemoraDoc.h"
#include "render/Primitives.h"

#include <string>

namespace render {

void DrawOuterFrame(CDC& dc) {
    DrawLine(dc, 20, 25, 580, 25, kBlack, 1);
    DrawLine(dc, 580, 25, 580, 365, kBlack, 1);
    DrawLine(dc, 20, 25, 20, 365, kBlack, 1);
    DrawLine(dc, 20, 365, 580, 365, kBlack, 1);
}

void DrawPageLabel(CDC& dc, int page) {
    // The spaces at both ends widen the black box behind the number.
    const CString label(" page" + std::to_string(page) + " ");
    DrawText12(dc, 530, 10, label, kWhite, kBlack);
}

void DrawNenpiFrame(CDC& dc, const CVemoraDoc& doc) {
    DrawOuterFrame(dc);
    DrawLine(dc, 20, 50, 580, 50, kBlack, 1);
    DrawPageLabel(dc, doc.view.s_nenpipage);
}

} // namespace render
