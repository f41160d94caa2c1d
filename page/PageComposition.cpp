#include "page/PageComposition.h"

#include "fuel/NenpiGraph.h"
#include "model/VemoraDoc.h"
#include "render/CalendarPage.h"
#include "render/JikokuPage.h"
#include "render/MailPage.h"
#include "render/PageFrame.h"
#include "render/Primitives.h"

namespace page {

using namespace render;

namespace {

// The head band (head blue) from y = 25 to headBottom, then the body (page grey).
void FillBandAndBody(CDC& dc, int headBottom) {
    FillBox(dc, 20, 25, 580, headBottom, kHeadBlue);
    FillBox(dc, 20, headBottom, 580, 365, kPageGrey);
}

void ComposeNenpiPage(CDC& dc, const CVemoraDoc& doc) {
    DrawNenpiFrame(dc, doc);
    fuel::DrawNenpiPage(dc, doc);
}

} // namespace

void DrawPage(CDC& dc, const CVemoraDoc& doc) {
    const DrawMode oldMode = dc.SetROP2(DrawMode::copyPen);
    switch (doc.mode) {
    case 0:
        FillBandAndBody(dc, 45);
        ComposeCalendarPage(dc, doc);
        break;
    case 1:
        FillBandAndBody(dc, 45);
        ComposeMailPage(dc, doc);
        break;
    case 2:
        FillBandAndBody(dc, 50);
        ComposeJikokuPage(dc, doc);
        break;
    case 3:
        FillBandAndBody(dc, 50);
        ComposeNenpiPage(dc, doc);
        break;
    default: break;
    }
    dc.SetROP2(oldMode);
}

} // namespace page
