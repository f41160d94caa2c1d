// The schedule as iCalendar: read back by libical and by Python's icalendar,
// folded and ended as RFC 5545 wants, with UIDs that stay across exports.
#include "export/ICalendarExport.h"

#include "ExportTestSupport.h"
#include "export/ExportCommand.h"
#include "tests/platform/FileSizeLimit.h"

#include <libical/ical.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>

namespace {

using namespace std::chrono;
using export_test::ExportDoc;
using export_test::Sjis;

struct Event {
    std::string uid, summary;
    std::optional<std::string> description;
    std::string dtstart;
    std::optional<std::string> dtend;
    friend bool operator==(const Event&, const Event&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Event& e) {
        return os << e.uid << " | " << e.summary << " | " << e.description.value_or("(none)") << " | " << e.dtstart
                  << " .. " << e.dtend.value_or("(none)");
    }
};

constexpr sys_seconds kStamp = sys_days{2024y / 3 / 15} + 8h + 30min;

// 60 full-width characters: 180 octets, more than two folded lines.
const std::string kLongMemo = [] {
    std::string memo;
    for (int i = 0; i < 6; ++i) memo += "あいうえおかきくけこ";
    return memo;
}();

// Every kind of day: a title with a memo, a title alone, a memo alone, texts
// with the characters that must be escaped, a blank memo, dates that do not
// exist or that libical cannot write, two titles for one day, the last day
// that can be written and a long memo.
class ICalendarExportTest : public ::testing::Test, protected ExportDoc {
protected:
    void SetUp() override {
        AddDayTitle(2000, 5, 3, "憲法記念日, 旅行; 東京\\大阪 \"集合\"");
        AddDayMemo(2000, 5, 3, "一行目\r\n二行目, 三; \"四\"\r\n");
        AddDayTitle(2000, 5, 5, "こどもの日");
        AddDayMemo(2000, 6, 1, "\r\n  買い物  \r\n牛乳");
        AddDayMemo(2000, 6, 2, "\r\n　\r\n");
        AddDayTitle(2000, 2, 30, "ない日");
        AddDayTitle(0, 1, 1, "紀元前");
        AddDayTitle(2000, 7, 7, "七夕");
        AddDayTitle(2000, 7, 7, "短冊");
        AddDayTitle(3000, 12, 31, "最後の日");
        AddDayTitle(3001, 1, 1, "書けない日");
        AddDayTitle(2001, 1, 1, "長い");
        AddDayMemo(2001, 1, 1, kLongMemo);
    }

    const std::vector<Event> expected{
        {"vemora-day-20000503", "憲法記念日, 旅行; 東京\\大阪 \"集合\"", "一行目\n二行目, 三; \"四\"\n", "2000-05-03",
         "2000-05-04"},
        {"vemora-day-20000505", "こどもの日", std::nullopt, "2000-05-05", "2000-05-06"},
        {"vemora-day-20000601", "買い物", "\n  買い物  \n牛乳", "2000-06-01", "2000-06-02"},
        {"vemora-day-20000707", "七夕", std::nullopt, "2000-07-07", "2000-07-08"},
        {"vemora-day-20000707-2", "短冊", std::nullopt, "2000-07-07", "2000-07-08"},
        {"vemora-day-20010101", "長い", kLongMemo, "2001-01-01", "2001-01-02"},
        {"vemora-day-30001231", "最後の日", std::nullopt, "3000-12-31", std::nullopt},
    };
};

struct CalendarFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Calendar = std::unique_ptr<icalcomponent, CalendarFree>;

std::string IsoDate(icaltimetype t) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.year, t.month, t.day);
    return text;
}

std::optional<std::string> DateProperty(icalcomponent* event, icalproperty_kind kind) {
    icalproperty* p = icalcomponent_get_first_property(event, kind);
    if (!p) return std::nullopt;
    const icaltimetype t = kind == ICAL_DTSTART_PROPERTY ? icalproperty_get_dtstart(p) : icalproperty_get_dtend(p);
    EXPECT_TRUE(t.is_date) << "not an all-day date";
    return IsoDate(t);
}

// The events as libical reads them; the file must parse without an error.
std::vector<Event> ReadWithLibical(const std::string& bytes) {
    Calendar calendar(icalparser_parse_string(bytes.c_str()));
    EXPECT_NE(calendar, nullptr);
    if (!calendar) return {};
    EXPECT_EQ(icalcomponent_count_errors(calendar.get()), 0) << bytes;
    std::vector<Event> events;
    for (icalcomponent* e = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT)) {
        const char* description = icalcomponent_get_description(e);
        events.push_back({icalcomponent_get_uid(e), icalcomponent_get_summary(e),
                          description ? std::optional<std::string>(description) : std::nullopt,
                          DateProperty(e, ICAL_DTSTART_PROPERTY).value_or(""), DateProperty(e, ICAL_DTEND_PROPERTY)});
    }
    return events;
}

std::vector<Event> ReadWithPython(const std::string& bytes) {
    const nlohmann::json read = export_test::ReadIndependently("ics", bytes);
    std::vector<Event> events;
    for (const auto& e : read.value("events", nlohmann::json::array())) {
        auto optional = [](const nlohmann::json& v) {
            return v.is_null() ? std::nullopt : std::optional<std::string>(v.get<std::string>());
        };
        events.push_back({e["uid"], e["summary"], optional(e["description"]), e["dtstart"], optional(e["dtend"])});
    }
    return events;
}

std::vector<std::string> Uids(const std::string& bytes) {
    std::vector<std::string> uids;
    for (const Event& e : ReadWithLibical(bytes)) uids.push_back(e.uid);
    return uids;
}

TEST_F(ICalendarExportTest, LibicalReadsEveryDayWithItsTitleAndMemo) {
    EXPECT_EQ(ReadWithLibical(FormatICalendar(doc.records, kStamp)), expected);
}

TEST_F(ICalendarExportTest, PythonsIcalendarReadsTheSame) {
    SKIP_WITHOUT_INDEPENDENT_READERS();
    EXPECT_EQ(ReadWithPython(FormatICalendar(doc.records, kStamp)), expected);
}

TEST_F(ICalendarExportTest, NamesTheProgramAndTheVersionOfTheFormat) {
    SKIP_WITHOUT_INDEPENDENT_READERS();
    const nlohmann::json read = export_test::ReadIndependently("ics", FormatICalendar(doc.records, kStamp));
    EXPECT_EQ(read["version"], "2.0");
    EXPECT_EQ(read["prodid"], "-//kirobun//暦丸//JA");
}

TEST_F(ICalendarExportTest, StampsEveryEventWithTheMomentOfTheExportInUtc) {
    SKIP_WITHOUT_INDEPENDENT_READERS();
    const nlohmann::json read = export_test::ReadIndependently("ics", FormatICalendar(doc.records, kStamp));
    ASSERT_EQ(read["events"].size(), expected.size());
    for (const auto& e : read["events"]) EXPECT_EQ(e["dtstamp"], "2024-03-15T08:30:00+00:00");
}

TEST_F(ICalendarExportTest, FoldsLinesAtSeventyFiveOctetsAndEndsThemWithCrLf) {
    const std::string bytes = FormatICalendar(doc.records, kStamp);
    export_test::ExpectFoldedLines(bytes);
    int continuations = 0;
    for (const std::string& line : export_test::CrLfLines(bytes)) continuations += line.starts_with(' ');
    EXPECT_GE(continuations, 2) << "the long memo must take more than one line";
}

// Every event lists its properties in one order, whichever of the end and
// the description it has.
TEST_F(ICalendarExportTest, WritesThePropertiesOfEveryEventInOneOrder) {
    using Names = std::vector<std::string>;
    std::istringstream lines(FormatICalendar(doc.records, kStamp));
    std::vector<Names> written;
    Names names;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(' ')) continue; // a folded line goes on
        if (line.starts_with("BEGIN:VEVENT"))
            names.clear();
        else if (line.starts_with("END:VEVENT"))
            written.push_back(names);
        else
            names.push_back(line.substr(0, line.find_first_of(";:")));
    }
    std::vector<Names> want;
    for (const Event& e : expected) {
        Names order{"UID", "DTSTAMP", "DTSTART"};
        if (e.dtend) order.push_back("DTEND");
        order.push_back("SUMMARY");
        if (e.description) order.push_back("DESCRIPTION");
        want.push_back(order);
    }
    EXPECT_EQ(written, want);
}

TEST_F(ICalendarExportTest, GivesTheSameUidsAtEveryExport) {
    const std::string first = FormatICalendar(doc.records, kStamp);
    EXPECT_EQ(Uids(FormatICalendar(doc.records, kStamp + hours(24 * 40))), Uids(first));
    EXPECT_EQ(FormatICalendar(doc.records, kStamp), first) << "the same moment must give the same bytes";
}

TEST_F(ICalendarExportTest, KeepsTheUidOfADayWhateverElseChanges) {
    ExportDoc other;
    other.AddDayTitle(2000, 5, 5, "こどもの日 (書き換え)");
    other.AddDayTitle(1999, 1, 1, "新しい日");
    other.AddDayMemo(2000, 5, 3, "別のメモ");
    const std::vector<Event> events = ReadWithLibical(FormatICalendar(other.doc.records, kStamp));
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].uid, "vemora-day-20000503");
    EXPECT_EQ(events[2].uid, "vemora-day-20000505");
}

// A day's UID spells its date in eight digits, the year in four.
TEST(ICalendarExport, DayUidsSpellTheDateInEightDigits) {
    const std::pair<std::pair<year_month_day, int>, std::string> cases[] = {
        {{1y / 1 / 1, 0}, "vemora-day-00010101"},          {{999y / 12 / 31, 0}, "vemora-day-09991231"},
        {{2024y / 5 / 3, 0}, "vemora-day-20240503"},       {{2024y / 5 / 3, 1}, "vemora-day-20240503-2"},
        {{3000y / 12 / 31, 11}, "vemora-day-30001231-12"},
    };
    for (const auto& [day, uid] : cases) EXPECT_EQ(DayEventUid(day.first, day.second), uid);
}

TEST(ICalendarExport, AnEmptyScheduleGivesACalendarWithoutEvents) {
    ExportDoc empty;
    const std::string bytes = FormatICalendar(empty.doc.records, kStamp);
    EXPECT_THAT(bytes, ::testing::StartsWith("BEGIN:VCALENDAR\r\n"));
    EXPECT_TRUE(ReadWithLibical(bytes).empty());
    if (export_test::kIndependentReaders) {
        EXPECT_TRUE(ReadWithPython(bytes).empty());
    }
}

// Leap days where the calendar has them, the day after a month's and a
// year's last day as the end, and no end on the last day that can be
// written, for events with a memo and without one alike.
TEST(ICalendarExport, EndsEachEventOnTheNextDayThatExists) {
    ExportDoc d;
    d.AddDayTitle(1900, 2, 29, "ない日");
    d.AddDayTitle(1999, 12, 31, "大晦日");
    d.AddDayTitle(2000, 2, 29, "閏日");
    d.AddDayMemo(2000, 2, 29, "四百年ごと");
    d.AddDayTitle(2023, 2, 29, "ない日");
    d.AddDayTitle(2023, 4, 31, "ない日");
    d.AddDayTitle(2024, 2, 29, "閏日");
    d.AddDayMemo(3000, 12, 30, "前日");
    d.AddDayTitle(3000, 12, 31, "最後");
    d.AddDayTitle(3000, 12, 31, "最後の二つ目");
    d.AddDayMemo(3000, 12, 31, "メモ");
    const std::vector<Event> expected{
        {"vemora-day-19991231", "大晦日", std::nullopt, "1999-12-31", "2000-01-01"},
        {"vemora-day-20000229", "閏日", "四百年ごと", "2000-02-29", "2000-03-01"},
        {"vemora-day-20240229", "閏日", std::nullopt, "2024-02-29", "2024-03-01"},
        {"vemora-day-30001230", "前日", "前日", "3000-12-30", "3000-12-31"},
        {"vemora-day-30001231", "最後", "メモ", "3000-12-31", std::nullopt},
        {"vemora-day-30001231-2", "最後の二つ目", std::nullopt, "3000-12-31", std::nullopt},
    };
    EXPECT_EQ(ReadWithLibical(FormatICalendar(d.doc.records, kStamp)), expected);
}

TEST(ICalendarExport, TextThatDoesNotDecodeIsExportedWithReplacementCharacters) {
    ExportDoc d;
    // 85 40 is a pair code page 932 assigns nothing to; 82 is a lead byte
    // without its trail byte; 01 and 7F are control characters.
    const CString title = Sjis("前") + CString("\x85\x40\x01") + Sjis("後") + CString("\x7F\x82");
    d.AddText(d.doc.records.dayTitleList, 2024, 1, 2, title);
    const std::string bytes = FormatICalendar(d.doc.records, kStamp);
    const std::string summary = "前\uFFFD後\uFFFD";
    ASSERT_EQ(ReadWithLibical(bytes).size(), 1u);
    EXPECT_EQ(ReadWithLibical(bytes)[0].summary, summary);
    EXPECT_EQ(bytes.find_first_of(std::string("\x01\x7F", 2)), std::string::npos);
    if (!export_test::kIndependentReaders) return;
    ASSERT_EQ(ReadWithPython(bytes).size(), 1u);
    EXPECT_EQ(ReadWithPython(bytes)[0].summary, summary);
}

} // namespace

namespace {

// Days enough for many batches of events: a title every day, a memo on
// every third, a second title on every 97th and a memo of 40 KB on every
// 500th, which fills a batch alone. The lists are in date order, or each in
// an order of its own with a day's texts kept together.
void AddManyDays(ExportDoc& d, bool shuffled) {
    constexpr int kDays = 6000;
    std::vector<int> order(kDays);
    for (int i = 0; i < kDays; ++i) order[static_cast<std::size_t>(i)] = i;
    std::string longMemo;
    while (longMemo.size() < 40000) longMemo += "長いメモ, 区切り; \\ 続き\r\n";
    auto add = [&](bool memos) {
        if (shuffled) std::shuffle(order.begin(), order.end(), std::mt19937(memos ? 7 : 11));
        for (const int i : order) {
            const year_month_day date{sys_days{1990y / 1 / 1} + days{i}};
            const int y = static_cast<int>(date.year());
            const int m = static_cast<int>(static_cast<unsigned>(date.month()));
            const int dd = static_cast<int>(static_cast<unsigned>(date.day()));
            if (!memos) {
                d.AddDayTitle(y, m, dd, "予定" + std::to_string(i) + ", 会議; 東京");
                if (i % 97 == 0) d.AddDayTitle(y, m, dd, "二つ目" + std::to_string(i));
            } else if (i % 500 == 0) {
                d.AddDayMemo(y, m, dd, longMemo);
            } else if (i % 3 == 0) {
                d.AddDayMemo(y, m, dd, "メモ\r\n" + std::to_string(i));
            }
        }
    };
    add(false);
    add(true);
}

struct PieceSink final : CByteSink {
    void Write(std::string_view bytes) override {
        if (pieces.size() == failAt) throw std::runtime_error("disk full");
        pieces.emplace_back(bytes);
    }
    std::string Whole() const {
        std::string whole;
        for (const std::string& piece : pieces) whole += piece;
        return whole;
    }
    std::vector<std::string> pieces;
    std::size_t failAt = SIZE_MAX;
};

std::string Export(const ExportDoc& d, BatchThreads threads) {
    PieceSink sink;
    WriteICalendar(d.doc.records, kStamp, sink, threads);
    return sink.Whole();
}

} // namespace

// The same bytes from one thread and from several, whatever the order of the
// lists; the events come out in the order of their dates.
TEST(ICalendarExport, SeveralWorkersWriteTheBytesOfOneThread) {
    ExportDoc inOrder;
    AddManyDays(inOrder, false);
    const std::string one = Export(inOrder, {0});
    const std::vector<Event> events = ReadWithLibical(one);
    ASSERT_EQ(events.size(), 6000u + 62u);
    EXPECT_EQ(events.front().uid, "vemora-day-19900101");
    EXPECT_EQ(events[1].uid, "vemora-day-19900101-2");
    EXPECT_TRUE(std::ranges::is_sorted(events, {}, &Event::dtstart));
    for (const BatchThreads threads : {BatchThreads{2, 1}, BatchThreads{5, 2}, BatchThreads{12, 1}})
        EXPECT_TRUE(Export(inOrder, threads) == one) << threads.workers << " workers";

    ExportDoc shuffled;
    AddManyDays(shuffled, true);
    EXPECT_TRUE(Export(shuffled, {0}) == one) << "the lists' order changed the file";
    EXPECT_TRUE(Export(shuffled, {5, 2}) == one) << "the lists' order changed the file";
}

// Whole events between the calendar's head and its end, in pieces much
// smaller than the file: the export never holds all of it.
TEST(ICalendarExport, HandsTheSinkWholeEventsInSmallPieces) {
    PieceSink sink;
    ExportDoc d;
    AddManyDays(d, false);
    WriteICalendar(d.doc.records, kStamp, sink, {4, 2});

    const std::string whole = sink.Whole();
    ASSERT_GE(sink.pieces.size(), 20u);
    EXPECT_THAT(sink.pieces.front(), ::testing::StartsWith("BEGIN:VCALENDAR\r\n"));
    EXPECT_EQ(sink.pieces.front().find("BEGIN:VEVENT"), std::string::npos);
    EXPECT_EQ(sink.pieces.back(), "END:VCALENDAR\r\n");
    for (std::size_t i = 1; i + 1 < sink.pieces.size(); ++i) {
        EXPECT_THAT(sink.pieces[i], ::testing::StartsWith("BEGIN:VEVENT\r\n")) << i;
        EXPECT_THAT(sink.pieces[i], ::testing::EndsWith("END:VEVENT\r\n")) << i;
        EXPECT_LT(sink.pieces[i].size(), whole.size() / 10) << i;
    }
}

// A sink that fails half way (a full disk) ends the export with its error;
// what it was given before is the file as far as it got.
TEST(ICalendarExport, ASinkThatFailsMidwayEndsTheExportWithItsError) {
    ExportDoc d;
    AddManyDays(d, false);
    const std::string one = Export(d, {0});
    PieceSink sink;
    sink.failAt = 10;
    EXPECT_THROW(WriteICalendar(d.doc.records, kStamp, sink, {6, 2}), std::runtime_error);
    EXPECT_EQ(sink.pieces.size(), 10u);
    EXPECT_THAT(one, ::testing::StartsWith(sink.Whole()));
}

// The same through the file: a disk that fills mid-way is reported naming
// the file, and the file that was there before is left as it was.
TEST(ICalendarExport, ADiskThatFillsMidwayIsReportedAndTheOldFileStays) {
    ExportDoc d;
    AddManyDays(d, false);
    TempFolder dir;
    const std::string path = dir / "schedule.ics";
    test_support::WriteFile(path, "old");
    try {
        FileSizeLimit limit(300 * 1024); // the export is over 1 MB
        ExportToFile(d.doc.records, ExportFormat::iCalendar, path);
        ADD_FAILURE() << "a full disk reported as success";
    } catch (const CFileException& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
    EXPECT_EQ(test_support::ReadFile(path), "old");
}
