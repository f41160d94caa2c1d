// Turning pages and months, the mode switch and the jumps to a date or to the
// first and last day with a title.
#include "EditorFixture.h"

#include "render/Primitives.h"

namespace {

using namespace editor_test;
using Step = CPageEditor::PageStep;
using Notifications = std::vector<std::string>;

// One table row: the date shown before the step, the step, and the date wanted after it. A wanted
// date equal to the starting one means that the step has nowhere to go.
struct MonthTurn {
    int year, month, day;
    Step step;
    int wantYear, wantMonth, wantDay;
};

class MonthTurns : public PageEditorTest, public testing::WithParamInterface<MonthTurn> {};

TEST_P(MonthTurns, TheScheduleTurnsByMonthsAndHomeIsToday) {
    const MonthTurn t = GetParam();
    // Today is set in the view, so the home case has one known result, 2026-12-20, which no other
    // case starts from or ends on.
    doc.view.todayYear = 2026;
    doc.view.todayMonth = 12;
    doc.view.todayDay = 20;
    doc.view.calYear = t.year;
    doc.view.calMonth = t.month;
    doc.view.calDay = t.day;
    editor.TurnPage(dc, t.step);
    EXPECT_EQ(std::tuple(doc.view.calYear, doc.view.calMonth, doc.view.calDay),
              std::tuple(t.wantYear, t.wantMonth, t.wantDay));
    // Exactly one notification in every case, also in the two at the ends of the calendar where
    // the date does not move.
    EXPECT_EQ(log.received, Notifications{Memo(Mode::schedule)});
}

// Turning carries into the year both ways: December 2000 goes to January 2001 and back. The day
// number is kept as it is, so March 31 becomes an April 31 that no cell matches. Year 9999 month
// 12 and year 1 month 1 are the last stops.
INSTANTIATE_TEST_SUITE_P(Schedule, MonthTurns,
                         testing::Values(MonthTurn{2000, 12, 5, Step::forward, 2001, 1, 5},
                                         MonthTurn{2001, 1, 5, Step::back, 2000, 12, 5},
                                         MonthTurn{2000, 3, 31, Step::forward, 2000, 4, 31}, // no day marked
                                         MonthTurn{1999, 7, 1, Step::home, 2026, 12, 20},
                                         MonthTurn{9999, 12, 1, Step::forward, 9999, 12, 1},
                                         MonthTurn{1, 1, 1, Step::back, 1, 1, 1}));

TEST_F(PageEditorTest, AMonthWithoutTheSelectedDayShowsNoMark) {
    doc.view.calMonth = 3;
    doc.view.calDay = 31;
    editor.TurnPage(dc, Step::forward);
    // April has 30 days, so after the turn from March 31 no cell may be filled in the selection
    // colour.
    EXPECT_FALSE(recording::AnyFillOf(dc, render::kSelectionGreen));
    // Without this check the missing green would also pass if nothing had been drawn at all.
    EXPECT_TRUE(recording::Filled(dc, {20, 45, 580, 365}, render::kPageGrey)); // the page cleared first
}

// One turn of a numbered page. A refused step has wantPage equal to page and carries the message
// the user is shown.
struct PageTurn {
    Mode mode;
    int page;
    Step step;
    int wantPage;
    const char* message; // nullptr: none
};

class NumberedPages : public PageEditorTest, public testing::WithParamInterface<PageTurn> {};

TEST_P(NumberedPages, PagesRunFromOneToFortyNine) {
    const PageTurn t = GetParam();
    doc.view.mode = t.mode;
    // Binds to the page number of the mode under test, so one body serves all three. Any mode
    // other than mail and timetable falls through to the fuel page, so a schedule row would check
    // the wrong number.
    int& page = t.mode == Mode::mail        ? doc.view.mailPage
                : t.mode == Mode::timetable ? doc.view.jikokuPage
                                            : doc.view.s_nenpipage;
    page = t.page;
    // Two different values, neither of them zero, so that a reset or a mix-up of the two
    // selections would show.
    doc.view.mailRow = 5;
    doc.view.jikokuSlot = 7;
    editor.TurnPage(dc, t.step);

    EXPECT_EQ(page, t.wantPage);
    EXPECT_EQ(std::tuple(doc.view.mailRow, doc.view.jikokuSlot), std::tuple(5, 7)); // the selection stays
    EXPECT_EQ(prompt.asked,
              t.message ? std::vector<std::string>{std::string("message:") + t.message} : std::vector<std::string>{});
    // The memo follows even a refused step; the label above the repainted
    // part of the page is drawn at once.
    Notifications expected{Memo(t.mode)};
    // The fuel page sends a second notification after the memo's. The lists are compared in order,
    // so the memo has to come first.
    if (t.mode == Mode::fuel) expected.push_back(kFuelList);
    EXPECT_EQ(log.received, expected);
    EXPECT_TRUE(recording::TextCall(dc, (" page" + std::to_string(t.wantPage) + " ").c_str()));
    EXPECT_EQ(host.invalidatedRows, std::vector<int>{0});
}

// The limits are tried from both sides: 48 to 49 passes silently, while 49 forward and 1 back stay
// put with a message. Home goes from page 7 straight to 1.
INSTANTIATE_TEST_SUITE_P(
    Modes, NumberedPages,
    testing::Values(PageTurn{Mode::mail, 3, Step::forward, 4, nullptr}, PageTurn{Mode::mail, 3, Step::back, 2, nullptr},
                    PageTurn{Mode::timetable, 49, Step::forward, 49, "これ以上のデータは作成できません。"},
                    PageTurn{Mode::timetable, 1, Step::back, 1, "最初のページです。"},
                    PageTurn{Mode::fuel, 7, Step::home, 1, nullptr},
                    PageTurn{Mode::fuel, 48, Step::forward, 49, nullptr}));

TEST_F(PageEditorTest, FirstAndLastDayTitleSelectTheEarliestAndLatestDate) {
    // The earliest date is added second, so taking the first title added would give 2000-05-05
    // instead of 1999-03-03.
    AddTitle(2000, 5, 5, "連休");
    AddTitle(1999, 3, 3, "ひな祭り");
    AddTitle(2000, 4, 1, "");       // a cleared title still counts
    AddTitle(2300, 1, 1, "遠い先"); // beyond any fixed bound, still the latest
    // Starting in another mode shows that the jump also switches to the schedule.
    doc.view.mode = Mode::timetable;
    editor.OnFirstDayTitle();
    EXPECT_EQ(std::tuple(doc.view.calYear, doc.view.calMonth, doc.view.calDay), std::tuple(1999, 3, 3));
    EXPECT_EQ(doc.view.mode, Mode::schedule);
    // These two counts belong to the first jump alone, so they are read before OnLastDayTitle
    // runs.
    EXPECT_EQ(log.received, (Notifications{Memo(Mode::schedule), Memo(Mode::schedule)}));
    EXPECT_EQ(host.viewRepaints, 2);
    editor.OnLastDayTitle();
    EXPECT_EQ(std::tuple(doc.view.calYear, doc.view.calMonth, doc.view.calDay), std::tuple(2300, 1, 1));
}

// A file may hold any int as a title's date; the page shows the nearest
// date of the calendar and its page turns stay within it, the title as stored.
TEST_F(PageEditorTest, TitlesOfExtremeYearsShowAtTheCalendarsEnds) {
    // Month and day lie outside the calendar as well; the date shown is the very first one, 1-1-1,
    // not just year 1 with the stored month and day.
    AddTitle(std::numeric_limits<int>::min(), -5, 0, "古すぎ");
    AddTitle(std::numeric_limits<int>::max(), 13, 99, "先すぎ");
    editor.OnFirstDayTitle();
    EXPECT_EQ(std::tuple(doc.view.calYear, doc.view.calMonth, doc.view.calDay), std::tuple(1, 1, 1));
    editor.TurnPage(dc, Step::back);
    EXPECT_EQ(std::tuple(doc.view.calYear, doc.view.calMonth), std::tuple(1, 1));
    editor.OnLastDayTitle();
    EXPECT_EQ(std::tuple(doc.view.calYear, doc.view.calMonth, doc.view.calDay), std::tuple(9999, 12, 31));
    editor.TurnPage(dc, Step::forward);
    EXPECT_EQ(std::tuple(doc.view.calYear, doc.view.calMonth), std::tuple(9999, 12));
    // The limits apply to the shown date only: the stored keys still hold the extreme values after
    // both jumps and both turns.
    EXPECT_EQ(doc.records.dayTitleList.GetHead().key1, std::numeric_limits<int>::min());
    EXPECT_EQ(doc.records.dayTitleList.GetTail().key1, std::numeric_limits<int>::max());
}

TEST_F(PageEditorTest, WithoutDayTitlesTheJumpsSaySoAndChangeNothing) {
    test_support::AddDayMemo(doc, 2000, 6, 1, "メモだけ"); // a day with only a memo is not found
    editor.OnFirstDayTitle();
    editor.OnLastDayTitle();
    EXPECT_EQ(prompt.asked, (std::vector<std::string>{"message:探したいけどデータがないっすよ。",
                                                      "message:探したいけどデータがないっすよ。"}));
    // The date the fixture starts on, which this test never sets. With no notification either, the
    // failed jumps touched neither the date nor the memo.
    EXPECT_EQ(std::tuple(doc.view.calYear, doc.view.calMonth, doc.view.calDay), std::tuple(2000, 5, 3));
    EXPECT_TRUE(log.received.empty());
}

} // namespace
