// The holidays by the law in force on each date: official dates written from
// the law's history (each rule's first and last year, the substitute and
// citizens' holiday rules, the one-off days, the Olympic years), the equinoxes,
// and the number of holidays of every year from 1955 to 2027.
#include "HolidayCheck.h"
#include "calendar/DateRules.h"
#include "model/CalendarSettings.h"
#include "tests/support/UnattendedDocument.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

constexpr calendar::RuleSet kLaw = calendar::RuleSet::lawInForce;

struct LawCase {
    int y, m, d;
    const char* name; // "" for an ordinary day
};

void PrintTo(const LawCase& c, std::ostream* os) { *os << c.y << "-" << c.m << "-" << c.d << " " << c.name; }

class LawHoliday : public testing::TestWithParam<LawCase> {};

TEST_P(LawHoliday, IsTheOfficialOne) {
    const LawCase& c = GetParam();
    ExpectHolidayName(c.y, c.m, c.d, c.name, kLaw);
}

INSTANTIATE_TEST_SUITE_P(
    FirstAndLastYears, LawHoliday,
    testing::Values(
        // The law applies from 20 July 1948.
        LawCase{1948, 5, 3, ""}, LawCase{1948, 7, 20, ""}, LawCase{1948, 9, 23, "秋分の日"},
        LawCase{1948, 11, 3, "文化の日"}, LawCase{1948, 11, 23, "勤労感謝の日"}, LawCase{1949, 1, 1, "元日"},
        LawCase{1949, 1, 15, "成人の日"}, LawCase{2026, 1, 1, "元日"},
        // 成人の日 and 体育の日 move to Mondays in 2000; 体育の日 becomes スポーツの日.
        LawCase{1999, 1, 15, "成人の日"}, LawCase{2000, 1, 15, ""}, LawCase{2000, 1, 10, "成人の日"},
        LawCase{1965, 10, 10, ""}, LawCase{1966, 10, 10, "体育の日"}, LawCase{1999, 10, 10, "体育の日"},
        LawCase{2000, 10, 10, ""}, LawCase{2000, 10, 9, "体育の日"}, LawCase{2019, 10, 14, "体育の日"},
        LawCase{2022, 10, 10, "スポーツの日"}, LawCase{2026, 10, 12, "スポーツの日"},
        // 敬老の日 from 1966, on the third Monday from 2003.
        LawCase{1965, 9, 15, ""}, LawCase{1966, 9, 15, "敬老の日"}, LawCase{2002, 9, 15, "敬老の日"},
        LawCase{2003, 9, 15, "敬老の日"}, LawCase{2004, 9, 15, ""}, LawCase{2004, 9, 20, "敬老の日"},
        // 建国記念の日 from 1967.
        LawCase{1966, 2, 11, ""}, LawCase{1967, 2, 11, "建国記念の日"},
        // 29 April: 天皇誕生日, みどりの日 from 1989, 昭和の日 from 2007, when
        // みどりの日 moves to 4 May.
        LawCase{1988, 4, 29, "天皇誕生日"}, LawCase{1989, 4, 29, "みどりの日"}, LawCase{2006, 4, 29, "みどりの日"},
        LawCase{2007, 4, 29, "昭和の日"}, LawCase{2006, 5, 4, "国民の休日"}, LawCase{2007, 5, 4, "みどりの日"},
        // 天皇誕生日 on 23 December from 1989 to 2018, on 23 February from 2020.
        LawCase{1988, 12, 23, ""}, LawCase{1989, 12, 23, "天皇誕生日"}, LawCase{2018, 12, 23, "天皇誕生日"},
        LawCase{2019, 12, 23, ""}, LawCase{2019, 2, 23, ""}, LawCase{2020, 2, 23, "天皇誕生日"},
        LawCase{2026, 12, 23, ""}, LawCase{2027, 2, 23, "天皇誕生日"},
        // 海の日 from 1996, on the third Monday from 2003.
        LawCase{1995, 7, 20, ""}, LawCase{1996, 7, 20, "海の日"}, LawCase{2002, 7, 20, "海の日"},
        LawCase{2003, 7, 20, ""}, LawCase{2003, 7, 21, "海の日"}, LawCase{2019, 7, 15, "海の日"},
        // 山の日 from 2016.
        LawCase{2015, 8, 11, ""}, LawCase{2016, 8, 11, "山の日"}, LawCase{2027, 8, 11, "山の日"},
        // Equinoxes of the 1970s, a day later than the single formula of 2000 puts them.
        LawCase{1970, 3, 21, "春分の日"}, LawCase{1970, 3, 20, ""}, LawCase{1971, 9, 24, "秋分の日"},
        LawCase{1979, 9, 24, "秋分の日"}, LawCase{1979, 9, 23, ""}));

INSTANTIATE_TEST_SUITE_P(
    SubstituteAndCitizensHolidays, LawHoliday,
    testing::Values(
        // The Monday after a Sunday holiday from 12 April 1973.
        LawCase{1973, 2, 12, ""}, LawCase{1973, 4, 30, "振替休日"}, LawCase{1973, 9, 24, "振替休日"},
        LawCase{1999, 10, 11, "振替休日"}, LawCase{2002, 9, 16, "振替休日"}, LawCase{2018, 12, 24, "振替休日"},
        LawCase{1987, 5, 4, "振替休日"}, // 4 May, but the substitute for the 3rd
        // From 2007 the first day after it that is no holiday.
        LawCase{2007, 4, 30, "振替休日"}, LawCase{2008, 5, 6, "振替休日"}, LawCase{2009, 5, 6, "振替休日"},
        LawCase{2020, 2, 24, "振替休日"}, LawCase{2026, 5, 6, "振替休日"}, LawCase{2027, 3, 22, "振替休日"},
        LawCase{2025, 5, 6, "振替休日"}, LawCase{2025, 5, 7, ""},
        // A weekday between two holidays from 27 December 1985 (4 May at first),
        // and no Sunday until 2007.
        LawCase{1985, 5, 4, ""}, LawCase{1986, 5, 4, ""}, LawCase{1988, 5, 4, "国民の休日"},
        LawCase{1991, 5, 4, "国民の休日"}, LawCase{2003, 5, 4, ""}, LawCase{2009, 9, 22, "国民の休日"},
        LawCase{2015, 9, 22, "国民の休日"}, LawCase{2026, 9, 22, "国民の休日"}, LawCase{2026, 9, 21, "敬老の日"},
        LawCase{2026, 9, 23, "秋分の日"}, LawCase{2020, 9, 22, "秋分の日"}, LawCase{2021, 9, 22, ""}));

INSTANTIATE_TEST_SUITE_P(
    OneOffDaysAndOlympicYears, LawHoliday,
    testing::Values(LawCase{1959, 4, 9, ""}, LawCase{1959, 4, 10, "結婚の儀"}, LawCase{1959, 4, 11, ""},
                    LawCase{1989, 2, 23, ""}, LawCase{1989, 2, 24, "大喪の礼"}, LawCase{1989, 2, 25, ""},
                    LawCase{1990, 11, 11, ""}, LawCase{1990, 11, 12, "即位の礼"}, LawCase{1990, 11, 13, ""},
                    LawCase{1993, 6, 8, ""}, LawCase{1993, 6, 9, "結婚の儀"}, LawCase{1993, 6, 10, ""},
                    // 1 May 2019 counts as a holiday, so 30 April and 2 May lie between two.
                    LawCase{2019, 4, 29, "昭和の日"}, LawCase{2019, 4, 30, "国民の休日"},
                    LawCase{2019, 5, 1, "即位の日"}, LawCase{2019, 5, 2, "国民の休日"},
                    LawCase{2019, 5, 3, "憲法記念日"}, LawCase{2019, 5, 6, "振替休日"}, LawCase{2019, 5, 7, ""},
                    LawCase{2019, 8, 12, "振替休日"}, LawCase{2019, 10, 21, ""}, LawCase{2019, 10, 22, "即位の礼"},
                    LawCase{2019, 10, 23, ""},
                    // The Games moved 海の日, スポーツの日 and 山の日 in 2020 and 2021.
                    LawCase{2020, 7, 20, ""}, LawCase{2020, 7, 23, "海の日"}, LawCase{2020, 7, 24, "スポーツの日"},
                    LawCase{2020, 8, 10, "山の日"}, LawCase{2020, 8, 11, ""}, LawCase{2020, 10, 12, ""},
                    LawCase{2021, 7, 19, ""}, LawCase{2021, 7, 22, "海の日"}, LawCase{2021, 7, 23, "スポーツの日"},
                    LawCase{2021, 8, 8, "山の日"}, LawCase{2021, 8, 9, "振替休日"}, LawCase{2021, 8, 11, ""},
                    LawCase{2021, 10, 11, ""}, LawCase{2022, 7, 18, "海の日"}, LawCase{2022, 8, 11, "山の日"},
                    // Impossible dates are ordinary days.
                    LawCase{2019, 2, 30, ""}, LawCase{2019, 4, 31, ""}, LawCase{2019, 13, 1, ""},
                    LawCase{2019, 5, 0, ""}));

struct EquinoxYears {
    calendar::Equinox which;
    int firstYear;
    std::array<int, 10> days; // of ten years from the first
};

TEST(LawHolidays, EquinoxesOfThe1970sAnd2020s) {
    using calendar::Equinox;
    const EquinoxYears cases[] = {
        {Equinox::vernal, 1970, {21, 21, 20, 21, 21, 21, 20, 21, 21, 21}},
        {Equinox::autumnal, 1970, {23, 24, 23, 23, 23, 24, 23, 23, 23, 24}},
        {Equinox::vernal, 2020, {20, 20, 21, 21, 20, 20, 20, 21, 20, 20}},
        {Equinox::autumnal, 2020, {22, 23, 23, 23, 22, 23, 23, 23, 22, 23}},
    };
    for (const EquinoxYears& c : cases)
        for (int i = 0; i < 10; ++i) {
            const int y = c.firstYear + i;
            EXPECT_EQ(calendar::GetAstronomicalEquinoxDay(y, c.which), c.days[static_cast<std::size_t>(i)]) << y;
            CString name;
            EXPECT_TRUE(calendar::GetHolidayName(y, c.which == Equinox::vernal ? 3 : 9,
                                                 c.days[static_cast<std::size_t>(i)], name, kLaw))
                << y;
        }
    // The leap day that 2100 does not have.
    EXPECT_EQ(calendar::GetAstronomicalEquinoxDay(2099, Equinox::vernal), 20);
    EXPECT_EQ(calendar::GetAstronomicalEquinoxDay(2100, Equinox::vernal), 20);
    EXPECT_EQ(calendar::GetAstronomicalEquinoxDay(2100, Equinox::autumnal), 23);
}

struct YearCount {
    int year, holidays;
};

// Every holiday, substitute holiday and citizens' holiday of each year, counted
// from the law's history: 9 days a year at first, 1959 with the wedding,
// 敬老の日 and 体育の日 from 1966, 建国記念の日 from 1967, substitutes from
// 1973, 4 May from 1988, 海の日 from 1996, 山の日 from 2016, 2019 with 22.
TEST(LawHolidays, EveryYearHasItsNumberOfHolidays) {
    const YearCount counts[] = {
        {1955, 9},  {1956, 9},  {1957, 9},  {1958, 9},  {1959, 10}, {1960, 9},  {1961, 9},  {1962, 9},  {1963, 9},
        {1964, 9},  {1965, 9},  {1966, 11}, {1967, 12}, {1968, 12}, {1969, 12}, {1970, 12}, {1971, 12}, {1972, 12},
        {1973, 14}, {1974, 15}, {1975, 13}, {1976, 13}, {1977, 12}, {1978, 14}, {1979, 14}, {1980, 13}, {1981, 13},
        {1982, 14}, {1983, 12}, {1984, 16}, {1985, 15}, {1986, 13}, {1987, 13}, {1988, 14}, {1989, 17}, {1990, 19},
        {1991, 17}, {1992, 14}, {1993, 16}, {1994, 14}, {1995, 16}, {1996, 19}, {1997, 16}, {1998, 15}, {1999, 17},
        {2000, 15}, {2001, 19}, {2002, 18}, {2003, 15}, {2004, 15}, {2005, 16}, {2006, 16}, {2007, 19}, {2008, 17},
        {2009, 17}, {2010, 16}, {2011, 15}, {2012, 18}, {2013, 17}, {2014, 17}, {2015, 17}, {2016, 17}, {2017, 17},
        {2018, 20}, {2019, 22}, {2020, 18}, {2021, 17}, {2022, 16}, {2023, 17}, {2024, 21}, {2025, 19}, {2026, 18},
        {2027, 17},
    };
    for (const YearCount& c : counts) {
        int found = 0;
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= calendar::GetDaysInMonth(c.year, m); ++d) {
                CString name;
                found += calendar::GetHolidayName(c.year, m, d, name, kLaw) ? 1 : 0;
            }
        EXPECT_EQ(found, c.holidays) << c.year;
    }
}

// A name longer than six full-width characters would run into the next cell.
TEST(LawHolidays, EveryNameFitsItsDayCell) {
    for (int y = 1948; y <= 2100; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= calendar::GetDaysInMonth(y, m); ++d) {
                CString name;
                if (calendar::GetHolidayName(y, m, d, name, kLaw)) {
                    ASSERT_LE(name.GetLength(), 12) << y << "-" << m << "-" << d << " " << name.ToUtf8();
                }
            }
}

TEST(LawHolidays, NothingBeforeTheLaw) {
    for (int y = 1900; y <= 1948; ++y)
        for (int m = 1; m <= (y == 1948 ? 7 : 12); ++m)
            for (int d = 1; d <= (y == 1948 && m == 7 ? 19 : calendar::GetDaysInMonth(y, m)); ++d) {
                CString name;
                ASSERT_FALSE(calendar::GetHolidayName(y, m, d, name, kLaw)) << y << "-" << m << "-" << d;
            }
}

struct RuleChoiceCase {
    int shukujitsu;
    calendar::RuleSet rules;
};

TEST(RuleChoice, TheSettingChoosesTheRules) {
    const RuleChoiceCase cases[] = {
        {0, calendar::RuleSet::lawInForce},
        {1, calendar::RuleSet::year2000},
        {2, calendar::RuleSet::lawInForce},
        {-1, calendar::RuleSet::lawInForce},
    };
    for (const RuleChoiceCase& c : cases) {
        test_support::TestDoc t;
        t.doc.settings.shukujitsu = c.shukujitsu;
        EXPECT_EQ(HolidayRulesOf(t.doc.settings), c.rules) << c.shukujitsu;
    }
}

TEST(RuleChoice, RestDaysFollowTheRules) {
    struct Case {
        int shukujitsu, y, m, d;
        bool rest;
    };
    const Case cases[] = {
        {0, 2026, 9, 22, true},   {1, 2026, 9, 22, false}, // 国民の休日 by the law only
        {0, 2026, 12, 23, false}, {1, 2026, 12, 23, true}, // 天皇誕生日 by the rules of 2000 only
        {0, 2027, 2, 23, true},   {1, 2027, 2, 23, false},
        {0, 2026, 9, 19, true},   {1, 2026, 9, 19, true}, // a Saturday either way
    };
    for (const Case& c : cases) {
        test_support::TestDoc t;
        t.doc.records.restDays = std::array<int32_t, 7>{1, 0, 0, 0, 0, 0, 1};
        t.doc.records.holidayRest = 1;
        t.doc.settings.shukujitsu = c.shukujitsu;
        EXPECT_EQ(calendar::IsRestDay(RestDayRulesOf(t.doc.records, t.doc.settings), c.y, c.m, c.d), c.rest)
            << c.shukujitsu << ": " << c.y << "-" << c.m << "-" << c.d;
    }
}

} // namespace
