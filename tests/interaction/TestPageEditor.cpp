// Editing on the page without a window: what a click, a double click and a
// key select, draw, store and tell the memo pane, mode by mode.
#include "EditorFixture.h"
#include "model/SettingsStore.h"

#include "interaction/PageKeys.h"
#include "page/PageComposition.h"
#include "render/Primitives.h"

namespace {

using namespace editor_test;
namespace keys = page_keys;

// The cell of day d in May 2000, which starts on a Monday.
CPoint May2000Cell(int day) {
    // With Sunday in column 0, 1 May has index 1, so the index equals the day and no offset is
    // added.
    const int index = day; // Monday is column 1
    // Cells are 80 wide and 50 high from (20, 65), and the result is the cell's centre. Day 15 is
    // in column 1, row 2: x = 20 + 80 + 40 = 140, y = 65 + 100 + 25 = 190.
    return {20 + 80 * (index % 7) + 40, 65 + 50 * (index / 7) + 25};
}

TEST_F(PageEditorTest, ClickOnADaySelectsItRedrawsAtOnceAndShowsItsMemo) {
    editor.OnLButtonDown(dc, May2000Cell(15));

    EXPECT_EQ(doc.view.calDay, 15);
    EXPECT_EQ(host.focusTaken, 1);
    // Both cells must be filled by the click itself: day 3, selected by the fixture, goes back to
    // grey at x 260 to 340, and day 15 turns green at x 100 to 180, y 165 to 215.
    EXPECT_TRUE(recording::Filled(dc, {20 + 80 * 3, 65, 100 + 80 * 3, 115}, render::kPageGrey));        // day 3
    EXPECT_TRUE(recording::Filled(dc, {20 + 80 * 1, 165, 100 + 80 * 1, 215}, render::kSelectionGreen)); // day 15
    EXPECT_EQ(log.received, std::vector<std::string>{Memo(Mode::schedule)});
    EXPECT_EQ(SelectedDateText(doc), Sjis("2000年5月15日"));
    EXPECT_TRUE(host.invalidatedRows.empty()); // drawn at once, no repaint needed
}

TEST_F(PageEditorTest, ClicksThatHitNothingChangeNothingButStillDrawTheTitles) {
    AddTitle(2000, 5, 3, "会議");
    // The points are the blank Sunday cell before 1 May, the line between columns 0 and 1 (20 + 80
    // = 100), two heights above the grid's top at 65 and one below its six rows, which end at 65 +
    // 6 * 50 = 365.
    for (const CPoint p : {CPoint{60, 90}, CPoint{100, 90}, CPoint{300, 35}, CPoint{300, 55}, CPoint{300, 368}}) {
        // Cleared each time, so that the title found below was drawn by this click.
        dc.Clear();
        editor.OnLButtonDown(dc, p);
        EXPECT_EQ(doc.view.calDay, 3) << p.x << "," << p.y;
        EXPECT_TRUE(recording::TextCall(dc, "会議")) << p.x << "," << p.y;
    }
    EXPECT_EQ(log.MemosShown(), 0);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(PageEditorTest, ClickSelectsTheMailRowAndTheTimetableSlotNothingOnTheFuelPage) {
    doc.view.mode = Mode::mail;
    // y is 46 + 100 = 146, the top edge of row 4, which belongs to that row.
    editor.OnLButtonDown(dc, {200, 46 + 25 * 4});
    EXPECT_EQ(doc.view.mailRow, 4);
    EXPECT_TRUE(recording::TextCall(dc, "名　前")); // the page redrawn over the fills

    doc.view.mode = Mode::timetable;
    // Slots 0 to 10 fill the left column and 11 to 21 the right one, so the first line on the
    // right is slot 11.
    editor.OnLButtonDown(dc, {310, 80});
    EXPECT_EQ(doc.view.jikokuSlot, 11);

    doc.view.mode = Mode::fuel;
    editor.OnLButtonDown(dc, {300, 200});
    // Two entries for three clicks: the fuel page selects nothing and sends no notification.
    EXPECT_EQ(log.received, (std::vector<std::string>{Memo(Mode::mail), Memo(Mode::timetable)}));
}

TEST_F(PageEditorTest, DoubleClickTitlesTheDayWithThePromptNamingIt) {
    // Windows delivers the first click of a double click as a plain button down, so the test sends
    // that first.
    editor.OnLButtonDown(dc, May2000Cell(15));
    dialogs.dayTitles.push_back(Sjis("歯医者"));
    editor.OnLButtonDblClk(dc, May2000Cell(15));

    EXPECT_EQ(dialogs.asked.back(), "dayTitle:2000年5月15日のﾀｲﾄﾙが、24文字以内で入力できるよーん。");
    ASSERT_EQ(doc.records.dayTitleList.GetCount(), 1);
    const CText& title = doc.records.dayTitleList.GetHead();
    EXPECT_EQ(std::tuple(title.key1, title.key2, title.key3, title.caretLine, title.lineCount),
              std::tuple(2000, 5, 15, 0, 0));
    EXPECT_EQ(title.text, Sjis("歯医者"));
    EXPECT_TRUE(recording::TextCall(dc, "歯医者"));
    EXPECT_TRUE(doc.IsModified());
    // Storing draws the title at once and also asks for one repaint; the single click before it
    // asked for none.
    EXPECT_EQ(host.invalidatedRows, std::vector<int>{0});
}

TEST_F(PageEditorTest, DoubleClickStartsWithTheTitleAndAClearedTitleKeepsItsRecord) {
    AddTitle(2000, 5, 3, "会議");
    // OK with an empty text. For a day that has a title the text is emptied and the record stays
    // in the list.
    dialogs.dayTitles.push_back(CString());
    editor.OnLButtonDblClk(dc, May2000Cell(3));
    EXPECT_EQ(dialogs.lastDayTitle, Sjis("会議"));
    ASSERT_EQ(doc.records.dayTitleList.GetCount(), 1);
    EXPECT_TRUE(doc.records.dayTitleList.GetHead().text.IsEmpty());
}

TEST_F(PageEditorTest, AnEmptyTitleForADayWithoutOneOrCancelStoresNothing) {
    dialogs.dayTitles.push_back(CString());
    editor.OnLButtonDblClk(dc, May2000Cell(3));
    dialogs.dayTitles.push_back(std::nullopt); // Cancel
    editor.OnLButtonDblClk(dc, May2000Cell(3));
    EXPECT_EQ(doc.records.dayTitleList.GetCount(), 0);
    EXPECT_FALSE(doc.IsModified());
    // Each double click repaints after its dialog, whether the answer was an empty title or
    // Cancel.
    EXPECT_EQ(host.invalidatedRows, (std::vector<int>{0, 0}));
}

TEST_F(PageEditorTest, DoubleClickOnARowAddsThenOverwritesItsEntry) {
    doc.view.mode = Mode::mail;
    doc.view.mailPage = 3;
    const CPoint row4{60, 46 + 25 * 4 + 10};
    editor.OnLButtonDown(dc, row4);
    const CEntryDialogs::Contact first{Sjis("山田"), Sjis("yamada@example.jp"), Sjis("090-1234-5678"), Sjis("同窓")};
    dialogs.contacts.push_back(first);
    editor.OnLButtonDblClk(dc, row4);
    // The row has no entry yet, so the dialog opens blank; the second time it must open with what
    // was stored.
    EXPECT_EQ(dialogs.lastContact, CEntryDialogs::Contact{});
    EXPECT_TRUE(recording::TextCall(dc, "yamada@example.jp"));

    CEntryDialogs::Contact second = first;
    second.phone = Sjis("080-0000-0000");
    dialogs.contacts.push_back(second);
    editor.OnLButtonDblClk(dc, row4);
    EXPECT_EQ(dialogs.lastContact, first);

    // The entry of this row and page is overwritten, so the second OK adds no record.
    ASSERT_EQ(doc.records.mailEntryList.GetCount(), 1);
    const CMail& entry = doc.records.mailEntryList.GetHead();
    EXPECT_EQ(std::tuple(entry.row, entry.page), std::tuple(4, 3));
    EXPECT_EQ(entry.phone, Sjis("080-0000-0000"));
    EXPECT_EQ(entry.name, Sjis("山田"));
}

TEST_F(PageEditorTest, TimetableHeadOpensTheStationAndAnHourItsLine) {
    doc.view.mode = Mode::timetable;
    dialogs.stations.push_back(CEntryDialogs::Station{Sjis("新宿"), Sjis("八王子方面"), 0});
    editor.OnLButtonDblClk(dc, {100, 70}); // the head's edge is inside it
    dialogs.hourLines.push_back(Sjis("05 25 45"));
    editor.OnLButtonDown(dc, {100, 80});
    editor.OnLButtonDblClk(dc, {100, 80});

    // The hour in the prompt is the slot plus 5: slot 0 asks for hour 5, slot 13 for hour 18.
    EXPECT_EQ(dialogs.asked, (std::vector<std::string>{"station:", "hourLine:5時の時刻を入力してね。"}));
    ASSERT_EQ(doc.records.jikokuList.GetCount(), 1);
    const CJikoku& timetable = doc.records.jikokuList.GetHead();
    EXPECT_EQ(timetable.station, Sjis("新宿"));
    EXPECT_EQ(timetable.direction, Sjis("八王子方面"));
    EXPECT_EQ(timetable.page, 1);
    EXPECT_EQ(timetable.lines[0], Sjis("05 25 45"));
    EXPECT_TRUE(timetable.lines[1].IsEmpty()); // the slot selected when the station was added
}

TEST_F(PageEditorTest, AnHourOnAPageWithoutTimetableCreatesOneWithThatLineOnly) {
    doc.view.mode = Mode::timetable;
    doc.view.jikokuPage = 4;
    dialogs.hourLines.push_back(Sjis("01 31"));
    editor.OnLButtonDblClk(dc, {400, 80 + 25 * 2}); // slot 13, hour 18
    ASSERT_EQ(doc.records.jikokuList.GetCount(), 1);
    const CJikoku& timetable = doc.records.jikokuList.GetHead();
    // No button down came before: the double click selects the slot by itself.
    EXPECT_EQ(doc.view.jikokuSlot, 13);
    EXPECT_EQ(dialogs.asked.back(), "hourLine:18時の時刻を入力してね。");
    EXPECT_TRUE(timetable.station.IsEmpty());
    EXPECT_TRUE(timetable.direction.IsEmpty());
    EXPECT_EQ(timetable.dayType, 0);
    EXPECT_EQ(timetable.page, 4);
    for (int line = 0; line < CJikoku::kLines; ++line) EXPECT_EQ(timetable.lines[line].IsEmpty(), line != 13) << line;
}

TEST_F(PageEditorTest, EditingOneFieldOfATimetableKeepsEveryOther) {
    doc.view.mode = Mode::timetable;
    // The reference is read again after a second timetable is added and edits are made, so records
    // must stay at their address and be overwritten in place.
    CJikoku& page1 = AddTimetable(1, "渋谷");
    page1.note = Sjis("old");
    AddTimetable(2, "池袋");
    // Page 2 is edited first and page 1 afterwards, so an edit that hit the first or last record
    // regardless of the page would show.
    doc.view.jikokuPage = 2;
    dialogs.stations.push_back(CEntryDialogs::Station{Sjis("目白"), Sjis("上野方面"), 0});
    editor.OnLButtonDblClk(dc, {300, 40});
    EXPECT_EQ(dialogs.lastStation, (CEntryDialogs::Station{Sjis("池袋"), Sjis("東京方面"), 1}));

    doc.view.jikokuPage = 1;
    doc.view.jikokuSlot = 3;
    dialogs.hourLines.push_back(Sjis("15 45"));
    Press(keys::kEnter);
    EXPECT_EQ(dialogs.lastHourLine, Sjis("05 35"));

    EXPECT_EQ(page1.station, Sjis("渋谷"));
    EXPECT_EQ(page1.direction, Sjis("東京方面"));
    EXPECT_EQ(page1.dayType, 1);
    EXPECT_EQ(page1.lines[0], Sjis("10 40"));
    EXPECT_EQ(page1.lines[3], Sjis("15 45"));
    EXPECT_TRUE(page1.note.IsEmpty()); // every overwrite leaves the trailing text empty
    const CJikoku& page2 = doc.records.jikokuList.GetTail();
    EXPECT_EQ(page2.station, Sjis("目白"));
    EXPECT_EQ(page2.dayType, 0);
    EXPECT_EQ(page2.lines[3], Sjis("05 35")); // the station dialog keeps the hour lines
}

TEST_F(PageEditorTest, FuelHeadNamesTheCarAndKeepsItsRefuellings) {
    doc.view.mode = Mode::fuel;
    doc.view.s_nenpipage = 2;
    dialogs.carNames.push_back(CEntryDialogs::CarName{Sjis("軽トラ"), 2});
    editor.OnLButtonDblClk(dc, {300, 200}); // outside the head: nothing opens
    EXPECT_TRUE(dialogs.asked.empty());
    editor.OnLButtonDblClk(dc, {300, 30});
    ASSERT_EQ(doc.records.nenpiList.GetCount(), 1);
    CNenpi& car = doc.records.nenpiList.GetHead();
    // Naming a car on an empty page creates its record with one refuelling, which is why count is
    // 1 and the first date must be valid.
    EXPECT_EQ(std::tuple(car.carName, car.fuelType, car.page, car.count), std::tuple(Sjis("軽トラ"), 2, 2, 1));
    EXPECT_EQ(car.dates[0].GetStatus(), CDateTime::valid);

    // Figures put straight into the record, to see that a new name and fuel type leave them alone.
    car.yen[0] = 150;
    car.ryou[0] = 305;
    car.kyori[0] = 400;
    dialogs.carNames.push_back(CEntryDialogs::CarName{Sjis("軽トラ2"), 0});
    editor.OnLButtonDblClk(dc, {300, 30});
    EXPECT_EQ(dialogs.lastCarName, (CEntryDialogs::CarName{Sjis("軽トラ"), 2}));
    EXPECT_EQ(std::tuple(car.carName, car.fuelType, car.count), std::tuple(Sjis("軽トラ2"), 0, 1));
    EXPECT_EQ(std::tuple(car.yen[0], car.ryou[0], car.kyori[0]), std::tuple(150, 305, 400));
    // Three double clicks, three repaints: the one outside the head repaints too although it
    // opened nothing.
    EXPECT_EQ(host.invalidatedRows, (std::vector<int>{0, 0, 0}));
}

struct DayStep {
    int year, month, day, key;
    int wantYear, wantMonth, wantDay;
    // True when the step leaves the month, since the whole grid then changes; within a month no
    // page repaint is asked for.
    bool repaintsPage;
};

// PageEditorTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DayKeys : public PageEditorTest, public testing::WithParamInterface<DayStep> {};

TEST_P(DayKeys, ArrowsMoveTheDayAcrossMonthsAndYears) {
    const DayStep s = GetParam();
    doc.view.calYear = s.year;
    doc.view.calMonth = s.month;
    doc.view.calDay = s.day;
    Press(s.key);
    EXPECT_EQ(std::tuple(doc.view.calYear, doc.view.calMonth, doc.view.calDay),
              std::tuple(s.wantYear, s.wantMonth, s.wantDay));
    EXPECT_EQ(host.invalidatedRows, s.repaintsPage ? std::vector<int>{0} : std::vector<int>{});
    EXPECT_EQ(log.MemosShown(), 1);
}

// Up and down move by seven days: 3 January 2000 up is 27 December 1999, and 28 December down is 4
// January 2001. Left from 1 March gives 29 February because 2000 is a leap year.
INSTANTIATE_TEST_SUITE_P(Schedule, DayKeys,
                         testing::Values(DayStep{2000, 1, 31, keys::kRight, 2000, 2, 1, true},
                                         DayStep{2000, 3, 1, keys::kLeft, 2000, 2, 29, true},
                                         DayStep{2000, 1, 3, keys::kUp, 1999, 12, 27, true},
                                         DayStep{2000, 12, 28, keys::kDown, 2001, 1, 4, true},
                                         DayStep{2000, 5, 15, keys::kDown, 2000, 5, 22, false},
                                         DayStep{2000, 5, 15, keys::kLeft, 2000, 5, 14, false}));

TEST_F(PageEditorTest, MailKeysWalkRowsAndPagesAndStopAtTheEnds) {
    doc.view.mode = Mode::mail;
    doc.view.mailRow = 11;
    // Row 11 is the last of a page, so the step goes to row 0 of page 2 and the whole view is
    // repainted.
    Press(keys::kDown);
    EXPECT_EQ(std::tuple(doc.view.mailPage, doc.view.mailRow), std::tuple(2, 0));
    EXPECT_EQ(host.viewRepaints, 1);
    Press(keys::kUp);
    EXPECT_EQ(std::tuple(doc.view.mailPage, doc.view.mailRow), std::tuple(1, 11));
    Press(keys::kUp);
    EXPECT_EQ(doc.view.mailRow, 10);
    Press(keys::kLeft);
    Press(keys::kRight);
    EXPECT_EQ(doc.view.mailRow, 10);
    // Two page changes and one row step; left and right have no effect on this page.
    EXPECT_EQ(log.MemosShown(), 3);
    EXPECT_TRUE(prompt.asked.empty());

    doc.view.mailRow = 0;
    Press(keys::kUp);
    doc.view.mailPage = 49;
    doc.view.mailRow = 11;
    Press(keys::kDown);
    // At row 0 of page 1 and row 11 of page 49 a message replaces the move, and no memo is shown
    // again.
    EXPECT_EQ(prompt.asked, (std::vector<std::string>{"message:最初のデータです。", "message:最後のデータです。"}));
    EXPECT_EQ(std::tuple(doc.view.mailPage, doc.view.mailRow), std::tuple(49, 11));
    EXPECT_EQ(log.MemosShown(), 3);
}

TEST_F(PageEditorTest, TimetableKeysMoveBetweenColumnsAndThroughTheHours) {
    doc.view.mode = Mode::timetable;
    // Right adds 11 and left subtracts it where the result is a slot, as in 3 to 14; otherwise the
    // slot stays. Down from 10 crosses into the right column, and 0 and 21 are ends without a
    // message or a page turn.
    const std::tuple<int, int, int> steps[] = {
        {3, keys::kRight, 14}, {14, keys::kRight, 14}, {14, keys::kLeft, 3}, {3, keys::kLeft, 3},
        {10, keys::kDown, 11}, {11, keys::kUp, 10},    {0, keys::kUp, 0},    {21, keys::kDown, 21},
    };
    for (const auto& [from, key, to] : steps) {
        doc.view.jikokuSlot = from;
        Press(key);
        EXPECT_EQ(doc.view.jikokuSlot, to) << from << " key " << key;
    }
    EXPECT_EQ(doc.view.jikokuPage, 1);
    EXPECT_TRUE(prompt.asked.empty());
}

TEST_F(PageEditorTest, EnterOpensTheSelectedItemsDialogAndNothingOnTheFuelPage) {
    doc.view.calDay = 16;
    dialogs.dayTitles.push_back(Sjis("休み"));
    Press(keys::kEnter);
    doc.view.mode = Mode::mail;
    doc.view.mailRow = 2;
    Press(keys::kEnter); // cancelled
    doc.view.mode = Mode::fuel;
    Press(keys::kEnter);

    EXPECT_EQ(dialogs.asked,
              (std::vector<std::string>{"dayTitle:2000年5月16日のﾀｲﾄﾙが、24文字以内で入力できるよーん。", "contact:"}));
    ASSERT_EQ(doc.records.dayTitleList.GetCount(), 1);
    EXPECT_EQ(doc.records.dayTitleList.GetHead().key3, 16);
    EXPECT_EQ(doc.records.mailEntryList.GetCount(), 0);
    // Enter repaints once in each of the three modes, also after Cancel and on the fuel page,
    // where no dialog opens.
    EXPECT_EQ(host.invalidatedRows, (std::vector<int>{0, 0, 0}));
}

TEST_F(PageEditorTest, EveryOtherKeyDoesNothing) {
    for (const int mode : {0, 1, 2, 3}) {
        doc.view.mode = static_cast<Mode>(mode);
        for (const int key : {46 /* Delete */, 8, 32, 65, 33, 34, 36, 35}) Press(key);
    }
    // These are the starting selections: day 3 from the fixture, row 0 and slot 1 from the view.
    EXPECT_EQ(std::tuple(doc.view.calDay, doc.view.mailRow, doc.view.jikokuSlot), std::tuple(3, 0, 1));
    EXPECT_TRUE(log.received.empty());
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_TRUE(host.invalidatedRows.empty());
    EXPECT_FALSE(doc.IsModified());
}

// The profile can name a mode that has no page: then the page selects, opens,
// moves, turns and stores nothing, and only the commands that always repaint
// still do.
TEST_F(PageEditorTest, AModeWithoutAPageDoesNothingOnThePage) {
    AddTitle(2000, 5, 3, "会議");
    editor.OnEditCopy(); // a title on the clipboard that the schedule would paste
    doc.view.mode = static_cast<Mode>(7);
    editor.OnLButtonDown(dc, May2000Cell(15));
    editor.OnLButtonDblClk(dc, May2000Cell(15));
    for (const int key : {keys::kRight, keys::kDown, keys::kEnter}) Press(key);
    editor.TurnPage(dc, CPageEditor::forward);
    editor.OnEditCut();
    editor.OnEditPaste();
    editor.OnEditDelete();

    // The copied title is still on the clipboard, but paste depends on the mode, and this one has
    // no page to paste on.
    EXPECT_FALSE(editor.CanPaste());
    EXPECT_EQ(std::tuple(doc.view.calYear, doc.view.calMonth, doc.view.calDay, doc.view.mailPage, doc.view.jikokuPage,
                         doc.view.s_nenpipage),
              std::tuple(2000, 5, 3, 1, 1, 1));
    EXPECT_TRUE(dc.CallsOf(recording::Op::textOut).empty());
    EXPECT_TRUE(dc.CallsOf(recording::Op::fillRect).empty());
    EXPECT_TRUE(log.received.empty());
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_EQ(host.invalidatedRows, (std::vector<int>{0, 0, 0, 0})); // double click, Enter, cut, paste
    EXPECT_EQ(doc.records.dayTitleList.GetCount(), 1);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(PageEditorTest, DrawModeRecordsDrawsTheRecordsOfTheCurrentModeOnly) {
    AddTitle(2000, 5, 3, "会議");
    // Same day in another month, to catch a drawing that compares the day alone.
    AddTitle(2000, 6, 3, "六月");
    AddTimetable(1, "渋谷");
    editor.DrawModeRecords(dc);
    EXPECT_TRUE(recording::TextCall(dc, "会議"));
    EXPECT_FALSE(recording::TextCall(dc, "六月"));
    EXPECT_FALSE(recording::TextCall(dc, "05 35"));

    dc.Clear();
    doc.view.mode = Mode::timetable;
    editor.DrawModeRecords(dc);
    EXPECT_TRUE(recording::TextCall(dc, "05 35"));
    EXPECT_FALSE(recording::TextCall(dc, "会議"));

    dc.Clear();
    doc.view.mode = Mode::fuel;
    editor.DrawModeRecords(dc);
    EXPECT_TRUE(dc.CallsOf(recording::Op::textOut).empty());
}

TEST_F(PageEditorTest, RestDaysStartFromTheDocumentAndOkStoresThem) {
    // Cancel first, so that the values the dialog opened with can be read while the document is
    // still untouched.
    dialogs.restDays.push_back(std::nullopt);
    editor.OnRestDays();
    EXPECT_EQ(dialogs.lastRestDays, (CEntryDialogs::RestDays{{1, 0, 0, 0, 0, 0, 1}, 1}));
    EXPECT_FALSE(doc.IsModified());

    doc.view.mode = Mode::mail;
    dialogs.restDays.push_back(CEntryDialogs::RestDays{{0, 0, 0, 1, 0, 0, 0}, 0});
    editor.OnRestDays();
    EXPECT_EQ(doc.records.restDays, (std::array<int32_t, 7>{0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(doc.records.holidayRest, 0);
    EXPECT_TRUE(doc.IsModified());
    // One repaint over both calls: Cancel asks for none.
    EXPECT_EQ(host.viewRepaints, 1);
    EXPECT_TRUE(host.invalidatedRows.empty()); // no calendar drawn over the mail page
}

TEST_F(PageEditorTest, JumpDateOpensOnTodayAndShowsTheDateOnTheSchedule) {
    doc.view.mode = Mode::mail;
    // A date that does not exist is passed on as entered, without moving to 1 May.
    dialogs.dates.push_back(CEntryDialogs::Date{2200, 4, 31});
    editor.OnJumpDate();

    const CDateTime now = CDateTime::GetCurrentTime();
    // The dialog opens on the current day, not on the 3 May 2000 of the view.
    EXPECT_EQ(dialogs.lastDate, (CEntryDialogs::Date{now.GetYear(), now.GetMonth(), now.GetDay()}));
    EXPECT_EQ(std::tuple(doc.view.calYear, doc.view.calMonth, doc.view.calDay), std::tuple(2200, 4, 31));
    EXPECT_EQ(doc.view.mode, Mode::schedule);
    // The default -1 tells a stored 0, the schedule, from an entry never written.
    EXPECT_EQ(t.profile.GetProfileInt(profile_names::kSettings, profile_names::kJoutai, -1), 0);
    // The mode switch shows the memo and repaints the view, and the schedule
    // shown at the date does both again.
    EXPECT_EQ(log.received, (std::vector<std::string>{Memo(Mode::schedule), Memo(Mode::schedule)}));
    EXPECT_EQ(host.viewRepaints, 2);
    EXPECT_FALSE(doc.IsModified());

    page::DrawPage(dc, doc);                                         // the repaint
    EXPECT_FALSE(recording::AnyFillOf(dc, render::kSelectionGreen)); // 31 April has no cell
}

TEST_F(PageEditorTest, CancelledDateChangesNothing) {
    doc.view.mode = Mode::timetable;
    // No date is queued, which the scripted dialog answers as Cancel.
    editor.OnJumpDate();
    EXPECT_EQ(std::tuple(doc.view.mode, doc.view.calYear, doc.view.calMonth, doc.view.calDay),
              std::tuple(Mode::timetable, 2000, 5, 3));
    EXPECT_TRUE(log.received.empty());
}

TEST_F(PageEditorTest, SwitchModeRemembersTheModeAndShowsTheFuelPanesInTheFuelModeOnly) {
    editor.SwitchMode(Mode::fuel);
    editor.SwitchMode(Mode::timetable);
    EXPECT_EQ(doc.view.mode, Mode::timetable);
    // The profile keeps the last mode switched to; the timetable is 2.
    EXPECT_EQ(t.profile.GetProfileInt(profile_names::kSettings, profile_names::kJoutai, -1), 2);
    EXPECT_EQ(host.panesShown, (std::vector<bool>{true, false}));
    EXPECT_EQ(log.received, (std::vector<std::string>{Memo(Mode::fuel), Memo(Mode::timetable)}));
}

} // namespace
