// The timetable page: slots, hit tests, day types and the selected slot.
#include "render/JikokuPage.h"
#include "page/PageComposition.h"
#include "render/Primitives.h"
#include "tests/support/Records.h"
#include "tests/support/UnattendedDocument.h"
#include "tests/render/RecordingSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace recording;

// The tests cover the timetable page from both sides: the pure geometry that maps points to slots
// and slots to text points, and the page drawn from a document's records. The fixture puts the
// document in timetable mode; a test then adds timetables, draws through DrawPage and looks up the
// recorded calls. Slots 0 to 10 fill the left column and 11 to 21 the right, each 25 high from y =
// 70, and the expected coordinates follow from that.
struct JikokuPage : testing::Test {
    test_support::TestDoc t;
    CVemoraDoc& doc = t.doc;
    CRecordingDC dc;

    JikokuPage() { doc.view.mode = Mode::timetable; }
    CJikoku& AddTimetable(int page, int dayType) {
        return test_support::AddTimetable(doc, page, "東京", "横浜方面", dayType);
    }
};

// One point and the slot it should select; cell is the slot's rectangle, left empty where nothing
// is hit.
struct SlotHitCase {
    int x, y;
    int slot; // -1: nothing
    CRect cell;
};

// The points sit on the edges. A y on a grid line, such as 95 or 345, belongs to no slot, while
// the outer x values 45 and 580 still hit. For (580, 344) the row is (344 - 70) / 25 = 10, so the
// slot is 11 + 10 = 21 and its cell starts at 70 + 10 * 25 = 320.
TEST(JikokuHitTest, PointsToSlots) {
    const SlotHitCase cases[] = {
        {44, 80, -1, {}},
        {581, 80, -1, {}},
        {45, 80, 0, {45, 70, 300, 95}},
        {299, 80, 0, {45, 70, 300, 95}},
        {300, 80, 11, {325, 70, 580, 95}}, // the right column's hour labels select its slot
        {310, 80, 11, {325, 70, 580, 95}},
        {580, 344, 21, {325, 320, 580, 345}},
        {200, 330, 10, {45, 320, 300, 345}},
        {200, 95, -1, {}},
        {200, 60, -1, {}},
        {200, 345, -1, {}},
        {200, 355, -1, {}},
        {30, 80, -1, {}},
    };
    for (const SlotHitCase& c : cases) {
        const std::optional<render::JikokuHit> hit = render::HitTestJikoku(c.x, c.y);
        if (c.slot < 0) {
            // The message is evaluated only when the expectation fails, which is when hit holds a
            // value to read.
            EXPECT_FALSE(hit) << "(" << c.x << ", " << c.y << ") hit slot " << hit->slot;
        } else {
            ASSERT_TRUE(hit) << "(" << c.x << ", " << c.y << ")";
            EXPECT_EQ(*hit, (render::JikokuHit{c.slot, {c.cell.left, c.cell.top}, {c.cell.right, c.cell.bottom}}))
                << "(" << c.x << ", " << c.y << ")";
        }
    }
}

// All four edges count as inside: x from 45 to 580 and y from 20 to 70. One step beyond each of
// them is outside.
TEST(JikokuHitTest, PageHeadEdgesAreInside) {
    const std::tuple<int, int, bool> cases[] = {
        {45, 20, true},   {580, 70, true},  {300, 40, true},  {44, 30, false},
        {300, 71, false}, {581, 40, false}, {300, 19, false},
    };
    for (const auto& [x, y, inside] : cases)
        EXPECT_EQ(render::HitTestPageHead(x, y), inside) << "(" << x << ", " << y << ")";
}

// The hour text starts 5 right of its cell's left edge and 10 below its top, so slot 10 is at y =
// 80 + 10 * 25 = 330 and slot 11 starts again at 80 in the right column. Slots outside 0 to 21
// give no position.
TEST(JikokuGeometry, TextPointsOfSlots) {
    EXPECT_EQ(render::GetJikokuPos(0)->hourLine, (CPoint{50, 80}));
    EXPECT_EQ(render::GetJikokuPos(10)->hourLine, (CPoint{50, 330}));
    EXPECT_EQ(render::GetJikokuPos(11)->hourLine, (CPoint{330, 80}));
    EXPECT_EQ(render::GetJikokuPos(21)->hourLine, (CPoint{330, 330}));
    EXPECT_EQ(render::GetJikokuPos(5)->station, (CPoint{300, 40}));
    EXPECT_EQ(render::GetJikokuPos(5)->direction, (CPoint{110, 55}));
    EXPECT_EQ(render::GetJikokuPos(5)->dayType, (CPoint{450, 55}));
    EXPECT_FALSE(render::GetJikokuPos(22));
    EXPECT_FALSE(render::GetJikokuPos(-1));
}

TEST_F(JikokuPage, HolidayTimetablesAreRedAndWeekdayOnesBlack) {
    for (int dayType : {0, 1, 7}) {
        // Each pass needs a page 1 with just one timetable; those of earlier passes carry the same
        // page number and would compete with it.
        doc.records.jikokuList.RemoveAll();
        CJikoku& timetable = AddTimetable(1, dayType);
        timetable.lines[3] = CString("05 35");
        dc.Clear();
        page::DrawPage(dc, doc);
        // Of the values tried, only 0 is a weekday; 1 and 7 both count as holidays.
        const bool holiday = dayType != 0;
        const std::optional<Call> type = TextCall(dc, holiday ? "休日" : "平日");
        ASSERT_TRUE(type) << dayType;
        EXPECT_EQ(type->point, (CPoint{450, 55}));
        EXPECT_EQ(type->before.textColor, holiday ? render::kRed : render::kBlack);
        const std::optional<Call> line = TextCall(dc, "05 35");
        ASSERT_TRUE(line);
        // Slot 3 of the left column: 80 + 3 * 25 = 155.
        EXPECT_EQ(line->point, (CPoint{50, 155}));
        EXPECT_EQ(line->before.textColor, holiday ? render::kRed : render::kBlack);
        // The station is centred on (300, 40): its 4 bytes at 8 each are 32 wide, hence 300 - 16 =
        // 284 and 40 - 8 = 32. The direction starts at its point and is not centred.
        EXPECT_EQ(TextCall(dc, "東京")->point, (CPoint{284, 32}));
        EXPECT_EQ(TextCall(dc, "横浜方面")->point, (CPoint{110, 55}));
    }
}

TEST_F(JikokuPage, SelectedSlotIsGreenWhileFocusedAndAlwaysFramed) {
    CJikoku& timetable = AddTimetable(1, 1);
    timetable.lines[12] = CString("10 40");
    doc.view.jikokuSlot = 12;
    for (int focused : {1, 0}) {
        doc.view.viewFocused = focused;
        dc.Clear();
        page::DrawPage(dc, doc);
        // Slot 12 is the second cell of the right column, from y = 70 + 25 = 95 to 120.
        EXPECT_EQ(Filled(dc, {325, 95, 580, 120}, render::kSelectionGreen), focused == 1);
        EXPECT_EQ(AnyFillOf(dc, render::kSelectionGreen), focused == 1);
        EXPECT_EQ(TextCall(dc, "10 40")->before.bkColor, focused ? render::kSelectionGreen : render::kPageGrey);
        EXPECT_EQ(TextCall(dc, "10 40")->before.textColor, render::kRed);
        // The frame lies inside the cell, 2 in from the left and top and 1 in from the right and
        // bottom. The loop would also pass with no frame at all, so the next check is needed.
        for (const CRect& frame : Frames(dc)) EXPECT_EQ(frame, (CRect{327, 97, 579, 119}));
        EXPECT_FALSE(Frames(dc).empty());
    }
}

// A slot's hour is its index plus 5, so index 21 is hour 26, the last one drawn. Both timetables
// are in the same document; the page number alone keeps the second off the page.
TEST_F(JikokuPage, OnlyTheHoursOfThePageShownAreDrawn) {
    CJikoku& shown = AddTimetable(1, 0);
    shown.lines[21] = CString("last");
    shown.lines[22] = CString("beyond"); // hour 27 has no place on the page
    CJikoku& other = AddTimetable(2, 0);
    other.lines[0] = CString("other page");
    other.station = CString("elsewhere");
    page::DrawPage(dc, doc);
    EXPECT_EQ(TextCall(dc, "last")->point, (CPoint{330, 330}));
    EXPECT_FALSE(TextCall(dc, "beyond"));
    EXPECT_FALSE(TextCall(dc, "other page"));
    EXPECT_FALSE(TextCall(dc, "elsewhere"));
}

TEST_F(JikokuPage, EmptyPageShowsGridLabelsAndSelection) {
    page::DrawPage(dc, doc);
    // The selection here is the view's initial one, as the test sets none. It is filled even
    // though the page has no timetable.
    EXPECT_TRUE(Filled(dc, {45, 95, 300, 120}, render::kSelectionGreen)); // slot 1
    EXPECT_EQ(IndicesOf(dc, Op::lineTo).size(), 5u + 3u + 12u);
    EXPECT_TRUE(HasLine(dc, {325, 70}, {325, 345}));
    EXPECT_EQ(TextCall(dc, "5")->point, (CPoint{25, 80}));
    EXPECT_EQ(TextCall(dc, "15")->point, (CPoint{25, 330}));
    EXPECT_EQ(TextCall(dc, "16")->point, (CPoint{305, 80}));
    EXPECT_EQ(TextCall(dc, "26")->point, (CPoint{305, 330}));
    EXPECT_EQ(TextCall(dc, " page1 ")->before.textColor, render::kWhite);
    // 22 hour labels, 5 to 26, and the page label.
    EXPECT_EQ(dc.CallsOf(Op::textOut).size(), 23u);
    // Without a timetable the selected slot gets its fill but no frame, unlike in the focus test
    // above.
    EXPECT_TRUE(Frames(dc).empty());
}

// Two timetables may share a page number; the one added first wins, and a page without any gives
// an empty result.
TEST_F(JikokuPage, FindJikokuFindsTheFirstOfThePage) {
    AddTimetable(2, 0).direction = CString("first");
    AddTimetable(2, 1).direction = CString("second");
    const auto pos = render::FindJikoku(doc.records, 2);
    ASSERT_TRUE(pos);
    EXPECT_EQ(doc.records.jikokuList.GetAt(*pos).direction, CString("first"));
    EXPECT_FALSE(render::FindJikoku(doc.records, 3));
}

} // namespace
