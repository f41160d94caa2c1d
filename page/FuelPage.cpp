#include "page/FuelPage.h"

#include "fuel/NenpiGraph.h"
#include "render/JikokuPage.h"
#include "render/PageFrame.h"

namespace page {

void CFuelPage::DrawBody(CDC& dc, const CVemoraDoc& doc) const {
    render::DrawNenpiFrame(dc, doc);
    fuel::DrawNenpiPage(dc, doc);
}

std::optional<Hit> CFuelPage::HitTest(const CVemoraDoc&, CPoint point) const {
    if (render::HitTestPageHead(point.x, point.y)) return Hit{Entry::carName, std::nullopt};
    return std::nullopt;
}

std::optional<MemoSlot> CFuelPage::Memo(CVemoraDoc& doc) const {
    return MemoSlot{doc.records.nenpiMemoList, kNenpiMemoKey1, doc.view.s_nenpipage, kNenpiMemoKey3};
}

} // namespace page
