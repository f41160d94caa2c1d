#include "fuel/NenpiGraph.h"

#include "fuel/NenpiPageSummary.h"
#include "render/Primitives.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace fuel {
namespace {

using render::kBlack;
using render::kPageGrey;

constexpr COLORREF kGridGrey = RGB(200, 200, 200);

// The graph frame; its bottom line is the zero of every kind.
constexpr int kLeft = 320, kRight = 565, kTop = 90, kBottom = 290;
// The time axis: the right end is "Now", each day 1.16 units to the left.
constexpr double kDaysShown = 180.0;
constexpr double kUnitsPerDay = 1.16;
constexpr int kAxisStart = 342;

struct ScaleLabels {
    int x;
    int firstY; // labels 20 units apart downwards
    const char* texts[11];
};
constexpr ScaleLabels kScales[] = {
    {300, 105, {"90L", "80L", "70L", "60L", "50L", "40L", "30L", "20L", "10L", " 0L"}},
    {290, 105, {"900km", "800km", "700km", "600km", "500km", "400km", "300km", "200km", "100km", "  0km"}},
    {280,
     105,
     {"\\9,000", "\\8,000", "\\7,000", "\\6,000", "\\5,000", "\\4,000", "\\3,000", "\\2,000", "\\1,000", "    \\0"}},
    {290, 85, {"25.0L", "22.5L", "20.0L", "17.5L", "15.0L", "12.5L", "10.0L", " 7.5L", " 5.0L", " 2.5L", "   0L"}},
};

void Text(CDC& dc, int x, int y, const CString& text) { render::DrawText12(dc, x, y, text, kBlack, kPageGrey); }
void Line(CDC& dc, int x1, int y1, int x2, int y2) { render::DrawLine(dc, x1, y1, x2, y2, kBlack, 1); }

void DrawFrame(CDC& dc) {
    Line(dc, kLeft, kTop, kLeft, kBottom);
    Line(dc, kRight, kTop, kRight, kBottom);
    Line(dc, kLeft, kTop, kRight, kTop);
    Line(dc, kLeft, kBottom, kRight, kBottom);
}

void DrawTotalsBox(CDC& dc) {
    static const CString heads[] = {SystemText("燃費"), SystemText("走行km"), SystemText("費用(\\)")};
    Text(dc, 375, 320, heads[0]);
    Text(dc, 435, 320, heads[1]);
    Text(dc, 505, 320, heads[2]);
    for (const int y : {315, 360, 335}) Line(dc, 370, y, 578, y);
    for (const int x : {370, 430, 500, 578}) Line(dc, x, 315, x, 360);
}

void DrawScaleLabels(CDC& dc, int kind) {
    if (kind < 0 || kind > 3) return;
    const ScaleLabels& scale = kScales[kind];
    int y = scale.firstY;
    for (const char* label : scale.texts) {
        if (!label) break;
        Text(dc, scale.x, y, CString(label));
        y += 20;
    }
}

void DrawGrid(CDC& dc) {
    for (int y = 110; y <= 270; y += 20) render::DrawLine(dc, kLeft, y, kRight, y, kGridGrey, 1);
    for (int x = 340; x <= 550; x += 35) render::DrawLine(dc, x, kTop, x, kBottom, kGridGrey, 1);
}

void DrawMonthLabels(CDC& dc) {
    static const char* const labels[] = {"-6M", "-5M", "-4M", "-3M", "-2M", "-1M", "Now"};
    int x = 330;
    for (const char* label : labels) {
        Text(dc, x, 295, CString(label));
        x += 35;
    }
}

// A height in 32-bit arithmetic that wraps, as the stored numbers do.
int Wrap32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

void DrawBar(CDC& dc, int x, const CNenpiEntry& entry, int kind) {
    const auto top = BarTop(entry, kind);
    // A zero value is a line of no length, which must leave no dot behind.
    if (top && *top != kBottom) Line(dc, x, *top, x, kBottom);
}

} // namespace

void DrawNenpiPage(CDC& dc, const CVemoraDoc& doc) {
    DrawNenpiGraph(dc, doc.view.graphKind);
    // The page shows one car, summed once per change of the fuel list. A file
    // may hold further cars on the same page: their rows are listed in the
    // pane, but their totals and names drawn over the first car's would make
    // both unreadable.
    const std::optional<CNenpiPageSummary::Car>& car = NenpiPageSummaryOf(doc).car();
    if (!car) return;
    for (const CNenpiPageSummary::Bar& bar : car->bars) DrawBar(dc, bar.x, bar.entry, doc.view.graphKind);
    DrawNenpiTotals(dc, car->totals);
    DrawNenpiName(dc, doc, doc.view.s_nenpipage, car->name, car->fuelType);
}

void DrawNenpiGraph(CDC& dc, int kind) {
    DrawFrame(dc);
    DrawTotalsBox(dc);
    DrawScaleLabels(dc, kind);
    DrawGrid(dc);
    DrawMonthLabels(dc);
    DrawFrame(dc); // again, so that the grid never covers the frame
}

std::optional<int> BarX(const CDateTime& date, const CDateTime& now) {
    const double d = DateValue(date);
    const double n = DateValue(now);
    if (!(n - d < kDaysShown)) return std::nullopt;
    const double x = std::trunc((kDaysShown + d - n) * kUnitsPerDay) + kAxisStart;
    if (!(x <= std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(x);
}

std::optional<int> BarTop(const CNenpiEntry& entry, int kind) {
    const int64_t w = entry.WholeLitres();
    switch (kind) {
    case kGraphLitres: return kBottom - static_cast<int>(std::trunc(static_cast<double>(w) * 2.0));
    case kGraphDistance: return kBottom - static_cast<int>(std::trunc(entry.kyori / 5.0));
    case kGraphCost: return kBottom - static_cast<int>(std::trunc(Wrap32(entry.yen * w) / 50.0));
    case kGraphEfficiency:
        // Under one litre the economy has no value: no bar, and the paint goes on.
        if (w == 0) return std::nullopt;
        return Wrap32(kBottom - 8 * int64_t{Wrap32(entry.kyori / w)});
    default: return std::nullopt;
    }
}

void DrawNenpiBars(CDC& dc, const CNenpi& car, int kind, const CDateTime& now) {
    for (int i = 0; i < car.UsedEntries(); ++i) {
        const CNenpiEntry entry = EntryAt(car, i);
        if (const auto x = BarX(entry.date, now)) DrawBar(dc, *x, entry, kind);
    }
}

void DrawNenpiTotals(CDC& dc, const CNenpiTotals& totals) {
    const CNenpiTotalsTexts texts = FormatTotals(totals);
    Text(dc, 375, 340, texts.efficiency);
    Text(dc, 435, 340, texts.distance);
    Text(dc, 505, 340, texts.cost);
}

void DrawNenpiName(CDC& dc, const CVemoraDoc& doc, int page, const CString& name, int fuelType) {
    if (page != doc.view.s_nenpipage) return;
    render::DrawHeadMincho(dc, 300, 40, name);
    render::DrawHeadMincho(dc, 520, 40, FuelTypeName(fuelType));
}

} // namespace fuel
