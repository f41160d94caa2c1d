// The record operations of the document, New, and its notifications to the views.
#include "tests/support/UnattendedDocument.h"
#include "tests/support/FixtureFiles.h"
#include "tests/support/FileImage.h"
#include "tests/support/NotificationLog.h"
#include "tests/support/Records.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace test_support;

namespace {

// Writes what it is told into a log shared with the other views.
class LoggingView : public CDocumentObserver {
public:
    LoggingView(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    // A memo notification is logged with the number of its mode, so Mode::timetable reaches the
    // view named page as "page:memo 2".
    void OnMemoToShow(Mode mode) override { m_log.push_back(m_name + ":" + Memo(mode)); }
    void OnFuelListChanged() override { m_log.push_back(m_name + ":" + kFuelList); }

private:
    std::string m_name;
    // A reference, so that several views append to one log and their order relative to each other
    // can be checked. The vector must outlive the views.
    std::vector<std::string>& m_log;
};

void AddMail(CVemoraDoc& doc, int row, int page, const char* name) {
    CMail entry;
    entry.row = row;
    entry.page = page;
    entry.name = CString(name);
    doc.records.AddMailEntry(entry);
}

} // namespace

TEST(DocumentOperations, EveryListChangeMarksTheDocumentModified) {
    struct Case {
        const char* what;
        // The operation gets the document as an argument, because the table is built before the
        // document exists.
        std::function<void(CVemoraDoc&)> op;
    };
    // The cases share one document and run in this order, so a case finds what the earlier ones
    // left. A memo list is added to before its first record is set, so begin() has a record to
    // point at; the title, mail and timetable lists hold two records from the fixture.
    const Case cases[] = {
        {"AddDayTitle", [](CVemoraDoc& d) { d.records.AddDayTitle(CText()); }},
        {"SetDayTitle",
         [](CVemoraDoc& d) { d.records.SetDayTitle(d.records.dayTitleList.begin().position(), CText()); }},
        {"RemoveDayTitle", [](CVemoraDoc& d) { d.records.RemoveDayTitle(d.records.dayTitleList.begin().position()); }},
        {"AddEdtText day", [](CVemoraDoc& d) { d.records.AddEdtText(d.records.dayMemoList, CText()); }},
        {"SetEdtText day",
         [](CVemoraDoc& d) {
             d.records.SetEdtText(d.records.dayMemoList, d.records.dayMemoList.begin().position(), {});
         }},
        {"AddEdtText mail", [](CVemoraDoc& d) { d.records.AddEdtText(d.records.mailMemoList, CText()); }},
        {"SetEdtText mail",
         [](CVemoraDoc& d) {
             d.records.SetEdtText(d.records.mailMemoList, d.records.mailMemoList.begin().position(), {});
         }},
        {"AddEdtText timetable", [](CVemoraDoc& d) { d.records.AddEdtText(d.records.jikokuMemoList, CText()); }},
        {"SetEdtText timetable",
         [](CVemoraDoc& d) {
             d.records.SetEdtText(d.records.jikokuMemoList, d.records.jikokuMemoList.begin().position(), {});
         }},
        {"AddEdtText fuel", [](CVemoraDoc& d) { d.records.AddEdtText(d.records.nenpiMemoList, CText()); }},
        {"SetEdtText fuel",
         [](CVemoraDoc& d) {
             d.records.SetEdtText(d.records.nenpiMemoList, d.records.nenpiMemoList.begin().position(), {});
         }},
        {"AddMailEntry", [](CVemoraDoc& d) { d.records.AddMailEntry(CMail()); }},
        {"SetMailEntry",
         [](CVemoraDoc& d) { d.records.SetMailEntry(d.records.mailEntryList.begin().position(), CMail()); }},
        {"RemoveMailEntry",
         [](CVemoraDoc& d) { d.records.RemoveMailEntry(d.records.mailEntryList.begin().position()); }},
        {"AddJikoku", [](CVemoraDoc& d) { d.records.AddJikoku(3, CJikoku()); }},
        {"SetJikoku",
         [](CVemoraDoc& d) { d.records.SetJikoku(3, d.records.jikokuList.begin().position(), CJikoku()); }},
        {"ClearJikokuLine",
         [](CVemoraDoc& d) { d.records.ClearJikokuLine(3, d.records.jikokuList.begin().position()); }},
    };
    TestDoc t;
    Load(t.doc, ReadFile(Fixture("all-records.vmr")));
    for (const Case& c : cases) {
        // The flag is still set from the case before. Without clearing it here, one working
        // operation would hide that a later one does not mark the document.
        t.doc.SetModifiedFlag(false);
        c.op(t.doc);
        EXPECT_TRUE(t.doc.IsModified()) << c.what;
    }
    t.doc.SetModifiedFlag(false);
    t.doc.records.DeleteAllRecords();
    // DeleteAllRecords() is the exception: it empties the lists without setting the flag, so a
    // caller that means it as an edit has to set the flag itself.
    EXPECT_FALSE(t.doc.IsModified());
}

TEST(DocumentOperations, AddStoresACopyOfTheGivenRecord) {
    TestDoc t;
    CText memo = Keyed(2024, 5, 3, "memo");
    memo.caretLine = 4;
    memo.lineCount = 5;
    t.doc.records.AddEdtText(t.doc.records.dayMemoList, memo);
    // If the list kept hold of the caller's object, this change would show up in the stored
    // record.
    memo.text = CString("changed later");
    const CText& stored = *t.doc.records.dayMemoList.begin();
    EXPECT_EQ(stored.text.bytes(), "memo");
    EXPECT_EQ(stored.caretLine, 4);
    EXPECT_EQ(stored.lineCount, 5);
    EXPECT_EQ(stored.key3, 3);
    EXPECT_NE(&stored, &memo);
}

TEST(DocumentOperations, FindMemoFindsTheFirstRecordWithTheKey) {
    TestDoc t;
    t.doc.records.AddEdtText(t.doc.records.mailMemoList, Keyed(0, 1, kMailMemoKey3, "row 0"));
    t.doc.records.AddEdtText(t.doc.records.mailMemoList, Keyed(1, 1, kMailMemoKey3, "row 1"));
    t.doc.records.AddEdtText(t.doc.records.mailMemoList, Keyed(1, 1, kMailMemoKey3, "row 1 again"));
    // FindMemo() wants all three keys to match and returns the first hit in list order, so of the
    // two records with keys 1, 1 the earlier one wins. With page 2 nothing matches and the result
    // is empty, so it has to be tested before it goes to GetAt().
    const auto pos = CDocumentRecords::FindMemo(t.doc.records.mailMemoList, 1, 1, kMailMemoKey3);
    ASSERT_TRUE(pos);
    EXPECT_EQ(t.doc.records.mailMemoList.GetAt(*pos).text.bytes(), "row 1");
    EXPECT_FALSE(CDocumentRecords::FindMemo(t.doc.records.mailMemoList, 1, 2, kMailMemoKey3));
}

TEST(DocumentOperations, RemoveMailEntryReportsTheRowAndLeavesItsMemo) {
    TestDoc t;
    AddMail(t.doc, 3, 1, "a");
    AddMail(t.doc, 7, 2, "b");
    t.doc.records.AddEdtText(t.doc.records.mailMemoList, Keyed(7, 2, kMailMemoKey3, "memo of b"));

    // The second entry is removed and its row, 7, comes back. The memo is keyed by row and page
    // and not linked to the entry, so it stays in its own list and belongs to whichever entry
    // takes row 7 on page 2 next.
    EXPECT_EQ(t.doc.records.RemoveMailEntry(std::next(t.doc.records.mailEntryList.begin()).position()), 7);
    ASSERT_EQ(t.doc.records.mailEntryList.GetCount(), 1);
    EXPECT_EQ(t.doc.records.mailEntryList.begin()->name.bytes(), "a");

    // A new entry at the same row and page finds the old memo again.
    AddMail(t.doc, 7, 2, "c");
    const auto memo = CDocumentRecords::FindMemo(t.doc.records.mailMemoList, 7, 2, kMailMemoKey3);
    ASSERT_TRUE(memo);
    EXPECT_EQ(t.doc.records.mailMemoList.GetAt(*memo).text.bytes(), "memo of b");
}

TEST(DocumentOperations, RemovingADayTitleLeavesTheDayMemo) {
    TestDoc t;
    t.doc.records.AddDayTitle(Keyed(2024, 5, 3, "title"));
    t.doc.records.AddEdtText(t.doc.records.dayMemoList, Keyed(2024, 5, 3, "memo"));
    // Title and memo share the date key 2024, 5, 3 but live in separate lists, so removing one
    // does not reach the other.
    t.doc.records.RemoveDayTitle(t.doc.records.dayTitleList.begin().position());
    EXPECT_TRUE(t.doc.records.dayTitleList.IsEmpty());
    EXPECT_TRUE(CDocumentRecords::FindMemo(t.doc.records.dayMemoList, 2024, 5, 3));
}

TEST(DocumentOperations, AddJikokuTakesOnlyTheEditedLine) {
    TestDoc t;
    CJikoku timetable;
    timetable.station = CString("st");
    timetable.direction = CString("dir");
    for (CString& line : timetable.lines) line = CString("xx");
    timetable.dayType = 1;
    timetable.page = 3;
    timetable.note.Empty();
    t.doc.records.AddJikoku(4, timetable);
    const CJikoku& added = *t.doc.records.jikokuList.begin();
    for (int line = 0; line < CJikoku::kLines; ++line)
        EXPECT_EQ(added.lines[line].bytes(), line == 4 ? "xx" : "") << line;
    EXPECT_EQ(added.station.bytes(), "st");
    EXPECT_EQ(added.dayType, 1);
    EXPECT_EQ(added.page, 3);

    timetable.lines[5] = CString("05");
    timetable.station = CString("other");
    t.doc.records.SetJikoku(5, t.doc.records.jikokuList.begin().position(), timetable);
    EXPECT_EQ(added.lines[4].bytes(), "xx");
    EXPECT_EQ(added.lines[5].bytes(), "05");
    EXPECT_EQ(added.station.bytes(), "other");
}

TEST(DocumentOperations, ClearJikokuLineKeepsTheTimetable) {
    TestDoc t;
    CJikoku timetable;
    timetable.station = CString("st");
    timetable.lines[2] = CString("10 20");
    timetable.page = 1;
    t.doc.records.AddJikoku(2, timetable);
    t.doc.records.AddEdtText(t.doc.records.jikokuMemoList, Keyed(2, 1, kJikokuMemoKey3, "memo"));
    t.doc.records.ClearJikokuLine(2, t.doc.records.jikokuList.begin().position());

    ASSERT_EQ(t.doc.records.jikokuList.GetCount(), 1);
    EXPECT_TRUE(t.doc.records.jikokuList.begin()->lines[2].IsEmpty());
    EXPECT_TRUE(CDocumentRecords::FindMemo(t.doc.records.jikokuMemoList, 2, 1, kJikokuMemoKey3));

    // The empty timetable is saved and comes back with its station.
    TestDoc back;
    Load(back.doc, Save(t.doc));
    ASSERT_EQ(back.doc.records.jikokuList.GetCount(), 1);
    EXPECT_EQ(back.doc.records.jikokuList.begin()->station.bytes(), "st");
}

TEST(DocumentOperations, NewEmptiesTheListsAndKeepsTheViewState) {
    TestDoc t;
    Load(t.doc, ReadFile(Fixture("all-records.vmr")));
    t.doc.view.calYear = 2031;
    t.doc.view.calMonth = 7;
    t.doc.view.calDay = 9;
    t.doc.view.mailPage = 4;
    t.doc.view.jikokuPage = 5;
    t.doc.view.s_nenpipage = 6;
    t.doc.view.mode = Mode::timetable;
    const auto restDays = t.doc.records.restDays;
    t.doc.SetPathName("/home/user/a.vmr");
    t.doc.SetModifiedFlag();
    std::vector<std::string> log;
    LoggingView page("page", log), memo("memo", log);
    t.doc.AddObserver(page);
    t.doc.AddObserver(memo);

    ASSERT_TRUE(t.doc.OnNewDocument());
    EXPECT_EQ(Save(t.doc).size(), 64u);
    EXPECT_EQ(t.doc.records.restDays, restDays);
    // The fixture has 7 and 0 in these two fields where the constructor sets 0 and 1, so they show
    // that New keeps the loaded values rather than going back to the defaults.
    EXPECT_EQ(t.doc.records.restDaysSpare, 7);
    EXPECT_EQ(t.doc.records.holidayRest, 0);
    EXPECT_EQ(std::tie(t.doc.view.calYear, t.doc.view.calMonth, t.doc.view.calDay), std::make_tuple(2031, 7, 9));
    EXPECT_EQ(std::tie(t.doc.view.mailPage, t.doc.view.jikokuPage, t.doc.view.s_nenpipage, t.doc.view.mode),
              std::make_tuple(4, 5, 6, Mode::timetable));
    EXPECT_TRUE(t.doc.GetPathName().empty());
    EXPECT_FALSE(t.doc.IsModified());
    EXPECT_EQ(log, (std::vector<std::string>{"page:fuel list", "memo:fuel list"}));
    // The views were declared after the document and are destroyed before it, so they are taken
    // off while both still exist.
    t.doc.RemoveObserver(page);
    t.doc.RemoveObserver(memo);
}

TEST(DocumentOperations, NewWithAStartPasswordAsksForTheLogin) {
    TestDoc t;
    Load(t.doc, ReadFile(Fixture("all-records.vmr")));
    t.doc.settings.startPassword = 1;
    t.doc.settings.userName = CString("taro");
    t.doc.settings.password = CString("stored form");
    t.doc.SetPathName("/home/user/a.vmr");
    t.doc.SetModifiedFlag();
    const std::string before = Save(t.doc);

    // The scripted answer is a refused login. New must stop before it has changed anything, so
    // records, path and flag are compared with the state before.
    t.prompt.loginAnswers.push_back({false, {}});
    EXPECT_FALSE(t.doc.OnNewDocument());
    EXPECT_EQ(t.prompt.asked, std::vector<std::string>{"login:taro"});
    EXPECT_EQ(Save(t.doc), before);
    EXPECT_EQ(t.doc.GetPathName(), "/home/user/a.vmr");
    EXPECT_TRUE(t.doc.IsModified());

    // An accepted login brings the entered user name into the settings but leaves the stored
    // password alone, and this time the records are emptied.
    t.prompt.loginAnswers.push_back({true, CString("hanako")});
    EXPECT_TRUE(t.doc.OnNewDocument());
    EXPECT_EQ(t.doc.settings.userName.bytes(), "hanako");
    EXPECT_EQ(t.doc.settings.password.bytes(), "stored form");
    EXPECT_TRUE(t.doc.records.dayTitleList.IsEmpty());
}

TEST(DocumentOperations, NotificationsReachThePageViewFirst) {
    TestDoc t;
    std::vector<std::string> log;
    LoggingView page("page", log), memo("memo", log);
    t.doc.AddObserver(page);
    t.doc.AddObserver(memo);
    t.doc.NotifyMemo(Mode::timetable);
    t.doc.RefreshNenpiLists();
    // Views are told in the order in which they were added, and one notification reaches both of
    // them before the next starts.
    EXPECT_EQ(log, (std::vector<std::string>{"page:memo 2", "memo:memo 2", "page:fuel list", "memo:fuel list"}));
    t.doc.RemoveObserver(page);
    t.doc.RemoveObserver(memo);
}

TEST(DocumentOperations, RecordsStartWithTheirConstructorValues) {
    const CNenpi car;
    EXPECT_EQ(car.carName.ToUtf8(), "ｸﾘｯｸして車名を入力");
    EXPECT_EQ(car.fuelType, 1);
    EXPECT_EQ(car.count, 0);
    EXPECT_EQ(car.page, 0);
    for (int i = 0; i < CNenpi::kSlots; ++i) {
        EXPECT_EQ(car.dates[i], CDateTime(0.0, CDateTime::valid)) << i;
        // Joined with |, the numbers give 0 only if each of them is 0. The loop runs to kSlots and
        // so includes the slots beyond the 300 that are stored.
        EXPECT_EQ(car.yen[i] | car.ryou[i] | car.kyori[i], 0) << i;
    }
    const CText text;
    EXPECT_EQ(text.caretLine | text.lineCount | text.key1 | text.key2 | text.key3, 0);
    EXPECT_TRUE(text.text.IsEmpty());

    TestDoc t;
    // Index 0 is Sunday and index 6 Saturday, so a new document starts with the weekend as its
    // rest days.
    EXPECT_EQ(t.doc.records.restDays, (std::array<int32_t, 7>{1, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(t.doc.records.holidayRest, 1);
    EXPECT_EQ(t.doc.view.jikokuSlot, 1);
    EXPECT_EQ(std::tie(t.doc.view.mailPage, t.doc.view.jikokuPage, t.doc.view.s_nenpipage), std::make_tuple(1, 1, 1));
}
