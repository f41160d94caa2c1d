// The page of each mode: band and body fills first, the fuel frame, nothing
// for unknown modes, and the surface left as found.
#include "page/PageComposition.h"
#include "render/PrintScaling.h"
#include "render/Primitives.h"
#include "tests/support/UnattendedDocument.h"
#include "tests/render/RecordingSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace recording;

TEST(PageComposition, BandAndBodyAreFilledFirst) {
    // Each pair is a mode and the y at which its head band ends. The body must begin at that same
    // y, so a gap or an overlap between the two fills fails the test.
    const std::pair<int, int> modes[] = {{0, 45}, {1, 45}, {2, 50}, {3, 50}};
    for (const auto& [mode, headBottom] : modes) {
        test_support::TestDoc t;
        t.doc.view.mode = static_cast<Mode>(mode);
        CRecordingDC dc;
        page::DrawPage(dc, t.doc);
        // Asserted because the checks below index the first three calls.
        ASSERT_GE(dc.calls().size(), 3u);
        EXPECT_EQ(dc.calls()[0].op, Op::setROP2) << "mode " << mode;
        EXPECT_EQ(dc.calls()[1].rect, (CRect{20, 25, 580, headBottom})) << "mode " << mode;
        EXPECT_EQ(dc.calls()[1].color, render::kHeadBlue);
        EXPECT_EQ(dc.calls()[2].rect, (CRect{20, headBottom, 580, 365})) << "mode " << mode;
        EXPECT_EQ(dc.calls()[2].color, render::kPageGrey);
        // A default State stands for the surface as it was before drawing. A text colour,
        // background colour or mapping mode that the page leaves changed makes the comparison
        // fail.
        CRecordingDC::State untouched; // all but the current position, which lines move
        untouched.position = dc.state().position;
        EXPECT_EQ(dc.state(), untouched) << "mode " << mode;
    }
}

TEST(PageComposition, FuelPageHasItsFrameAndPageLabel) {
    test_support::TestDoc t;
    t.doc.view.mode = Mode::fuel;
    t.doc.view.s_nenpipage = 7;
    CRecordingDC dc;
    page::DrawPage(dc, t.doc);
    EXPECT_TRUE(HasLine(dc, {20, 50}, {580, 50}));
    EXPECT_TRUE(HasLine(dc, {20, 365}, {580, 365}));
    const std::optional<Call> label = TextCall(dc, " page7 ");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->point, (CPoint{530, 10}));
    // The colours are read from the state kept with the call, since the surface no longer has them
    // once the page is drawn.
    EXPECT_EQ(label->before.textColor, render::kWhite);
    EXPECT_EQ(label->before.bkColor, render::kBlack);
}

TEST(PageComposition, UnknownModesDrawNothing) {
    // 4 is the first value past the modes 0 to 3 drawn above; the others are a negative number and
    // one far out of range.
    for (int mode : {4, -1, 100}) {
        test_support::TestDoc t;
        t.doc.view.mode = static_cast<Mode>(mode);
        CRecordingDC dc;
        page::DrawPage(dc, t.doc);
        EXPECT_TRUE(dc.CallsOf(Op::fillRect).empty()) << mode;
        EXPECT_TRUE(dc.CallsOf(Op::lineTo).empty()) << mode;
        EXPECT_TRUE(dc.CallsOf(Op::textOut).empty()) << mode;
    }
}

struct ScalingCase {
    int dpiX, dpiY;
    CSize windowExt;
};

TEST(PrintScaling, IsotropicWithTheWindowExtentOfTheResolution) {
    // Extent times resolution is 7800 on each axis: 300 * 26 and 600 * 13. The last case has
    // unequal resolutions, so swapped axes would show.
    const ScalingCase cases[] = {{300, 300, {26, 26}}, {600, 600, {13, 13}}, {600, 300, {13, 26}}};
    for (const ScalingCase& c : cases) {
        CRecordingDC dc(true, c.dpiX, c.dpiY);
        ASSERT_TRUE(render::InstallPrintScaling(dc)) << c.dpiX;
        EXPECT_EQ(dc.state().mapMode, MapMode::isotropic);
        EXPECT_EQ(dc.state().windowExt, c.windowExt) << c.dpiX << " x " << c.dpiY;
        EXPECT_EQ(dc.state().viewportExt, (CSize{90, 120}));
        EXPECT_EQ(dc.state().viewportOrg, (CPoint{0, 0}));
        render::ResetPrintScaling(dc);
        EXPECT_EQ(dc.state().mapMode, MapMode::text);
    }
}

TEST(PrintScaling, NothingIsPrintedWithoutResolutionOrAttributeContext) {
    // Either resolution at zero is refused, and so is a context without attributes. At 9000 dpi
    // the product of 7800 used above would leave an extent below one unit.
    const std::tuple<bool, int, int> cases[] = {{true, 0, 300}, {true, 300, 0}, {false, 300, 300}, {true, 9000, 9000}};
    for (const auto& [attribute, dpiX, dpiY] : cases) {
        CRecordingDC dc(attribute, dpiX, dpiY);
        EXPECT_FALSE(render::InstallPrintScaling(dc)) << dpiX << " x " << dpiY;
        // The refusal must come before the first call on the surface, so that no half-installed
        // mapping stays behind.
        EXPECT_TRUE(dc.calls().empty());
    }
}

} // namespace
