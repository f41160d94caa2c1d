/*
 * Pins down a date held as a double counting days, with the time of day as the fraction. The tests
 * go both ways, from components to value and from value to components or text. Impossible
 * components, numbers out of range and a null status must all end alike: components read as -1 and
 * the text is InvalidText().
 */
#include "platform/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
// One second as a fraction of a day: 12:34 is 45240 seconds, so it adds about 0.5236 to the day
// number.
constexpr double kSecond = 1.0 / 86400.0;
}

TEST(DateTime, ValueCountsDaysSinceTheEndOf1899) {
    struct Case {
        int y, mo, d, h, mi, s;
        double value;
    };
    const Case cases[] = {
        {1899, 12, 30, 0, 0, 0, 0.0},
        {1900, 1, 1, 0, 0, 0, 2.0},
        {1900, 3, 1, 0, 0, 0, 61.0}, // 1900 is no leap year
        {1970, 1, 1, 0, 0, 0, 25569.0},
        {2000, 5, 3, 12, 34, 0, 36649.0 + (12 * 3600 + 34 * 60) * kSecond},
        {2024, 2, 29, 23, 59, 59, 45351.0 + 86399 * kSecond},
        {9999, 12, 31, 0, 0, 0, 2958465.0},
        {1899, 12, 29, 6, 0, 0, -1.25}, // before the epoch the time counts away from zero
    };
    for (const Case& c : cases) {
        const CDateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s);
        ASSERT_TRUE(t.IsValid()) << c.y << "/" << c.mo << "/" << c.d;
        // Seconds over 86400 are seldom exact in binary, so the value may be off in its last bits,
        // while the components read back from it must match exactly.
        EXPECT_DOUBLE_EQ(t.value(), c.value) << c.y << "/" << c.mo << "/" << c.d;
        EXPECT_EQ(t.GetYear(), c.y);
        EXPECT_EQ(t.GetMonth(), c.mo);
        EXPECT_EQ(t.GetDay(), c.d);
        EXPECT_EQ(t.GetHour(), c.h);
        EXPECT_EQ(t.GetMinute(), c.mi);
        EXPECT_EQ(t.GetSecond(), c.s);
    }
}

TEST(DateTime, ImpossibleComponentsMakeTheValueInvalid) {
    struct Case {
        int y, mo, d, h, mi, s;
    };
    // 2100 divides by 100 but not by 400, so it has no 29 February. 70000 cut to 16 bits would be
    // 4464, a year in range, so the check has to see the full int.
    const Case cases[] = {
        {2023, 2, 29, 0, 0, 0}, {2100, 2, 29, 0, 0, 0}, {2024, 4, 31, 0, 0, 0}, {2024, 13, 1, 0, 0, 0},
        {2024, 0, 1, 0, 0, 0},  {2024, -1, 1, 0, 0, 0}, {2024, 1, 0, 0, 0, 0},  {2024, 1, 32, 0, 0, 0},
        {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0}, {2024, 1, 1, 0, 0, 60}, {2024, 1, 1, -1, 0, 0},
        {99, 1, 1, 0, 0, 0},    {10000, 1, 1, 0, 0, 0}, {70000, 1, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Starting from a valid date (36526.0) shows that a failed set clears the value and the
        // status instead of keeping the old date.
        CDateTime t(2000, 1, 1, 0, 0, 0);
        EXPECT_FALSE(t.SetDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s)) << c.y << "/" << c.mo << "/" << c.d;
        EXPECT_EQ(t.GetStatus(), CDateTime::invalid);
        EXPECT_EQ(t.value(), 0.0);
        EXPECT_EQ(t.GetYear(), -1);
        EXPECT_EQ(t.Format(), CDateTime::InvalidText());
    }
}

TEST(DateTime, DayOfWeekRunsFromSundayOne) {
    struct Case {
        int y, mo, d, weekday;
    };
    // For whole days from the epoch on, the weekday is the value modulo 7, with 0 read as 7: 25569
    // leaves 5, a Thursday.
    const Case cases[] = {
        {1899, 12, 30, 7}, {2000, 5, 3, 4}, {2024, 1, 1, 2}, {2024, 3, 3, 1}, {1970, 1, 1, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDateTime(c.y, c.mo, c.d, 0, 0, 0).GetDayOfWeek(), c.weekday) << c.y << "/" << c.mo << "/" << c.d;
}

TEST(DateTime, FormatShowsTheDateAloneAtMidnight) {
    EXPECT_EQ(CDateTime(2000, 5, 3, 12, 34, 0).Format().bytes(), "2000/05/03 12:34:00");
    EXPECT_EQ(CDateTime(2000, 5, 3, 0, 0, 0).Format().bytes(), "2000/05/03");
    EXPECT_EQ(CDateTime(2024, 12, 31, 0, 0, 1).Format().bytes(), "2024/12/31 0:00:01");
    EXPECT_EQ(CDateTime(2000, 5, 3, 9, 5, 0).Format().bytes(), "2000/05/03 9:05:00"); // no leading zero
    EXPECT_EQ(CDateTime::InvalidText().ToUtf8(), "無効な日時");
}

TEST(DateTime, ComponentsRoundToTheNearestSecond) {
    // Half a second before midnight belongs to the next day.
    const CDateTime late(36649.0 + 86399.6 * kSecond, CDateTime::valid);
    // 86399.6 rounds to 86400 seconds, a whole day, so the rounding has to carry into the date.
    EXPECT_EQ(late.Format().bytes(), "2000/05/04");
    const CDateTime early(36649.0 + 0.4 * kSecond, CDateTime::valid);
    EXPECT_EQ(early.Format().bytes(), "2000/05/03");
}

TEST(DateTime, ValuesReadFromAFileNeverBreakTheComponents) {
    const double values[] = {std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             1e300,
                             -1e300,
                             2958466.0,
                             -657435.0};
    for (double v : values) {
        // The status claims valid, so the getters must check the range themselves, and before
        // converting: turning NaN or 1e300 into an integer is undefined. 2958466 is the day after
        // 9999/12/31.
        const CDateTime t(v, CDateTime::valid);
        EXPECT_EQ(t.GetYear(), -1) << v;
        EXPECT_EQ(t.GetDayOfWeek(), -1) << v;
        EXPECT_EQ(t.Format(), CDateTime::InvalidText()) << v;
    }
    const CDateTime nullValue(36649.0, CDateTime::null);
    EXPECT_EQ(nullValue.GetYear(), -1);
    EXPECT_EQ(nullValue.Format(), CDateTime::InvalidText());
}

TEST(DateTime, DefaultIsTheEpochAndValid) {
    const CDateTime t;
    EXPECT_TRUE(t.IsValid());
    EXPECT_EQ(t.value(), 0.0);
    EXPECT_EQ(t.Format().bytes(), "1899/12/30");
}

TEST(DateTime, CurrentTimeIsValidWholeSeconds) {
    const CDateTime now = CDateTime::GetCurrentTime();
    ASSERT_TRUE(now.IsValid());
    EXPECT_GE(now.GetYear(), 2024);
    // Near today's values a double resolves less than a microsecond, so a tolerance of a
    // millisecond still catches a fraction of a second left in.
    const double seconds = (now.value() - std::floor(now.value())) * 86400.0;
    EXPECT_NEAR(seconds, std::round(seconds), 1e-3);
}
