/*
 * Draws the fuel graph into a recording device context and compares the recorded strokes and texts
 * with expected coordinates. Lines and Texts turn the recorded calls into comparable values, and
 * Bars picks the data bars out of the lines. The tests go from the bare graph over single bars to
 * the page of a whole document. Many checks index into the recording, so they depend on the
 * drawing order: three table heads, the scale labels, seven month marks, then the texts of the
 * car. A fixed kNow keeps the ages of the entries, and so their x positions, the same in every
 * run.
 */
#include "FuelFixture.h"

#include "fuel/NenpiGraph.h"
#include "platform/RecordingDC.h"
#include "render/Primitives.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

using namespace fuel;

namespace {

constexpr COLORREF kGridGrey = RGB(200, 200, 200);

// A stroke with its pen colour; the 0 that ends the expected lines is black.
struct Line {
    int x1, y1, x2, y2;
    COLORREF color;
    friend bool operator==(const Line&, const Line&) = default;
};
struct Text {
    int x, y;
    std::string text;
    friend bool operator==(const Text&, const Text&) = default;
};

std::vector<Line> Lines(const CRecordingDC& dc) {
    std::vector<Line> out;
    // A lineTo call carries only its end point, so the start comes from the pen position recorded
    // before the call.
    for (const auto& c : dc.CallsOf(CRecordingDC::Op::lineTo))
        out.push_back({c.before.position.x, c.before.position.y, c.point.x, c.point.y, c.before.pen.color});
    return out;
}

std::vector<Text> Texts(const CRecordingDC& dc) {
    std::vector<Text> out;
    for (const auto& c : dc.CallsOf(CRecordingDC::Op::textOut))
        out.push_back({c.point.x, c.point.y, std::string(c.text.bytes())});
    return out;
}

// The black vertical lines standing on the zero line: the bars.
std::vector<Line> Bars(const CRecordingDC& dc) {
    std::vector<Line> out;
    // Ending at y 290 leaves out the table box, black leaves out the grid, and x 320 and 565 are
    // the sides of the frame, which also stand on the zero line.
    for (const Line& l : Lines(dc))
        if (l.x1 == l.x2 && l.y2 == 290 && l.color == render::kBlack && l.x1 != 320 && l.x1 != 565) out.push_back(l);
    return out;
}

const CDateTime kNow(45500.5, CDateTime::valid);

// The value counts days, so fractions give parts of a day and a negative argument a date after
// kNow.
CDateTime DaysBefore(double days) { return CDateTime(kNow.value() - days, CDateTime::valid); }

} // namespace

using NenpiGraph = FuelTest;

TEST_F(NenpiGraph, FrameBoxGridAndMonthsInTheirOrder) {
    CRecordingDC dc;
    DrawNenpiGraph(dc, 0);
    const std::vector<Line> lines = Lines(dc);
    const std::vector<Line> frame = {
        {320, 90, 320, 290, 0}, {565, 90, 565, 290, 0}, {320, 90, 565, 90, 0}, {320, 290, 565, 290, 0}};
    ASSERT_GE(lines.size(), 8u);
    EXPECT_TRUE(std::equal(frame.begin(), frame.end(), lines.begin()));
    EXPECT_TRUE(std::equal(frame.begin(), frame.end(), lines.end() - 4)); // drawn again over the grid

    const std::vector<Line> box(lines.begin() + 4, lines.begin() + 11);
    EXPECT_EQ(box, (std::vector<Line>{{370, 315, 578, 315, 0},
                                      {370, 360, 578, 360, 0},
                                      {370, 335, 578, 335, 0},
                                      {370, 315, 370, 360, 0},
                                      {430, 315, 430, 360, 0},
                                      {500, 315, 500, 360, 0},
                                      {578, 315, 578, 360, 0}}));

    std::vector<Line> grid;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(grid),
                 [](const Line& l) { return l.color == kGridGrey; });
    // Indexes 0 to 8 are the horizontal lines and 9 to 15 the vertical ones; the checks below
    // compare the two ends of each run.
    ASSERT_EQ(grid.size(), 16u);
    EXPECT_EQ(grid.front(), (Line{320, 110, 565, 110, kGridGrey}));
    EXPECT_EQ(grid[8], (Line{320, 270, 565, 270, kGridGrey}));
    EXPECT_EQ(grid[9], (Line{340, 90, 340, 290, kGridGrey}));
    EXPECT_EQ(grid.back(), (Line{550, 90, 550, 290, kGridGrey}));

    const std::vector<Text> texts = Texts(dc);
    EXPECT_EQ(texts[0], (Text{375, 320, std::string(SystemText("燃費").bytes())}));
    EXPECT_EQ(texts[2], (Text{505, 320, std::string(SystemText("費用(\\)").bytes())}));
    EXPECT_EQ(texts.back(), (Text{540, 295, "Now"}));
    // The seven month marks are drawn last, each outer one starting 10 to the left of its grid
    // line: 330 for 340, 540 for 550.
    EXPECT_EQ(texts[texts.size() - 7], (Text{330, 295, "-6M"}));
    for (const auto& c : dc.CallsOf(CRecordingDC::Op::textOut)) {
        EXPECT_EQ(c.before.font.height, 12);
        EXPECT_EQ(c.before.bkColor, render::kPageGrey);
    }
}

TEST_F(NenpiGraph, ScaleLabelsOfEachKind) {
    struct Case {
        int kind;
        size_t count;
        Text first, last;
    };
    // Kinds 0 to 2 have ten labels, from y 105 to 285 in steps of 20. Kind 3 has one more at the
    // top, at 85. An unknown kind gets no labels, but the heads and months are still drawn.
    const Case cases[] = {
        {0, 10, {300, 105, "90L"}, {300, 285, " 0L"}},
        {1, 10, {290, 105, "900km"}, {290, 285, "  0km"}},
        {2, 10, {280, 105, "\\9,000"}, {280, 285, "    \\0"}},
        {3, 11, {290, 85, "25.0L"}, {290, 285, "   0L"}},
        {4, 0, {}, {}},
        {-1, 0, {}, {}},
    };
    for (const Case& c : cases) {
        CRecordingDC dc;
        DrawNenpiGraph(dc, c.kind);
        const std::vector<Text> texts = Texts(dc);
        ASSERT_EQ(texts.size(), 3 + c.count + 7) << c.kind; // heads, labels, months
        if (c.count == 0) continue;
        // The labels follow the three heads, so they take the indexes 3 to 2 + count.
        EXPECT_EQ(texts[3], c.first) << c.kind;
        EXPECT_EQ(texts[2 + c.count], c.last) << c.kind;
    }
}

// Bars rise from y 290 by 2 a litre, 1 per 5 km, 1 per 50 yen or 8 per km/l. Litres are stored in
// tenths and cut to whole ones: 559 counts as 55, a bar of 110 up to 180. 180 yen times 60 litres
// is 10,800, a bar of 216 up to 74, which passes the top of the frame at 90 without being cut.
TEST_F(NenpiGraph, BarPositionsAndHeights) {
    struct Case {
        const char* what;
        CNenpiEntry entry;
        int kind;
        std::vector<Line> bars;
    };
    // The expected x values agree with whole days times 35 / 30, rounded down, to the left of 550:
    // 179.9 days count as 179, which gives 208 and x 342. An entry 20 days ahead lands 23 to the
    // right, at 573.
    const Case cases[] = {
        {"180.0 days old", {DaysBefore(180.0), 100, 300, 300}, 0, {}},
        {"179.9 days old", {DaysBefore(179.9), 100, 300, 300}, 0, {{342, 230, 342, 290, 0}}},
        {"dated now", {kNow, 100, 300, 300}, 0, {{550, 230, 550, 290, 0}}},
        {"after now", {DaysBefore(-20.0), 100, 300, 300}, 0, {{573, 230, 573, 290, 0}}},
        {"55.9 litres", {kNow, 100, 559, 300}, 0, {{550, 180, 550, 290, 0}}},
        {"420 km", {kNow, 100, 300, 420}, 1, {{550, 206, 550, 290, 0}}},
        {"3,000 yen", {kNow, 100, 300, 420}, 2, {{550, 230, 550, 290, 0}}},
        {"10,800 yen", {kNow, 180, 600, 420}, 2, {{550, 74, 550, 290, 0}}},
        {"14 km per litre", {kNow, 100, 300, 420}, 3, {{550, 178, 550, 290, 0}}},
        {"unknown kind", {kNow, 100, 300, 420}, 4, {}},
        {"invalid date", {CDateTime(2024, 4, 31, 0, 0, 0), 100, 300, 420}, 0, {}},
    };
    for (const Case& c : cases) {
        CRecordingDC dc;
        CNenpi car;
        test_support::AddRefuelling(car, c.entry);
        DrawNenpiBars(dc, car, c.kind, kNow);
        EXPECT_EQ(Lines(dc), c.bars) << c.what;
    }
}

TEST_F(NenpiGraph, EmptyAndUnderOneLitreEntriesDrawNothingAndThePaintGoesOn) {
    // Half a litre is zero whole litres, which kind 3 would have to divide by. The entry ten days
    // old comes last and must still get its bar, 10 × 35 / 30 = 11 left of 550, so the loop has to
    // go on past the others.
    CNenpi& car = AddCar(1, {{kNow, 0, 0, 0}, {DaysBefore(1), 100, 5, 40}, {DaysBefore(10), 100, 300, 420}});
    for (int kind = 0; kind < 4; ++kind) {
        CRecordingDC dc;
        DrawNenpiBars(dc, car, kind, kNow);
        const std::vector<Line> bars = Lines(dc);
        EXPECT_TRUE(std::none_of(bars.begin(), bars.end(), [](const Line& l) { return l.x1 == 550; })) << kind;
        EXPECT_TRUE(std::any_of(bars.begin(), bars.end(), [](const Line& l) { return l.x1 == 539; })) << kind;
    }
}

TEST_F(NenpiGraph, HostileValuesDrawWithoutOverflow) {
    CNenpi& car = AddCar(1, {});
    car.count = 2000000000;
    car.dates.fill(kNow);
    // Kind 2 multiplies price by litres, and INT_MIN times -1 does not fit an int.
    car.yen.fill(INT_MIN);
    car.ryou.fill(-10);          // one whole litre below zero
    car.kyori.fill(INT_MIN + 1); // kind 3: (INT_MIN + 1) / -1 × 8 wraps to a bar of 8 units
    car.dates[1] = CDateTime(1e300, CDateTime::valid);
    for (int kind = 0; kind < 4; ++kind) {
        CRecordingDC dc;
        DrawNenpiBars(dc, car, kind, kNow);
        // 300 slots are walked whatever the count says, and slot 1 drops out.
        EXPECT_EQ(Lines(dc).size(), 299u) << kind; // the far-away date has no place on the axis
    }
}

// A file may hold several cars on one page; the page shows the first, whose
// name the head shows, and never draws the others' totals over its own.
TEST_F(NenpiGraph, ThePageDrawsTheFirstCarOfItsPageOnly) {
    // The page takes the present from the view, so an entry dated kNow stands at x 550 whatever
    // the clock says.
    doc.view.graphNow = kNow;
    doc.view.graphKind = 1;
    doc.view.s_nenpipage = 2;
    CNenpi& first = AddCar(2, {{kNow, 85, 300, 400}});
    first.carName = CString("AB");
    first.fuelType = 0;
    AddCar(1, {{kNow, 85, 300, 900}}).carName = CString("other");
    CNenpi& second = AddCar(2, {{DaysBefore(35), 90, 255, 350}});
    second.carName = CString("CD");
    second.fuelType = 9;

    CRecordingDC dc;
    DrawNenpiPage(dc, doc);
    // 400 km make a bar of 80, from 290 up to 210. The later car of page 2, 35 days back, would
    // have shown at x 510.
    EXPECT_EQ(Bars(dc), (std::vector<Line>{{550, 210, 550, 290, 0}}));

    const std::vector<Text> texts = Texts(dc);
    // Skips the three heads, the ten labels of kind 1 and the seven months, leaving what is drawn
    // for the car.
    const std::vector<Text> after(texts.begin() + 3 + 10 + 7, texts.end());
    // 400 km on 30.0 litres are 13.3 km/l, and 30 litres at 85 yen cost 2,550.
    EXPECT_EQ(after, (std::vector<Text>{{375, 340, "13.3km/l"},
                                        {435, 340, "    400km"},
                                        {505, 340, "\\    2,550-"},
                                        {292, 32, "AB"},
                                        {520 - 4 * 4, 32, std::string(SystemText("軽油").bytes())}}));
}

TEST_F(NenpiGraph, APageWithoutACarShowsOnlyTheGraph) {
    doc.view.s_nenpipage = 3;
    AddCar(1, {{kNow, 85, 300, 400}});
    CRecordingDC withCarElsewhere, plain;
    DrawNenpiPage(withCarElsewhere, doc);
    // Drawn with the view's own kind, so that both recordings have the same scale labels.
    DrawNenpiGraph(plain, doc.view.graphKind);
    EXPECT_EQ(Lines(withCarElsewhere), Lines(plain));
    EXPECT_EQ(Texts(withCarElsewhere), Texts(plain));
}

TEST_F(NenpiGraph, SwitchingTheKindChangesOnlyLabelsAndBars) {
    doc.view.graphNow = kNow;
    AddCar(1, {{kNow, 85, 300, 400}});
    auto draw = [&](int kind) {
        doc.view.graphKind = kind;
        auto dc = std::make_unique<CRecordingDC>();
        DrawNenpiPage(*dc, doc);
        return dc;
    };
    const auto litres = draw(0), distance = draw(1);
    auto withoutBars = [](const CRecordingDC& dc) {
        std::vector<Line> out = Lines(dc);
        // The grid line at x 550 also ends at y 290; it starts at 90, which keeps it in the
        // comparison.
        std::erase_if(out, [](const Line& l) { return l.x1 == 550 && l.y2 == 290 && l.y1 != 90; });
        return out;
    };
    EXPECT_EQ(withoutBars(*litres), withoutBars(*distance));
    std::vector<Text> a = Texts(*litres), b = Texts(*distance);
    // Both kinds have ten scale labels behind the three heads. What remains, the car's totals
    // included, must not depend on the kind.
    a.erase(a.begin() + 3, a.begin() + 13);
    b.erase(b.begin() + 3, b.begin() + 13);
    EXPECT_EQ(a, b);
    EXPECT_NE(Bars(*litres), Bars(*distance));
}
