// The mail/phone page: rows, entries of the page shown, selection and cursor.
#include "render/MailPage.h"
#include "page/PageComposition.h"
#include "render/Primitives.h"
#include "tests/support/Records.h"
#include "tests/support/UnattendedDocument.h"
#include "tests/render/RecordingSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace recording;

// These tests check the mail page in three ways: which row a point hits, which entries of the
// document are drawn and where, and how the selected row looks. The fixture sets mail mode, and
// AddEntry fills a row of a given page with texts derived from the name, so that each column can
// be found by its content. A row is 25 high and starts at y = 45 + 25 * row.
struct MailPage : testing::Test {
    test_support::TestDoc t;
    CVemoraDoc& doc = t.doc;
    CRecordingDC dc;

    MailPage() { doc.view.mode = Mode::mail; }
    void AddEntry(int row, int page, const char* name) {
        test_support::AddMail(doc, row, page, name, std::string(name) + "@example.jp", "090", "友人");
    }
};

// One point and the row it should hit.
struct MailHitCase {
    int x, y;
    int row; // -1: nothing
};

// The y of a grid line belongs to neither neighbour: 70 hits nothing and 71 is row 1, while x = 20
// and x = 580 still hit. The last row, 11, ends at y = 344.
TEST(MailHitTest, PointsToRows) {
    const MailHitCase cases[] = {
        {10, 100, -1},  {590, 100, -1}, {20, 46, 0},    {580, 46, 0},  {100, 70, -1}, {100, 71, 1},
        {100, 344, 11}, {100, 345, -1}, {100, 355, -1}, {100, 45, -1}, {100, 30, -1},
    };
    for (const MailHitCase& c : cases) {
        const std::optional<render::MailHit> hit = render::HitTestMail(c.x, c.y);
        if (c.row < 0) {
            EXPECT_FALSE(hit) << "(" << c.x << ", " << c.y << ") hit row " << hit->row;
        } else {
            ASSERT_TRUE(hit) << "(" << c.x << ", " << c.y << ")";
            // The hit also carries the top left corner of its row, whichever x was pointed at.
            EXPECT_EQ(*hit, (render::MailHit{c.row, {20, 45 + 25 * c.row}})) << "(" << c.x << ", " << c.y << ")";
        }
    }
}

TEST_F(MailPage, EntriesOfThePageShownAtTheirRow) {
    AddEntry(3, 1, "sato");
    AddEntry(3, 2, "suzuki");
    // Selects another row, so that the entry in row 3 is drawn on the plain page background.
    doc.view.mailRow = 0;
    page::DrawPage(dc, doc);
    EXPECT_FALSE(TextCall(dc, "suzuki"));
    const std::optional<Call> name = TextCall(dc, "sato");
    ASSERT_TRUE(name);
    // Row 3 starts at 45 + 3 * 25 = 120 and its texts stand 7 lower.
    EXPECT_EQ(name->point, (CPoint{24, 127}));
    EXPECT_EQ(name->before.bkColor, render::kPageGrey);
    EXPECT_EQ(TextCall(dc, "sato@example.jp")->point, (CPoint{122, 127}));
    EXPECT_EQ(TextCall(dc, "090")->point, (CPoint{302, 127}));
    EXPECT_EQ(TextCall(dc, "友人")->point, (CPoint{422, 127}));
    EXPECT_EQ(TextCall(dc, " page1 ")->point, (CPoint{530, 10}));
}

TEST_F(MailPage, SelectedRowIsGreenWhileFocusedAndAlwaysFramed) {
    AddEntry(3, 1, "sato");
    doc.view.mailRow = 3;
    for (int focused : {1, 0}) {
        doc.view.viewFocused = focused;
        dc.Clear();
        page::DrawPage(dc, doc);
        EXPECT_EQ(Filled(dc, {20, 120, 580, 145}, render::kSelectionGreen), focused == 1);
        EXPECT_EQ(AnyFillOf(dc, render::kSelectionGreen), focused == 1);
        EXPECT_EQ(TextCall(dc, "sato")->before.bkColor, focused ? render::kSelectionGreen : render::kPageGrey);
        // Only the name cell is framed, while the green fill spans the whole row. Comparing the
        // full list also rules out a second frame.
        EXPECT_EQ(Frames(dc), (std::vector<CRect>{{22, 122, 119, 144}}));
        // Calls are indexed in drawing order; a text drawn after the frame could paint its opaque
        // background over it.
        EXPECT_GT(IndicesOf(dc, Op::frameRect).back(), IndicesOf(dc, Op::textOut).back()) << "cursor last";
    }
}

TEST_F(MailPage, GridAndColumnHeads) {
    // Draws the mail page without DrawPage, so the line count below takes in its own lines alone.
    render::DrawMailPage(dc, doc);
    EXPECT_TRUE(HasLine(dc, {20, 345}, {580, 345}));
    EXPECT_TRUE(HasLine(dc, {120, 25}, {120, 345}));
    EXPECT_TRUE(HasLine(dc, {20, 320}, {580, 320}));
    EXPECT_EQ(TextCall(dc, "e - mail")->point, (CPoint{183, 27}));
    // Centred in the name column, x 20 to 120: 6 bytes at 8 each are 48 wide, so 70 - 24 = 46.
    EXPECT_EQ(TextCall(dc, "名　前")->point, (CPoint{46, 27}));
    EXPECT_EQ(IndicesOf(dc, Op::lineTo).size(), 5u + 3u + 12u);
}

// The row comes before the page in the arguments. Row 2 exists on pages 1 and 3, so both must
// match, and of the two entries at the same place the first added is found.
TEST_F(MailPage, FindMailEntryFindsTheFirstAtRowAndPage) {
    AddEntry(2, 1, "a");
    AddEntry(2, 3, "b");
    AddEntry(2, 3, "c");
    const auto pos = render::FindMailEntry(doc.records, 2, 3);
    ASSERT_TRUE(pos);
    EXPECT_EQ(doc.records.mailEntryList.GetAt(*pos).name, CString("b"));
    EXPECT_FALSE(render::FindMailEntry(doc.records, 1, 3));
}

} // namespace
