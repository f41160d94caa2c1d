// The schedule page: placement, hit tests, titles, colours and drawing order.
#include "render/CalendarPage.h"
#include "page/PageComposition.h"
#include "render/Primitives.h"
#include "tests/support/Records.h"
#include "tests/support/UnattendedDocument.h"
#include "tests/render/RecordingSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace recording;

// Draws onto a surface that records its calls, so the tests check positions, colours and order
// without any pixels. The recording grows until dc.Clear(), which a test has to call before it
// looks at a second drawing.
struct CalendarPage : testing::Test {
    test_support::TestDoc t;
    CVemoraDoc& doc = t.doc;
    CRecordingDC dc;

    // Sets the month shown and the selected day together. DrawDayTitle refuses a date outside that
    // month, so the title tests call this first.
    void Show(int y, int m, int d) {
        doc.view.mode = Mode::schedule;
        doc.view.calYear = y, doc.view.calMonth = m, doc.view.calDay = d;
    }
    // Only adds a record; it shows once the page is drawn.
    void AddTitle(int y, int m, int d, const CString& text) {
        test_support::AddText(doc.records.dayTitleList, y, m, d, text);
    }
};

// A date and the cell it belongs in, columns counted from Sunday and rows from the first week,
// both from 0.
struct PlacementCase {
    int y, m, d;
    int column, row; // -1: not in the month
};

TEST_F(CalendarPage, DaysSitInTheCellOfTheirWeekday) {
    // February 2004 starts on a Sunday, so day 1 is in the first cell. August 2003 starts in
    // column 5 and needs a sixth row: day 31 is cell 5 + 30 = 35, that is row 5, column 0. 30
    // February and day 0 lie just outside a month.
    const PlacementCase cases[] = {
        {2004, 2, 1, 0, 0}, {2004, 2, 29, 0, 4}, {2003, 8, 1, 5, 0},    {2003, 8, 31, 0, 5},
        {2000, 5, 3, 3, 0}, {2000, 5, 31, 3, 4}, {2004, 2, 30, -1, -1}, {2004, 2, 0, -1, -1},
    };
    for (const PlacementCase& c : cases) {
        const std::optional<CPoint> pos = render::GetDayTitlePos(c.y, c.m, c.d);
        // Leaves only this case's calls, without which the check for an empty recording would see
        // the fills of earlier dates.
        dc.Clear();
        const bool marked = render::MarkDayCell(dc, c.y, c.m, c.d);
        if (c.column < 0) {
            EXPECT_FALSE(pos) << c.y << "-" << c.m << "-" << c.d;
            EXPECT_FALSE(marked);
            EXPECT_TRUE(dc.calls().empty());
            continue;
        }
        ASSERT_TRUE(pos) << c.y << "-" << c.m << "-" << c.d;
        // Titles start 4 units right of and 20 below the cell's corner: 3 May 2000, in column 3,
        // row 0, gives (264, 85).
        EXPECT_EQ(*pos, (CPoint{24 + 80 * c.column, 85 + 50 * c.row}));
        EXPECT_TRUE(marked);
        const CRect cell{20 + 80 * c.column, 65 + 50 * c.row, 100 + 80 * c.column, 115 + 50 * c.row};
        EXPECT_TRUE(Filled(dc, cell, render::kSelectionGreen)) << c.y << "-" << c.m << "-" << c.d;
        // The grey fill looked for next must come from UnmarkDayCell alone.
        dc.Clear();
        EXPECT_TRUE(render::UnmarkDayCell(dc, c.y, c.m, c.d));
        EXPECT_TRUE(Filled(dc, cell, render::kPageGrey));
    }
}

// A point, the month on show and the day expected under it.
struct HitCase {
    int x, y, year, month;
    int day; // 0: nothing
};

TEST(CalendarHitTest, PointsToDays) {
    // Lines belong to no cell, so cell (0, 0) begins at (21, 66) and not at (20, 65). The day is
    // row * 7 + column + 1 less the blank cells before day 1: (101, 116) is row 1, column 1, and
    // May 2000 has one blank, so 7 + 1 + 1 - 1 = 8. A result below 1 or past the month's end hits
    // nothing.
    const HitCase cases[] = {
        {21, 66, 2004, 2, 1},   // cell (0, 0) of a month that starts on a Sunday
        {21, 66, 2000, 5, 0},   // the same cell before day 1
        {100, 70, 2004, 2, 0},  // on a column line
        {60, 115, 2004, 2, 0},  // on a row line
        {60, 65, 2004, 2, 0},   // on the line under the weekday row
        {60, 55, 2004, 2, 0},   // in the weekday row
        {60, 35, 2004, 2, 0},   // in the head
        {20, 80, 2004, 2, 0},   // on the outer frame
        {579, 364, 2004, 2, 0}, // the empty last row
        {21, 364, 2003, 8, 31}, // the sixth row
        {579, 114, 2000, 5, 6}, // the far corner of a cell
        {101, 116, 2000, 5, 8},
    };
    for (const HitCase& c : cases) {
        const std::optional<render::DayHit> hit = render::HitTestCalendar(c.x, c.y, c.year, c.month);
        if (c.day == 0) {
            // The message reads hit->day only when the check fails, that is, when there is a hit
            // to read.
            EXPECT_FALSE(hit) << "(" << c.x << ", " << c.y << ") hit day " << hit->day;
        } else {
            // ASSERT, because the next line dereferences the hit.
            ASSERT_TRUE(hit) << "(" << c.x << ", " << c.y << ")";
            EXPECT_EQ(hit->day, c.day) << "(" << c.x << ", " << c.y << ")";
        }
    }
    // Compares whole hits: the day, its column (0 for Sunday, 6 for Saturday) and two corners of
    // the cell. Those corners lie on the grid lines, though points on the lines are not hits
    // themselves.
    EXPECT_EQ(render::HitTestCalendar(21, 66, 2004, 2), (render::DayHit{1, 0, {20, 65}, {100, 115}}));
    EXPECT_EQ(render::HitTestCalendar(579, 114, 2000, 5), (render::DayHit{6, 6, {500, 65}, {580, 115}}));
}

// A title and the text expected on each of its lines.
struct SplitCase {
    const char* title; // UTF-8
    const char* first;
    const char* second; // "" when the title takes one line
};

TEST_F(CalendarPage, TitlesOfFourteenBytesOrMoreTakeTwoLines) {
    // A split line holds at most 12 bytes, yet 13 bytes still stay on one line. Bytes are those of
    // CP932: in "abcdefghijk会議" the first kanji would take bytes 12 and 13, so it moves whole to
    // the second line and the first keeps 11.
    const SplitCase cases[] = {
        {"abcdefghijklm", "abcdefghijklm", ""},                       // 13 bytes
        {"abcdefghijklmn", "abcdefghijkl", "mn"},                     // 14 bytes
        {"会議会議会議会議会議会議", "会議会議会議", "会議会議会議"}, // 24 bytes
        {"abcdefghijk会議", "abcdefghijk", "会議"},                   // a character at byte 12
        {"abcdefghijｶﾅ会議", "abcdefghijｶﾅ", "会議"},                 // half-width kana are one byte
    };
    // Selects day 1, which leaves day 10 an ordinary, unselected cell.
    Show(2000, 5, 1);
    for (const SplitCase& c : cases) {
        dc.Clear();
        ASSERT_TRUE(render::DrawDayTitle(dc, doc, 2000, 5, 10, Sjis(c.title)));
        const std::vector<Call> texts = dc.CallsOf(Op::textOut);
        // 10 May 2000 is a Wednesday: column 3, row 1.
        ASSERT_EQ(texts.size(), *c.second ? 2u : 1u) << c.title;
        // Column 3, row 1: 24 + 80 * 3 = 264 and 85 + 50 = 135. The second line is 14 units lower,
        // at 149.
        EXPECT_EQ(texts[0].point, (CPoint{264, 135}));
        EXPECT_EQ(texts[0].text.ToUtf8(), c.first);
        if (*c.second) {
            EXPECT_EQ(texts[1].point, (CPoint{264, 149}));
            EXPECT_EQ(texts[1].text.ToUtf8(), c.second);
        }
    }
}

// A title longer than the 24 bytes the entry dialog allows (a file may hold
// hundreds of kilobytes) is cut to the two lines its cell shows; the record
// keeps every byte.
TEST_F(CalendarPage, ALongerTitleIsCutToItsCell) {
    // Each line is cut at 12 bytes by itself. In the last case 23 letters come before the kanji:
    // the second line has 11 bytes, a kanji would make 13, so it is left out whole.
    const SplitCase cases[] = {
        {"会議会議会議会議会議会議a", "会議会議会議", "会議会議会議"},   // 25 bytes
        {"abcdefghijkl会議会議会議a会", "abcdefghijkl", "会議会議会議"}, // 12 + 12 + 3
        {"abcdefghijklmnopqrstuvw会議", "abcdefghijkl", "mnopqrstuvw"},  // no half character
    };
    Show(2000, 5, 1);
    for (const SplitCase& c : cases) {
        dc.Clear();
        ASSERT_TRUE(render::DrawDayTitle(dc, doc, 2000, 5, 10, Sjis(c.title)));
        const std::vector<Call> texts = dc.CallsOf(Op::textOut);
        ASSERT_EQ(texts.size(), 2u) << c.title;
        EXPECT_EQ(texts[0].text.ToUtf8(), c.first);
        EXPECT_EQ(texts[1].text.ToUtf8(), c.second);
    }
    // Nine bytes a turn, so the cuts fall at changing places among the characters.
    std::string bytes;
    while (bytes.size() < 300 * 1024) bytes += std::string(Sjis("会議資料a").bytes());
    const CString title(bytes);
    dc.Clear();
    ASSERT_TRUE(render::DrawDayTitle(dc, doc, 2000, 5, 10, title));
    const std::vector<Call> texts = dc.CallsOf(Op::textOut);
    ASSERT_EQ(texts.size(), 2u);
    // Four kanji, a letter and one more kanji are 11 bytes; the next kanji would make 13. The
    // second line starts with that kanji and stops at 11 bytes for the same reason.
    EXPECT_EQ(texts[0].text.ToUtf8(), "会議資料a会");
    EXPECT_EQ(texts[1].text.ToUtf8(), "議資料a会議");
    EXPECT_EQ(title.GetLength(), static_cast<int>(bytes.size()));
}

TEST_F(CalendarPage, TitlesOfOtherMonthsAreNotDrawn) {
    Show(2000, 5, 1);
    // Right day, wrong month; then right month, wrong year; then a day that May does not have.
    // Each must return false and leave nothing recorded.
    EXPECT_FALSE(render::DrawDayTitle(dc, doc, 2000, 6, 10, CString("x")));
    EXPECT_FALSE(render::DrawDayTitle(dc, doc, 2001, 5, 10, CString("x")));
    EXPECT_FALSE(render::DrawDayTitle(dc, doc, 2000, 5, 32, CString("x")));
    EXPECT_TRUE(dc.calls().empty());
}

TEST_F(CalendarPage, TitleColoursFollowRestDaysAndSelection) {
    Show(2000, 5, 10);
    // Three different texts, because TextCall finds a call by its bytes and returns the first
    // match.
    render::DrawDayTitle(dc, doc, 2000, 5, 10, CString("sel"));  // selected Wednesday
    render::DrawDayTitle(dc, doc, 2000, 5, 3, CString("hol"));   // 憲法記念日
    render::DrawDayTitle(dc, doc, 2000, 5, 11, CString("work")); // Thursday
    // The colours are read from the surface's state as it stood before the call.
    EXPECT_EQ(TextCall(dc, "sel")->before.bkColor, render::kSelectionGreen);
    EXPECT_EQ(TextCall(dc, "sel")->before.textColor, render::kBlack);
    EXPECT_EQ(TextCall(dc, "hol")->before.textColor, render::kRed);
    EXPECT_EQ(TextCall(dc, "hol")->before.bkColor, render::kPageGrey);
    EXPECT_EQ(TextCall(dc, "work")->before.textColor, render::kBlack);
    doc.view.viewFocused = 0;
    // Needed because TextCall would otherwise find the earlier, green "sel".
    dc.Clear();
    render::DrawDayTitle(dc, doc, 2000, 5, 10, CString("sel"));
    EXPECT_EQ(TextCall(dc, "sel")->before.bkColor, render::kPageGrey);
}

TEST_F(CalendarPage, NumbersAndHolidayNames) {
    Show(2000, 11, 1);
    // With this at 0 a holiday keeps its name on the page but loses its red; Saturday stays red
    // either way.
    doc.records.holidayRest = 0;
    render::DrawCalendarPage(dc, doc, 2000, 11, 1);
    // 3 November 2000, a Friday: column 5, row 0; an ordinary colour when
    // holidays are not rest days.
    const std::vector<Call> at3 = TextsAt(dc, {425, 68});
    // Column 5, row 0: 20 + 80 * 5 + 5 = 425 and 65 + 3 = 68. The holiday's name follows 15 units
    // to the right at the same height.
    ASSERT_EQ(at3.size(), 1u);
    EXPECT_EQ(at3[0].text, CString("3"));
    EXPECT_EQ(at3[0].before.textColor, render::kBlack);
    const std::optional<Call> name = TextCall(dc, "文化の日");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->point, (CPoint{440, 68}));
    EXPECT_EQ(name->before.font, render::GothicFont(10));
    EXPECT_EQ(name->before.textColor, render::kBlack);
    // Saturday 4 November is red.
    EXPECT_EQ(TextsAt(dc, {505, 68}).at(0).before.textColor, render::kRed);

    doc.records.holidayRest = 1;
    // Without this, at(0) would return the black number of the first drawing.
    dc.Clear();
    render::DrawCalendarPage(dc, doc, 2000, 11, 1);
    EXPECT_EQ(TextsAt(dc, {425, 68}).at(0).before.textColor, render::kRed);
    EXPECT_EQ(TextCall(dc, "文化の日")->before.textColor, render::kRed);
}

TEST_F(CalendarPage, PageTitleAndTodayLabel) {
    Show(2000, 11, 1);
    // Today lies in another month than the one shown, so the label cannot be taken from the page's
    // own date. The year 2000 is Heisei 12, hence "H.12.5.3".
    doc.view.todayYear = 2000, doc.view.todayMonth = 5, doc.view.todayDay = 3;
    page::DrawPage(dc, doc);
    const std::optional<Call> title = TextCall(dc, Sjis("　平成十二年十一月　"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->point, (CPoint{40, 27}));
    EXPECT_EQ(title->before.font, render::MinchoFont(16));
    const std::optional<Call> today = TextCall(dc, "H.12.5.3");
    ASSERT_TRUE(today);
    EXPECT_EQ(today->point, (CPoint{508, 27}));
}

TEST_F(CalendarPage, SelectionIsFilledOnlyWhileFocusedButAlwaysFramed) {
    Show(2000, 5, 10);
    for (int focused : {1, 0}) {
        doc.view.viewFocused = focused;
        dc.Clear();
        page::DrawPage(dc, doc);
        // The cell of 10 May, in column 3, row 1. The next check looks for green anywhere, so no
        // other fill may keep it once focus is lost.
        EXPECT_EQ(Filled(dc, {260, 115, 340, 165}, render::kSelectionGreen), focused == 1);
        EXPECT_EQ(AnyFillOf(dc, render::kSelectionGreen), focused == 1);
        // Exactly one frame, in both states: it surrounds the day's number, drawn at (265, 118),
        // and not the whole cell.
        EXPECT_EQ(Frames(dc), (std::vector<CRect>{{262, 118, 280, 130}}));
        EXPECT_EQ(TextsAt(dc, {265, 118}).at(0).before.bkColor, focused ? render::kSelectionGreen : render::kPageGrey);
    }
}

TEST_F(CalendarPage, FillsThenLinesThenTexts) {
    Show(2000, 5, 10);
    AddTitle(2000, 5, 10, CString("title"));
    page::DrawPage(dc, doc);
    const std::vector<std::size_t> fills = IndicesOf(dc, Op::fillRect);
    const std::vector<std::size_t> lines = IndicesOf(dc, Op::lineTo);
    // The counts are exact, so a fill or line added to the page has to be added here as well.
    ASSERT_EQ(fills.size(), 3u); // band, body, selection
    ASSERT_EQ(lines.size(), 17u);
    // The last fill comes before the first line; a later one would paint over the grid.
    EXPECT_LT(fills.back(), lines.front());
    // Only today's label in the head band is drawn before the grid.
    const std::size_t lastLine = lines.back();
    for (std::size_t i = 0; i < dc.calls().size(); ++i) {
        const Call& c = dc.calls()[i];
        // The body starts at y 45; texts above it are in the head band and may come earlier.
        if (c.op == Op::textOut && c.point.y >= 45) {
            EXPECT_GT(i, lastLine) << c.text.ToUtf8();
        }
    }
    // Day titles come after the numbers and the other texts of the page.
    EXPECT_EQ(dc.CallsOf(Op::textOut).back().text, CString("title"));
}

TEST_F(CalendarPage, ClearBlanksTheBodyAndTheTitle) {
    // Needs no document: it paints the body grey and writes full-width spaces over the title, from
    // x 36, a little left of where the title starts at 40.
    render::ClearCalendarPage(dc);
    EXPECT_TRUE(Filled(dc, {20, 45, 580, 365}, render::kPageGrey));
    const std::optional<Call> blank = TextCall(dc, "　　　　　　　　");
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank->point, (CPoint{36, 27}));
}

TEST_F(CalendarPage, FindDayTitleFindsTheFirstRecordOfTheDate) {
    // A record of another day stands first, so returning the head of the list would fail; the two
    // records of 10 May then show that the earlier one wins.
    AddTitle(2000, 5, 9, CString("other"));
    AddTitle(2000, 5, 10, CString("first"));
    AddTitle(2000, 5, 10, CString("second"));
    const auto pos = render::FindDayTitle(doc.records, 2000, 5, 10);
    // ASSERT, because the position is dereferenced next.
    ASSERT_TRUE(pos);
    EXPECT_EQ(doc.records.dayTitleList.GetAt(*pos).text, CString("first"));
    EXPECT_FALSE(render::FindDayTitle(doc.records, 2000, 6, 10));
}

} // namespace
