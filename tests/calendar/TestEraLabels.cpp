// Era labels by the law in force: the page title names the era in force on the
// last day of the month shown, today's label the era of the day itself.
#include "calendar/DateRules.h"

#include <gtest/gtest.h>

namespace {

constexpr calendar::RuleSet kLaw = calendar::RuleSet::lawInForce;

struct TitleCase {
    int y, m;
    const char* label;
};

TEST(EraLabels, TitleNamesTheEraOfTheMonthsLastDay) {
    const TitleCase cases[] = {
        {2026, 12, "　　令和八年"},
        {2019, 4, "平成三十一年"},
        {2019, 5, "　　令和元年"},
        {2020, 1, "　　令和二年"},
        {2028, 1, "　　令和十年"},
        {2038, 1, "　令和二十年"},
        {1988, 12, "昭和六十三年"},
        {1989, 1, "　　平成元年"},
        {1990, 11, "　　平成二年"},
        {2000, 11, "　平成十二年"},
        {1926, 11, "　大正十五年"},
        {1926, 12, "　　昭和元年"},
        {1945, 8, "　昭和二十年"},
        {1912, 6, "明治四十五年"},
        {1912, 7, "　　大正元年"},
        {1868, 1, "　　明治元年"},
        {1867, 12, "　　1867　"},
        {2118, 1, "　　令和百年"},
        {2129, 1, "令和百十一年"},
        // Too long for six characters: kept whole.
        {2240, 1, "令和二百二十二年"},
        {9999, 12, "令和七千九百八十一年"},
    };
    for (const TitleCase& c : cases)
        EXPECT_EQ(calendar::GetEraLabel(c.y, c.m, kLaw).ToUtf8(), c.label) << c.y << "-" << c.m;
}

struct TodayCase {
    int y, m, d;
    const char* label;
};

TEST(EraLabels, TodayNamesTheEraOfTheDay) {
    const TodayCase cases[] = {
        {2026, 12, 20, "R.8.12.20"}, {2019, 4, 30, "H.31.4.30"}, {2019, 5, 1, "R.1.5.1"},
        {1989, 1, 7, "S.64.1.7"},    {1989, 1, 8, "H.1.1.8"},    {1926, 12, 24, "T.15.12.24"},
        {1926, 12, 25, "S.1.12.25"}, {1912, 7, 29, "M.45.7.29"}, {1912, 7, 30, "T.1.7.30"},
        {1868, 1, 25, "M.1.1.25"},   {1868, 1, 24, "1868.1.24"},
    };
    for (const TodayCase& c : cases)
        EXPECT_EQ(calendar::GetShortDateLabel(c.y, c.m, c.d, kLaw), CString(c.label)) << c.label;
}

} // namespace
