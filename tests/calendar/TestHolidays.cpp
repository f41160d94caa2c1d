// The date arithmetic, and the holiday rules and labels of 2000 applied to
// every year: one row per case, and sweeps over whole ranges of years.
#include "HolidayCheck.h"
#include "calendar/DateRules.h"
#include "model/CalendarSettings.h"
#include "tests/support/UnattendedDocument.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <tuple>

namespace {

// Compares the calendar functions with tables of known dates and with sweeps over whole ranges of
// years. Holiday names and labels are checked word for word under the rules of 2000 alone. The
// sweeps and the out-of-range years also run the other rule set, either just to see each call
// finish or to check properties that hold for both. Weekdays count from 0 for Sunday to 6 for
// Saturday throughout, and -2 stands for a date outside the calendar. The tests share only these
// two constants, so they can run in any order.
constexpr calendar::RuleSet kRules2000 = calendar::RuleSet::year2000;
constexpr calendar::RuleSet kBothRuleSets[] = {calendar::RuleSet::year2000, calendar::RuleSet::lawInForce};

struct HolidayCase {
    int y, m, d;
    const char* name; // "" for an ordinary day
};

class HolidayName : public testing::TestWithParam<HolidayCase> {};

TEST_P(HolidayName, MatchesTheRules) {
    const HolidayCase& c = GetParam();
    ExpectHolidayName(c.y, c.m, c.d, c.name, kRules2000);
}

// Many rows come in pairs, one on each side of a rule. 1 January 2000 was a Saturday, so the
// second Monday is the 10th and the 15th must be ordinary, while in 1999 the 15th is the holiday
// and the second Monday, the 11th, is not. 15 January 1995 was a Sunday, which makes the 16th its
// substitute; 15 January 2006 was a Sunday too, but no longer a holiday, so that 16th stays
// ordinary.
INSTANTIATE_TEST_SUITE_P(
    Table, HolidayName,
    testing::Values(
        // New Year, and its substitute when 1 January is a Sunday.
        HolidayCase{2006, 1, 1, "元旦"}, HolidayCase{2006, 1, 2, "振替休日"}, HolidayCase{2000, 1, 2, ""},
        // Coming-of-age day: fixed before 2000, second Monday from 2000.
        HolidayCase{2000, 1, 10, "成人の日"}, HolidayCase{2000, 1, 15, ""}, HolidayCase{1999, 1, 15, "成人の日"},
        HolidayCase{1999, 1, 11, ""}, HolidayCase{1995, 1, 16, "振替休日"}, HolidayCase{2001, 1, 8, "成人の日"},
        HolidayCase{2001, 1, 15, ""}, HolidayCase{2006, 1, 16, ""},
        // Sports day likewise.
        HolidayCase{2000, 10, 9, "体育の日"}, HolidayCase{2000, 10, 10, ""}, HolidayCase{1999, 10, 10, "体育の日"},
        HolidayCase{1999, 10, 11, "振替休日"},
        // Equinoxes and their substitutes.
        HolidayCase{2005, 3, 20, "春分の日"}, HolidayCase{2005, 3, 21, "振替休日"},
        HolidayCase{1999, 3, 21, "春分の日"}, HolidayCase{1999, 3, 22, "振替休日"},
        HolidayCase{2000, 3, 20, "春分の日"}, HolidayCase{2000, 3, 21, ""}, HolidayCase{2000, 9, 23, "秋分の日"},
        HolidayCase{2012, 9, 22, "秋分の日"}, HolidayCase{2001, 9, 24, "振替休日"},
        // Golden week: 4 May on every weekday but Sunday.
        HolidayCase{2003, 5, 4, ""}, HolidayCase{2004, 5, 4, "国民の休日"}, HolidayCase{2009, 5, 4, "国民の休日"},
        HolidayCase{2000, 5, 3, "憲法記念日"}, HolidayCase{2000, 5, 5, "こどもの日"},
        HolidayCase{2002, 5, 6, "振替休日"}, HolidayCase{2001, 4, 29, "みどりの日"},
        HolidayCase{2001, 4, 30, "振替休日"},
        // The other fixed days, each with its Monday substitute.
        HolidayCase{2001, 2, 11, "建国記念の日"}, HolidayCase{2001, 2, 12, "振替休日"}, HolidayCase{2000, 2, 12, ""},
        HolidayCase{2003, 7, 20, "海の日"}, HolidayCase{2003, 7, 21, "振替休日"}, HolidayCase{2002, 9, 15, "敬老の日"},
        HolidayCase{2002, 9, 16, "振替休日"}, HolidayCase{2002, 11, 3, "文化の日"},
        HolidayCase{2002, 11, 4, "振替休日"}, HolidayCase{2003, 11, 23, "勤労感謝の日"},
        HolidayCase{2003, 11, 24, "振替休日"}, HolidayCase{2001, 12, 23, "天皇誕生日"},
        HolidayCase{2001, 12, 24, "振替休日"},
        // No shifting past a second holiday: 6 May 2008 (Tuesday) is ordinary.
        HolidayCase{2008, 5, 6, ""},
        // Impossible dates are ordinary days.
        HolidayCase{2000, 2, 30, ""}, HolidayCase{2000, 1, 0, ""}, HolidayCase{2000, 13, 1, ""}));

TEST(Holidays, JuneAndAugustNeverHaveOne) {
    // Days run to 31 in June as well, so 31 June is also asked for and must come out as an
    // ordinary day.
    for (int y = 1900; y <= 2100; ++y)
        for (int m : {6, 8})
            for (int d = 1; d <= 31; ++d) {
                CString name;
                ASSERT_FALSE(calendar::GetHolidayName(y, m, d, name, kRules2000)) << y << "-" << m << "-" << d;
            }
}

// The constant selects the equinox, vernal or autumnal, and day is the day of the month expected
// for it.
struct EquinoxCase {
    int year;
    double constant;
    int day;
};

TEST(Holidays, EquinoxDays) {
    // The last two rows are where the rounding shows. With k counted from 1980, 1979 gives -1,
    // whose quarter is 0 when cut toward zero but -1 when rounded down; 1975 gives -5, with -1
    // against -2. Rounding down would move the result by a whole day.
    const EquinoxCase cases[] = {
        {2000, calendar::kVernalEquinox, 20},
        {2001, calendar::kVernalEquinox, 20},
        {2004, calendar::kVernalEquinox, 20},
        {2012, calendar::kVernalEquinox, 20},
        {2020, calendar::kVernalEquinox, 20},
        {1999, calendar::kVernalEquinox, 21},
        {2000, calendar::kAutumnalEquinox, 23},
        {2012, calendar::kAutumnalEquinox, 22},
        {2020, calendar::kAutumnalEquinox, 22},
        // Before 1980 the quarter of k is cut toward zero, not down.
        {1979, calendar::kVernalEquinox, 20},
        {1975, calendar::kVernalEquinox, 20},
    };
    // The constant is part of the message because a year may appear twice, as 2000 does, once for
    // each equinox.
    for (const EquinoxCase& c : cases)
        EXPECT_EQ(calendar::GetEquinoxDay(c.year, c.constant), c.day) << c.year << " " << c.constant;
}

// Walks 1900..2100 one day at a time with a weekday counted independently:
// every date has the right weekday, AddDays steps to the next date, and each
// month ends on its own length.
TEST(DateArithmetic, DayByDaySweep) {
    int y = 1900, m = 1, d = 1;
    int weekday = 1; // 1 January 1900 was a Monday
    // The walk moves on by what AddDays itself returns, so the checks inside must be ASSERTs: an
    // AddDays that stood still would otherwise keep the loop running for ever.
    while (y <= 2100) {
        ASSERT_EQ(calendar::GetWeekday(y, m, d), weekday) << y << "-" << m << "-" << d;
        // On the first of a month the independent count is also the month's first weekday, so
        // GetFirstWeekday is checked against the same number.
        if (d == 1) {
            ASSERT_EQ(calendar::GetFirstWeekday(y, m), weekday) << y << "-" << m;
        }
        CString name;
        // The answer is not looked at here; the call takes each date of the range through both
        // rule sets, so that one on which a rule crashes or trips the sanitizer is found.
        for (calendar::RuleSet rules : kBothRuleSets) calendar::GetHolidayName(y, m, d, name, rules);
        int ny = 0, nm = 0, nd = 0;
        // AddDays gives the new day of the month twice, as its return value and through nd, and
        // the two must agree.
        ASSERT_EQ(calendar::AddDays(y, m, d, 1, ny, nm, nd), nd);
        const bool lastOfMonth = d == calendar::GetDaysInMonth(y, m);
        ASSERT_EQ(nd, lastOfMonth ? 1 : d + 1) << y << "-" << m << "-" << d;
        // For 31 December, 12 % 12 + 1 gives month 1 and the next check expects the following
        // year; for 30 November, 11 % 12 + 1 gives 12 and the year stays.
        ASSERT_EQ(nm, lastOfMonth ? m % 12 + 1 : m);
        ASSERT_EQ(ny, lastOfMonth && m == 12 ? y + 1 : y);
        y = ny, m = nm, d = nd;
        // Advanced without the calendar code, so a wrong weekday there cannot carry over into the
        // expected value. Saturday, 6, wraps to Sunday, 0.
        weekday = (weekday + 1) % 7;
    }
}

TEST(DateArithmetic, EveryYearFrom1To9999IsSafe) {
    for (int y = 1; y <= 9999; ++y)
        for (int m = 1; m <= 12; ++m) {
            const int days = calendar::GetDaysInMonth(y, m);
            // The bounds are checked before days is used below as the month's last day.
            ASSERT_GE(days, 28);
            ASSERT_LE(days, 31);
            const int first = calendar::GetFirstWeekday(y, m);
            ASSERT_EQ(calendar::GetWeekday(y, m, 1), first);
            CString name;
            // The first, the middle and the last day stand for the month; only completing the
            // calls matters, not the names they give.
            for (calendar::RuleSet rules : kBothRuleSets)
                for (int d : {1, 15, days}) calendar::GetHolidayName(y, m, d, name, rules);
        }
}

// firstWeekday is the weekday of the 1st, counted from Sunday as 0: 1 February 2000 was a Tuesday,
// hence 2.
struct MonthCase {
    int y, m, days, firstWeekday;
};

TEST(DateArithmetic, MonthLengthsAndFirstWeekdays) {
    // The February rows cover the leap year rule: 2004 is divisible by 4, 1900 by 100 and so not a
    // leap year, 2000 by 400 and so one again, and 2001 by none of these. The row for year 1 is
    // the calendar's first month.
    const MonthCase cases[] = {
        {2000, 2, 29, 2}, {2004, 2, 29, 0},  {2001, 2, 28, 4}, {1900, 2, 28, 4},
        {2003, 8, 31, 5}, {2037, 12, 31, 2}, {2000, 4, 30, 6}, {1, 1, 31, 1},
    };
    for (const MonthCase& c : cases) {
        EXPECT_EQ(calendar::GetDaysInMonth(c.y, c.m), c.days) << c.y << "-" << c.m;
        EXPECT_EQ(calendar::GetFirstWeekday(c.y, c.m), c.firstWeekday) << c.y << "-" << c.m;
    }
}

TEST(DateArithmetic, ImpossibleDatesHaveNoWeekday) {
    // Only the first entry spells out std::tuple: it fixes the element type of the list, and the
    // bare braces after it convert to that type. Years 0 and 10000 lie just outside the range 1 to
    // 9999.
    for (auto [y, m, d] : {std::tuple{2000, 2, 30},
                           {2001, 2, 29},
                           {2000, 1, 0},
                           {2000, 0, 1},
                           {2000, 13, 1},
                           {0, 1, 1},
                           {10000, 1, 1},
                           {2000, 4, 31}})
        EXPECT_EQ(calendar::GetWeekday(y, m, d), -2) << y << "-" << m << "-" << d;
}

// The date y, m, d moved by n days must give ey, em, ed; n may be negative or zero.
struct AddCase {
    int y, m, d, n, ey, em, ed;
};

TEST(DateArithmetic, AddDays) {
    // A day past the end of its month carries over even when n is 0: February 2000 has 29 days, so
    // 31 February is two days further, 2 March. 2000 has 366 days, so 1 January plus 366 is 1
    // January 2001. Results outside the calendar stop at its first or last day.
    const AddCase cases[] = {
        {2000, 12, 31, 1, 2001, 1, 1},
        {2000, 3, 1, -1, 2000, 2, 29},
        {2000, 1, 31, 30, 2000, 3, 1},
        {2000, 5, 3, 0, 2000, 5, 3},
        {2000, 1, 1, 366, 2001, 1, 1},
        {2000, 2, 31, 0, 2000, 3, 2},
        {1970, 1, 1, -1, 1969, 12, 31},
        {2037, 12, 31, 1, 2038, 1, 1},
        // The ends of the calendar hold.
        {9999, 12, 31, 1, 9999, 12, 31},
        {1, 1, 1, -1, 1, 1, 1},
        {2000, 1, 1, 2147483647, 9999, 12, 31},
    };
    for (const AddCase& c : cases) {
        int y = 0, m = 0, d = 0;
        EXPECT_EQ(calendar::AddDays(c.y, c.m, c.d, c.n, y, m, d), c.ed);
        // The extra parentheses keep the commas inside the braces from being read as separators of
        // macro arguments.
        EXPECT_EQ((std::tuple{y, m, d}), (std::tuple{c.ey, c.em, c.ed}))
            << c.y << "-" << c.m << "-" << c.d << " + " << c.n;
    }
}

// The era year is the year less 1988, so 1991 is 3 and 2014 is 26. 1990 and 2015 lie just outside
// the years that get an era name and show the plain number instead.
TEST(Labels, EraLabels) {
    EXPECT_EQ(calendar::GetEraLabel(1990, 1, kRules2000).ToUtf8(), "　　1990　");
    EXPECT_EQ(calendar::GetEraLabel(2015, 1, kRules2000).ToUtf8(), "　　2015　");
    EXPECT_EQ(calendar::GetEraLabel(2026, 12, kRules2000).ToUtf8(), "　　2026　");
    EXPECT_EQ(calendar::GetEraLabel(1991, 1, kRules2000).ToUtf8(), "　　平成三年");
    EXPECT_EQ(calendar::GetEraLabel(2000, 11, kRules2000).ToUtf8(), "　平成十二年");
    EXPECT_EQ(calendar::GetEraLabel(2014, 12, kRules2000).ToUtf8(), "平成二十六年");
    // Each label is padded in front to six full-width characters. Their length is 12, two units
    // per character, whereas UTF-8 would take three bytes for each.
    for (int y = 1991; y <= 2014; ++y) EXPECT_EQ(calendar::GetEraLabel(y, 6, kRules2000).GetLength(), 12) << y;
}

// Unlike the era label, this one has no range of years: 2026 less 1988 gives 38, and 1980 gives -8
// with its minus sign kept.
TEST(Labels, ShortDateLabels) {
    EXPECT_EQ(calendar::GetShortDateLabel(2000, 5, 3, kRules2000), CString("H.12.5.3"));
    EXPECT_EQ(calendar::GetShortDateLabel(2026, 12, 20, kRules2000), CString("H.38.12.20"));
    EXPECT_EQ(calendar::GetShortDateLabel(1980, 1, 1, kRules2000), CString("H.-8.1.1"));
}

// Names are padded at the end to four full-width characters, and a month outside 1 to 12 gives an
// empty label.
TEST(Labels, MonthLabels) {
    EXPECT_EQ(calendar::GetMonthLabel(1).ToUtf8(), "一月　　");
    EXPECT_EQ(calendar::GetMonthLabel(11).ToUtf8(), "十一月　");
    EXPECT_EQ(calendar::GetMonthLabel(12).ToUtf8(), "十二月　");
    EXPECT_TRUE(calendar::GetMonthLabel(0).IsEmpty());
    EXPECT_TRUE(calendar::GetMonthLabel(13).IsEmpty());
}

// restDays holds one flag per weekday, Sunday first. holidayRest is the document's holiday flag,
// and rest is the answer expected for the date.
struct RestCase {
    std::array<int32_t, 7> restDays;
    int holidayRest;
    int y, m, d;
    bool rest;
};

TEST(RestDays, WeekdaysAndHolidays) {
    const std::array<int32_t, 7> weekend{1, 0, 0, 0, 0, 0, 1};
    const std::array<int32_t, 7> wednesday{0, 0, 0, 1, 0, 0, 0};
    const std::array<int32_t, 7> oddSunday{2, 0, 0, 0, 0, 0, 0}; // any flag but 0 is a rest day
    const RestCase cases[] = {
        {weekend, 0, 2000, 11, 3, false},                                      // 文化の日, a Friday
        {weekend, 1, 2000, 11, 3, true},   {weekend, 0, 2000, 11, 4, true},    // Saturday
        {weekend, 1, 2000, 11, 6, false},                                      // Monday
        {wednesday, 0, 2000, 11, 1, true}, {wednesday, 0, 2000, 11, 5, false}, // Sunday, not a rest day here
        {weekend, 1, 2000, 2, 30, false},                                      // no such date
        {weekend, 2, 2000, 11, 3, false}, // only the holiday flag 1 makes holidays rest days
        {oddSunday, 0, 2000, 11, 5, true},
    };
    for (const RestCase& c : cases) {
        // A new document for each row keeps the flags of one row from reaching the next.
        test_support::TestDoc t;
        t.doc.records.restDays = c.restDays;
        t.doc.records.holidayRest = c.holidayRest;
        // Held at 1 in every row, so that the rows differ only in the flags of the records and in
        // the date.
        t.doc.settings.shukujitsu = 1;
        EXPECT_EQ(calendar::IsRestDay(RestDayRulesOf(t.doc.records, t.doc.settings), c.y, c.m, c.d), c.rest)
            << c.y << "-" << c.m << "-" << c.d;
    }
}

} // namespace

namespace {

// Years a damaged or hostile file may hold, far outside 1..9999: every rule
// answers without overflowing (the sanitizer build stops at the first one).
class ExtremeYear : public testing::TestWithParam<int> {};

TEST_P(ExtremeYear, EveryRuleAnswersAndNothingIsAHoliday) {
    const int y = GetParam();
    // Impossible months are tried along with the impossible years, since both may reach the rules
    // together.
    for (int m : {-1, 0, 1, 2, 12, 13}) {
        EXPECT_EQ(calendar::GetWeekday(y, m, 1), -2);
        const int first = calendar::GetFirstWeekday(y, m);
        EXPECT_TRUE(first >= 0 && first <= 6);
        const int days = calendar::GetDaysInMonth(y, m);
        EXPECT_TRUE(days >= 28 && days <= 31);
        int ny = 0, nm = 0, nd = 0;
        // 40 days is longer than a month, so the step has to carry into another month; the result
        // must still land inside the calendar.
        calendar::AddDays(y, m, 1, 40, ny, nm, nd);
        EXPECT_TRUE(ny >= 1 && ny <= 9999 && nm >= 1 && nm <= 12);
        for (const calendar::RuleSet rules : kBothRuleSets) {
            CString name;
            EXPECT_FALSE(calendar::GetHolidayName(y, m, 1, name, rules));
            EXPECT_FALSE(calendar::GetEraLabel(y, m, rules).IsEmpty());
            EXPECT_FALSE(calendar::GetShortDateLabel(y, m, 1, rules).IsEmpty());
        }
    }
    // Month and day start above their limits whatever the year is, so all three values need
    // clamping: 0 becomes 31 December of year 1, and 10000 becomes 31 December 9999.
    int cy = y, cm = 13, cd = 99;
    calendar::ClampToCalendar(cy, cm, cd);
    EXPECT_EQ(std::tuple(cy, cm, cd), std::tuple(y < 1 ? 1 : 9999, 12, 31));
}

// 0 and 10000 are the nearest years outside the calendar, and the two limits of int are where
// adding to or subtracting from a year would overflow first.
INSTANTIATE_TEST_SUITE_P(StoredKeys, ExtremeYear,
                         testing::Values(std::numeric_limits<int>::min(), -2147483647, -100000, -1, 0, 10000, 99999,
                                         100000, 214748, std::numeric_limits<int>::max()));

} // namespace
