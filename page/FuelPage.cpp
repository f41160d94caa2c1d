/*
 * Draws the fuel page and describes it in words, taking the page number from view.s_nenpipage
 * throughout. Drawing is left to the render and fuel functions, while ShownItems builds its texts
 * from the page summary and the formatted totals. The head is the one part that answers a click.
 */
#include "page/FuelPage.h"

#include "fuel/NenpiGraph.h"
#include "fuel/NenpiLog.h"
#include "fuel/NenpiPageSummary.h"
#include "render/JikokuPage.h"
#include "render/PageFrame.h"

#include <string>
#include <string_view>
#include <vector>

namespace page {

void CFuelPage::DrawBody(CDC& dc, const CVemoraDoc& doc) const {
    render::DrawNenpiFrame(dc, doc);
    fuel::DrawNenpiPage(dc, doc);
}

namespace {

// A drawn total without its padding; the cost's yen sign and closing dash
// read as "円".
std::string Spoken(const CString& drawn, bool cost = false) {
    // For the cost, " \12,300-" becomes "12,300円"; the other totals lose just their leading
    // padding.
    std::string_view text = drawn.bytes();
    while (!text.empty() && (text.front() == ' ' || text.front() == '\\')) text.remove_prefix(1);
    if (!cost) return std::string(text);
    if (text.ends_with('-')) text.remove_suffix(1);
    return std::string(text) + "円";
}

} // namespace

std::vector<ShownItem> CFuelPage::ShownItems(const CVemoraDoc& doc) const {
    // The cars of a page are drawn over each other: the last one is what it shows.
    const auto& cars = fuel::NenpiPageSummaryOf(doc).cars();
    // Null when the page has no car; the head then gives the page number alone and the totals say
    // that nothing is recorded.
    const fuel::CNenpiPageSummary::Car* shown = cars.empty() ? nullptr : &cars.back();
    std::vector<ShownItem> items;
    const std::string page = std::to_string(doc.view.s_nenpipage) + "ページ";
    items.push_back(
        {CRect{20, 25, 580, 50},
         shown ? JoinParts({page, shown->name.ToUtf8(), fuel::FuelTypeName(shown->fuelType).ToUtf8()}) : page,
         std::nullopt});
    std::string totals = "燃費 走行km 費用: 記録なし";
    if (shown) {
        const fuel::CNenpiTotalsTexts texts = fuel::FormatTotals(shown->totals);
        totals = JoinParts(
            {"燃費", Spoken(texts.efficiency), "走行km", Spoken(texts.distance), "費用", Spoken(texts.cost, true)});
    }
    // No row goes with either item, since nothing on this page can be selected.
    items.push_back({CRect{370, 315, 578, 360}, std::move(totals), std::nullopt});
    return items;
}

std::optional<Hit> CFuelPage::HitTest(const CVemoraDoc&, CPoint point) const {
    if (render::HitTestPageHead(point.x, point.y)) return Hit{Entry::carName, std::nullopt};
    return std::nullopt;
}

std::optional<MemoSlot> CFuelPage::Memo(CVemoraDoc& doc) const {
    // The page number is the one key that varies, which gives every page a memo of its own.
    return MemoSlot{doc.records.nenpiMemoList, kNenpiMemoKey1, doc.view.s_nenpipage, kNenpiMemoKey3};
}

} // namespace page
