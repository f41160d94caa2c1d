/*
 * Checks how the fuel pages turn numbers into text and text into integers, mostly by tables of
 * inputs and expected strings. The tests don't depend on each other. The one thing they share is
 * the process-wide numeric locale, which the locale test changes and puts back.
 */
#include "fuel/NenpiFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <climits>
#include <string>

using namespace fuel;

TEST(NenpiFormat, GroupedAndLitresTexts) {
    struct Case {
        CString text;
        const char* expected;
    };
    // The first argument is the width: 1,234,567 has nine characters, so width 7 keeps the last
    // seven. INT_MIN fills its 14 exactly. Litres are padded to four characters and grow beyond
    // that when needed.
    const Case cases[] = {
        {FormatGrouped(9, 1234567), "1,234,567"},
        {FormatGrouped(7, 1234567), "234,567"}, // the leftmost characters are cut
        {FormatGrouped(7, 750), "    750"},
        {FormatGrouped(9, 0), "        0"},
        {FormatGrouped(9, 4800), "    4,800"},
        {FormatGrouped(9, 123456), "  123,456"},
        {FormatGrouped(9, -1234), "   -1,234"},
        {FormatGrouped(9, -123), "    -,123"}, // the minus counts as a digit
        {FormatGrouped(14, INT_MIN), "-2,147,483,648"},
        {FormatGrouped(30, 5), "                  5"}, // never more than 18 blanks
        {FormatGrouped(0, 5), ""},
        {FormatLitres(9.5f), " 9.5"},
        {FormatLitres(25.5f), "25.5"},
        {FormatLitres(0.0f), " 0.0"},
        {FormatLitres(123.4f), "123.4"},
        {FormatLitres(13.636364f), "13.6"},
        {FormatLitres(-2.5f), "-2.5"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text.bytes(), c.expected);
}

// A Qt program adopts the user's locale on start; the list and totals texts
// keep the decimal point whatever separator that locale has.
TEST(NenpiFormat, LitresKeepTheDecimalPointInALocaleWithADecimalComma) {
    // Copied, because a later setlocale call may overwrite the string this one returns.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    bool commaLocale = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
        if (std::setlocale(LC_NUMERIC, name) && std::localeconv()->decimal_point == std::string(",")) {
            commaLocale = true;
            break;
        }
    // Both texts are made while the comma locale is active and checked only after it is restored,
    // since GTEST_SKIP leaves the function and later tests must not inherit the locale.
    const std::string litres(FormatLitres(25.5f).bytes()), small(FormatLitres(9.5f).bytes());
    std::setlocale(LC_NUMERIC, saved.c_str());
    if (!commaLocale) GTEST_SKIP() << "no locale with a decimal comma is installed";
    EXPECT_EQ(litres, "25.5");
    EXPECT_EQ(small, " 9.5");
}

TEST(NenpiFormat, IntTexts) {
    EXPECT_EQ(FormatInt(0).bytes(), "0");
    EXPECT_EQ(FormatInt(-85).bytes(), "-85");
    EXPECT_EQ(FormatInt(INT_MAX).bytes(), "2147483647");
}

TEST(NenpiFormat, ParseIntReadsTheLeadingInteger) {
    struct Case {
        const char* text;
        int expected;
    };
    // Reading stops at the first character that can't continue the number, no number gives 0, and
    // values out of range stop at the int limits.
    const Case cases[] = {
        {"85", 85},
        {"25.5", 25},
        {"  350", 350},
        {"-12x", -12},
        {"", 0},
        {"km", 0},
        {"+7", 7},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseInt(CString(c.text)), c.expected) << c.text;
}
