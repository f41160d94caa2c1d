// Events of other calendar programs as day titles and memos: time zones,
// repeating events, several days, long summaries, days that have a title
// already, and files that are no calendar.
#include "ImportTestSupport.h"

#include "import/DayPlanner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace import_test;
using ::testing::HasSubstr;

// The events passed in must end with their own CRLF, or END:VCALENDAR would be joined to their
// last line.
std::string Calendar(const std::string& events) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n" + events + "END:VCALENDAR\r\n";
}

// Adds no UID: each caller gives one in its lines, because an overriding event must share the UID
// of the event it changes. The lines need their closing CRLF here too.
std::string Event(const std::string& lines) {
    return "BEGIN:VEVENT\r\nDTSTAMP:20250101T000000Z\r\n" + lines + "END:VEVENT\r\n";
}

class ICalendarImportTest : public ::testing::Test, protected test_support::TestDoc {
protected:
    // Imports into the document and returns the plan. The default range of 2025 to 2026 limits
    // repeating events, not single ones.
    CImportPlan ImportIcs(const std::string& bytes, const CImportRange& range = Range(2025, 2026)) {
        return Import(doc, ImportFormat::iCalendar, bytes, range);
    }
};

// What another program writes: a zone of its own, a weekly event with an
// exception, three all-day days, a time in UTC and a summary too long for a title.
TEST_F(ICalendarImportTest, FixtureOfACalendarProgramGivesTitlesInJapanTime) {
    const CImportPlan plan = ImportIcs(FixtureText("import/calendar-program.ics"));
    // The weekly event has no title on 8 September, the Monday of its exception, and the trip
    // gives one title for each of its three days. The title of 24 December is cut after twelve
    // double-byte characters, 24 bytes in code page 932; the memo of that day keeps the whole
    // summary.
    EXPECT_EQ(Texts(doc.records.dayTitleList), (std::vector<Keyed>{
                                                   {2025, 7, 11, "09:30 Call with Seattle"},
                                                   {2025, 9, 1, "10:00 週例会議"},
                                                   {2025, 9, 15, "10:00 週例会議"},
                                                   {2025, 9, 22, "10:00 週例会議"},
                                                   {2025, 10, 3, "京都旅行"},
                                                   {2025, 10, 4, "京都旅行"},
                                                   {2025, 10, 5, "京都旅行"},
                                                   {2025, 11, 21, "08:15 歯医者"},
                                                   {2025, 12, 24, "クリスマスパーティーの準"},
                                               }));
    const std::vector<Keyed> memos = Texts(doc.records.dayMemoList);
    EXPECT_THAT(memos, ::testing::Contains(Keyed{2025, 9, 15, "第2会議室"}));
    EXPECT_THAT(memos, ::testing::Contains(Keyed{2025, 10, 4, "新幹線 のぞみ\r\n旅館に泊まる"}));
    // The whole summary, its emoji as the geta mark, counted.
    EXPECT_THAT(memos, ::testing::Contains(Keyed{2025, 12, 24, "クリスマスパーティーの準備と買い出し〓"}));
    // Each day of the trip counts on its own: 1 + 3 + 3 + 1 + 1 = 9.
    EXPECT_EQ(plan.counts, (CImportCounts{.added = 9, .replaced = 1}));
    EXPECT_EQ(ImportSummary(plan), "予定 9件を追加、置き換えた文字 1");
}

TEST_F(ICalendarImportTest, ImportingTheSameFileAgainAddsNothing) {
    const std::string ics = FixtureText("import/calendar-program.ics");
    ImportIcs(ics);
    const auto titles = Texts(doc.records.dayTitleList);
    const auto memos = Texts(doc.records.dayMemoList);
    // This only plans. The nine must be recognised from what the records hold, including the title
    // that was cut and the summary whose emoji was replaced. The comparisons at the end check that
    // planning left the records as they were.
    const CImportPlan again = PlanImport(doc.records, ImportFormat::iCalendar, ics, "in.ics", Range(2025, 2026));
    EXPECT_TRUE(again.IsEmpty());
    EXPECT_EQ(again.counts, (CImportCounts{.existing = 9}));
    EXPECT_EQ(Texts(doc.records.dayTitleList), titles);
    EXPECT_EQ(Texts(doc.records.dayMemoList), memos);
}

TEST_F(ICalendarImportTest, ADayWithAnotherTitleKeepsTheEventInItsMemoOnce) {
    test_support::AddDayTitle(doc, 2025, 11, 21, "有給");
    test_support::AddDayMemo(doc, 2025, 11, 21, "午後から出かける\r\n");
    // 23:15 UTC on 20 November is 08:15 on the 21st in Japan, the day that already has a title and
    // a memo. The title stays, and the event is appended to the memo as its time and summary, then
    // its description. The old memo already ends with a line break, so no blank line comes
    // between.
    const std::string ics =
        Calendar(Event("UID:a\r\nDTSTART:20251120T231500Z\r\nSUMMARY:歯医者\r\nDESCRIPTION:保険証\r\n"));
    EXPECT_EQ(ImportIcs(ics).counts, (CImportCounts{.toMemo = 1}));
    EXPECT_EQ(Texts(doc.records.dayTitleList), (std::vector<Keyed>{{2025, 11, 21, "有給"}}));
    EXPECT_EQ(Texts(doc.records.dayMemoList),
              (std::vector<Keyed>{{2025, 11, 21, "午後から出かける\r\n08:15 歯医者\r\n保険証"}}));
    // The event's text is now found in the memo, so the second import counts it as existing and
    // does not append it again.
    EXPECT_EQ(ImportIcs(ics).counts, (CImportCounts{.existing = 1}));
    EXPECT_EQ(Texts(doc.records.dayMemoList),
              (std::vector<Keyed>{{2025, 11, 21, "午後から出かける\r\n08:15 歯医者\r\n保険証"}}));
}

TEST_F(ICalendarImportTest, FloatingTimesStayAsWrittenAndZonesConvert) {
    // Berlin is one hour ahead of UTC on 1 March, so 23:30 there is 22:30 UTC and 07:30 on 2 March
    // in Japan. A time with neither a zone nor a Z is not shifted.
    const std::string ics =
        Calendar(Event("UID:a\r\nDTSTART:20250301T233000\r\nSUMMARY:floating\r\n") +
                 Event("UID:b\r\nDTSTART;TZID=Europe/Berlin:20250301T233000\r\nSUMMARY:berlin\r\n"));
    ImportIcs(ics);
    EXPECT_EQ(Texts(doc.records.dayTitleList),
              (std::vector<Keyed>{{2025, 3, 1, "23:30 floating"}, {2025, 3, 2, "07:30 berlin"}}));
}

// The titles come in date order; an overridden occurrence takes its own time.
TEST_F(ICalendarImportTest, RepeatingEventsAreTakenWithinTheRangeOnlyAndSingleOnesAnywhere) {
    // The yearly event starts in 2020 but gives titles only for 2025 and 2026, while the single
    // event of 1999 is taken although it lies outside the range. The daily event gives 10, 11 and
    // 12 January at 10:00. RECURRENCE-ID names the original start of the second one, which
    // therefore moves to 03:00 UTC, 12:00 in Japan, instead of adding a fourth.
    const std::string ics =
        Calendar(Event("UID:r\r\nDTSTART;VALUE=DATE:20200105\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:誕生日\r\n") +
                 Event("UID:s\r\nDTSTART;VALUE=DATE:19990101\r\nSUMMARY:昔の予定\r\n") +
                 Event("UID:o\r\nDTSTART:20250110T010000Z\r\nRRULE:FREQ=DAILY;COUNT=3\r\nSUMMARY:朝会\r\n") +
                 Event("UID:o\r\nRECURRENCE-ID:20250111T010000Z\r\nDTSTART:20250111T030000Z\r\nSUMMARY:朝会\r\n"));
    ImportIcs(ics, Range(2025, 2026));
    EXPECT_EQ(Texts(doc.records.dayTitleList), (std::vector<Keyed>{
                                                   {1999, 1, 1, "昔の予定"},
                                                   {2025, 1, 5, "誕生日"},
                                                   {2025, 1, 10, "10:00 朝会"},
                                                   {2025, 1, 11, "12:00 朝会"},
                                                   {2025, 1, 12, "10:00 朝会"},
                                                   {2026, 1, 5, "誕生日"},
                                               }));
}

// A rule that never ends, or matches every second, is cut off instead of
// keeping the import busy; an event of a year covers at most 31 days.
TEST_F(ICalendarImportTest, HostileRulesAndLengthsAreBounded) {
    const std::string ics =
        Calendar(Event("UID:a\r\nDTSTART:20250101T000000Z\r\nRRULE:FREQ=SECONDLY\r\nSUMMARY:x\r\n") +
                 Event("UID:b\r\nDTSTART;VALUE=DATE:20250301\r\nDTEND;VALUE=DATE:20260301\r\nSUMMARY:long\r\n"));
    const CImportPlan plan = PlanImport(doc.records, ImportFormat::iCalendar, ics, "in.ics", Range(2025, 2027));
    // The limits apply per event: kMaxOccurrences for the endless rule, and 31 days for the event
    // that runs from 1 March 2025 to 1 March 2026.
    EXPECT_LE(plan.counts.added + plan.counts.existing, kMaxOccurrences + 31);
    int longDays = 0;
    for (const CText& t : plan.dayTitles) longDays += t.text == CString("long") ? 1 : 0;
    EXPECT_EQ(longDays, 31);
}

// Thousands of events on one day fill its memo up to its limit and no further;
// the rest are counted, and the import stays quick.
TEST_F(ICalendarImportTest, ADayMemoStopsGrowingAtItsLimit) {
    // The number in each summary keeps the events distinct, so none is dropped as a repeat of
    // another.
    std::string events;
    for (int i = 0; i < 6000; ++i)
        events += Event("UID:e" + std::to_string(i) + "\r\nDTSTART;VALUE=DATE:20250505\r\nSUMMARY:予定その" +
                        std::to_string(i) + "\r\n");
    const CImportPlan plan =
        PlanImport(doc.records, ImportFormat::iCalendar, Calendar(events), "in.ics", Range(2025, 2026));
    // An ASSERT, because the next line reads the first memo and must not run when there is none.
    ASSERT_EQ(plan.dayMemos.size(), 1u);
    EXPECT_LE(plan.dayMemos[0].text.GetLength(), static_cast<int>(CDayPlanner::kMaxMemoBytes));
    EXPECT_GT(plan.counts.notPlaced, 0);
    // The first event takes the day's title. Each of the other 5999 must be counted once, either
    // as placed in the memo or as not placed.
    EXPECT_EQ(1 + plan.counts.toMemo + plan.counts.notPlaced, 6000);
    EXPECT_THAT(ImportSummary(plan), HasSubstr("件はメモに入りきらず追加できません"));
}

TEST_F(ICalendarImportTest, AFileOfTooManyOccurrencesIsRefusedWhole) {
    std::string events;
    // The division rounds down, so one more event is needed to pass the limit: with a limit of 10
    // and 3 occurrences per event, 10 / 3 + 1 = 4 events give 12. This relies on each event
    // reaching kMaxOccurrences; the range of 2000 to 2040 offers a daily rule 14,976 days for
    // that.
    const int eventsNeeded = static_cast<int>(kMaxImportOccurrences / kMaxOccurrences) + 1;
    for (int i = 0; i < eventsNeeded; ++i)
        events += Event("UID:d" + std::to_string(i) +
                        "\r\nDTSTART;VALUE=DATE:20000101\r\nRRULE:FREQ=DAILY\r\nSUMMARY:毎日\r\n");
    EXPECT_THROW(PlanImport(doc.records, ImportFormat::iCalendar, Calendar(events), "in.ics", Range(2000, 2040)),
                 CImportError);
}

TEST_F(ICalendarImportTest, OurOwnExportsMemoOnlyDayGivesAMemoWithoutTitle) {
    // The summary only repeats the first line of the description, so with this form of UID no
    // title is made and the description alone becomes the memo. The doubled backslash puts the
    // escaped line break of iCalendar into the file, which is read back as CRLF.
    const std::string ics =
        Calendar(Event("UID:vemora-day-20240601\r\nDTSTART;VALUE=DATE:20240601\r\nSUMMARY:買い物\r\n"
                       "DESCRIPTION:買い物\\n牛乳\\n\r\n"));
    ImportIcs(ics);
    EXPECT_TRUE(doc.records.dayTitleList.IsEmpty());
    EXPECT_EQ(Texts(doc.records.dayMemoList), (std::vector<Keyed>{{2024, 6, 1, "買い物\r\n牛乳\r\n"}}));
}

// The name becomes part of the test's name, and the last field is a piece of the message expected
// for these bytes.
struct BadFile {
    const char* name;
    std::string bytes;
    const char* what;
};
// GoogleTest finds this through the namespace of BadFile, so it must stay beside the type. Without
// it, a failing case would be shown as a dump of the object's bytes.
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class ICalendarRefusalTest : public ::testing::TestWithParam<BadFile>, protected test_support::TestDoc {};

TEST_P(ICalendarRefusalTest, NamesTheFileAndWhatIsWrongAndPlansNothing) {
    try {
        // Planning throws, so there is no plan that could be applied. An exception of another type
        // is not caught here and fails the test.
        PlanImport(doc.records, ImportFormat::iCalendar, GetParam().bytes, "予定.ics", Range(2025, 2026));
        FAIL() << "accepted";
    } catch (const CImportError& e) {
        EXPECT_THAT(e.what(), HasSubstr("\"予定.ics\""));
        EXPECT_THAT(e.what(), HasSubstr(GetParam().what));
    }
}

// The lambda at the end names each case after its first field, so these names must be unique and
// made of letters or digits. An empty file gets the same message as a text that is no calendar,
// while a file that starts as one gets the place or the way in which it breaks off.
INSTANTIATE_TEST_SUITE_P(
    Files, ICalendarRefusalTest,
    ::testing::Values(BadFile{"text", FixtureText("import/not-a-calendar.ics"),
                              "iCalendar形式のファイルではありません"},
                      BadFile{"line", FixtureText("import/broken-line.ics"), "6行目が読めません"},
                      BadFile{"empty", "", "iCalendar形式のファイルではありません"},
                      BadFile{"cut", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:a\r\n", "途中で終わっています"},
                      BadFile{"end", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nEND:VTODO\r\nEND:VCALENDAR\r\n",
                              "3行目: BEGIN:VEVENTに合わないEND"},
                      BadFile{"nul", std::string("BEGIN:VCALENDAR\r\nX:a\0b\r\nEND:VCALENDAR\r\n", 36), "2行目"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
