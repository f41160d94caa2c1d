// The schedule as iCalendar: read back by libical and by Python's icalendar,
// folded and ended as RFC 5545 wants, with UIDs that stay across exports.
#include "export/ICalendarExport.h"

#include "ExportTestSupport.h"

#include <libical/ical.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <sstream>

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

TEST(ICalendarExport, AnEmptyScheduleGivesACalendarWithoutEvents) {
    ExportDoc empty;
    const std::string bytes = FormatICalendar(empty.doc.records, kStamp);
    EXPECT_THAT(bytes, ::testing::StartsWith("BEGIN:VCALENDAR\r\n"));
    EXPECT_TRUE(ReadWithLibical(bytes).empty());
    if (export_test::kIndependentReaders) {
        EXPECT_TRUE(ReadWithPython(bytes).empty());
    }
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

// The events reach the sink one at a time, each whole, between the calendar's
// head and its end, so the export never holds more than one of them.
TEST_F(ICalendarExportTest, HandsTheSinkOneEventAtATime) {
    struct RecordingSink final : CByteSink {
        void Write(std::string_view bytes) override { pieces.emplace_back(bytes); }
        std::vector<std::string> pieces;
    } sink;
    WriteICalendar(doc.records, kStamp, sink);

    ASSERT_EQ(sink.pieces.size(), expected.size() + 2);
    EXPECT_THAT(sink.pieces.front(), ::testing::StartsWith("BEGIN:VCALENDAR\r\n"));
    EXPECT_EQ(sink.pieces.back(), "END:VCALENDAR\r\n");
    std::string whole;
    for (const std::string& piece : sink.pieces) whole += piece;
    EXPECT_EQ(whole, FormatICalendar(doc.records, kStamp));
    for (std::size_t i = 1; i + 1 < sink.pieces.size(); ++i) {
        EXPECT_THAT(sink.pieces[i], ::testing::StartsWith("BEGIN:VEVENT\r\n")) << i;
        EXPECT_THAT(sink.pieces[i], ::testing::EndsWith("END:VEVENT\r\n")) << i;
    }
}
