// The schedule page under each choice of holiday rules: the December 2026 page
// and 23 February 2027, the page title and today's label.
#include "page/PageComposition.h"
#include "render/CalendarPage.h"
#include "render/Primitives.h"
#include "tests/support/UnattendedDocument.h"
#include "tests/render/RecordingSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace recording;

// These tests compose a whole schedule page on a recording surface and check which era label, day
// colour and holiday name come out under a given value of the shukujitsu setting. Compose sets the
// setting, the month shown and a fixed today, then draws; the tests read the recorded texts back
// by content or by point. The same two dates are checked under settings 0 and 1, which give
// opposite answers for each.
struct PageUnderRules : testing::Test {
    test_support::TestDoc t;
    // Refers into t, so t has to be declared first: members are initialised in declaration order.
    CVemoraDoc& doc = t.doc;
    CRecordingDC dc;

    void Compose(int shukujitsu, int y, int m) {
        doc.settings.shukujitsu = shukujitsu;
        doc.view.mode = Mode::schedule;
        doc.view.calYear = y, doc.view.calMonth = m, doc.view.calDay = 1;
        doc.view.todayYear = 2026, doc.view.todayMonth = 12, doc.view.todayDay = 20;
        // Drops what an earlier Compose recorded; without it the second page of a test would still
        // show the first one's texts.
        dc.Clear();
        page::DrawPage(dc, doc);
    }
    // The colour of a day number at its point.
    COLORREF NumberColour(CPoint at) const { return TextsAt(dc, at).at(0).before.textColor; }
};

// Columns count from 0 at Sunday and rows from 0, with 80 between columns: 25 + 3 * 80 = 265.
constexpr CPoint kDecember23{265, 218}; // Wednesday, column 3, row 3
constexpr CPoint kFebruary23{185, 218}; // Tuesday, column 2, row 3

TEST_F(PageUnderRules, December2026ByTheLaw) {
    Compose(0, 2026, 12);
    EXPECT_TRUE(TextCall(dc, "　　令和八年十二月　"));
    const std::optional<Call> today = TextCall(dc, "R.8.12.20");
    ASSERT_TRUE(today);
    EXPECT_EQ(today->point.y, 27);
    EXPECT_EQ(TextsAt(dc, kDecember23).at(0).text, CString("23"));
    EXPECT_EQ(NumberColour(kDecember23), render::kBlack);
    // A holiday's name stands 15 to the right of its number, as the February test shows, so an
    // ordinary day has nothing there.
    EXPECT_TRUE(TextsAt(dc, {kDecember23.x + 15, kDecember23.y}).empty());
    EXPECT_FALSE(TextCall(dc, "天皇誕生日"));
}

TEST_F(PageUnderRules, February2027ByTheLaw) {
    Compose(0, 2027, 2);
    EXPECT_TRUE(TextCall(dc, "　　令和九年二月　　"));
    EXPECT_EQ(NumberColour(kFebruary23), render::kRed);
    const std::optional<Call> name = TextCall(dc, "天皇誕生日");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->point, (CPoint{kFebruary23.x + 15, kFebruary23.y}));
    EXPECT_EQ(name->before.textColor, render::kRed);
}

TEST_F(PageUnderRules, TheRulesOf2000KeepTheirLabelsAndHolidays) {
    Compose(1, 2026, 12);
    EXPECT_TRUE(TextCall(dc, "　　2026　十二月　"));
    // Setting 1 goes on counting the older era: 2026 - 1988 = 38, where setting 0 gives 2026 -
    // 2018 = 8.
    EXPECT_TRUE(TextCall(dc, "H.38.12.20"));
    EXPECT_EQ(NumberColour(kDecember23), render::kRed);
    EXPECT_TRUE(TextCall(dc, "天皇誕生日"));

    Compose(1, 2027, 2);
    EXPECT_EQ(NumberColour(kFebruary23), render::kBlack);
    EXPECT_FALSE(TextCall(dc, "天皇誕生日"));
}

} // namespace
