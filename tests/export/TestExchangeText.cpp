// Stored texts as the exchange formats take them: line breaks, control
// characters and bytes that do not decode.
#include "export/ExchangeText.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
    const char* what;
    std::string bytes, text;
};
// Prints the label instead of the bytes, some of which are control characters or do not decode.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.what; }

class ExchangeTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(ExchangeTextTest, GivesUtf8WithLfAndNoForbiddenControls) {
    EXPECT_EQ(ExchangeText(CString(GetParam().bytes)), GetParam().text);
}

// In CR CR LF the first CR is a break of its own and the CR LF after it is one more, hence two LF.
// The controls case passes its length, 7, because a plain literal would end at the NUL, and it
// splits the literal before c, which would otherwise be read as another hex digit of \x7F.
INSTANTIATE_TEST_SUITE_P(Texts, ExchangeTextTest,
                         ::testing::Values(TextCase{"code page 932", "\x93\x8C\x8B\x9E \xB6\xC5", "東京 ｶﾅ"},
                                           TextCase{"CR LF", "a\r\nb\r\n", "a\nb\n"},
                                           TextCase{"lone CR and LF", "a\rb\nc", "a\nb\nc"},
                                           TextCase{"CR CR LF", "a\r\r\nb", "a\n\nb"}, TextCase{"tab", "a\tb", "a\tb"},
                                           TextCase{"controls",
                                                    std::string("a\0b\x01\x1B\x7F"
                                                                "c",
                                                                7),
                                                    "abc"},
                                           TextCase{"unassigned pair", "\x85\x40z", "\uFFFDz"},
                                           TextCase{"lead byte at the end", "z\x82", "z\uFFFD"}));

// The full-width space U+3000 counts as blank, but the replacement character does not, so a text
// that failed to decode still counts as content.
TEST(ExchangeText, BlankMeansOnlySpacesTabsAndLineBreaks) {
    EXPECT_TRUE(IsBlank(""));
    EXPECT_TRUE(IsBlank(" \t\n\u3000\n"));
    EXPECT_FALSE(IsBlank(" x "));
    EXPECT_FALSE(IsBlank("\uFFFD"));
}

// Trimming takes full-width spaces from both ends as well. A text with nothing but blank lines
// gives an empty string.
TEST(ExchangeText, FirstLineSkipsBlankLinesAndTrims) {
    EXPECT_EQ(FirstLine("\n \u3000\n\u3000 買い物 \t\n牛乳"), "買い物");
    EXPECT_EQ(FirstLine("一行"), "一行");
    EXPECT_EQ(FirstLine("\n\n"), "");
}

} // namespace
