#include "platform/CString.h"

#include <gtest/gtest.h>

TEST(CString, ConvertsJapaneseToCodePage932AndBack) {
    const auto text = CString::FromUtf8("暦丸ﾒｰﾙ");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->bytes(), "\x97\xEF\x8A\xDB\xD2\xB0\xD9");
    EXPECT_EQ(text->GetLength(), 7);
    EXPECT_EQ(text->ToUtf8(), "暦丸ﾒｰﾙ");
}

TEST(CString, MapsInputMethodVariantsToCodePage932) {
    struct Case {
        const char* utf8;
        const char* cp932;
    };
    const Case cases[] = {
        {"\u301C", "\x81\x60"}, // wave dash
        {"\u2016", "\x81\x61"}, // double vertical line
        {"\u2212", "\x81\x7C"}, // minus sign
        {"\u00A2", "\x81\x91"}, // cent
        {"\u00A3", "\x81\x92"}, // pound
        {"\u00AC", "\x81\xCA"}, // not sign
    };
    for (const Case& c : cases) {
        const auto text = CString::FromUtf8(c.utf8);
        ASSERT_TRUE(text) << c.utf8;
        EXPECT_EQ(text->bytes(), c.cp932) << c.utf8;
    }
}

TEST(CString, ReportsCharactersTheCodePageCannotHold) {
    char32_t bad = 0;
    EXPECT_FALSE(CString::FromUtf8("予定\U0001F600", &bad));
    EXPECT_EQ(bad, U'\U0001F600');
    EXPECT_FALSE(CString::FromUtf8("\xFF\xFE", &bad)); // not UTF-8
}

TEST(CString, RefusesEveryFormThatIsNotUtf8) {
    const char* const cases[] = {
        "\x80",             // a trail byte alone
        "\xC0\xAF",         // '/' in two bytes
        "\xE0\x80\xAF",     // and in three
        "\xF0\x80\x80\xAF", // and in four
        "\xED\xA0\x80",     // a surrogate
        "\xF4\x90\x80\x80", // beyond U+10FFFF
        "\xF5\x80\x80\x80", // a lead byte no character has
        "\xE6\x9A",         // cut short
        ("\xE6\x9A"
         "A"), // cut short by another character
    };
    for (const char* utf8 : cases) {
        char32_t bad = 0;
        EXPECT_FALSE(CString::FromUtf8(std::string("予") + utf8, &bad)) << utf8;
        EXPECT_EQ(bad, U'\uFFFD') << utf8;
    }
    // The shortest forms at the edges of each length are characters.
    EXPECT_EQ(CString::FromUtf8("\xC2\x80")->bytes(), "\x80");
    EXPECT_EQ(CString::FromUtf8("\xEF\xBF\xA2")->bytes(), "\x81\xCA");
    char32_t bad = 0;
    EXPECT_FALSE(CString::FromUtf8("\xF4\x8F\xBF\xBF", &bad));
    EXPECT_EQ(bad, U'\U0010FFFF'); // UTF-8, but not in the code page
}

TEST(CString, KeepsUndecodableBytesAndShowsThemAsReplacement) {
    const CString raw(std::string("\x81\x20", 2));
    EXPECT_EQ(raw.GetLength(), 2);
    EXPECT_EQ(raw.ToUtf8(), "\uFFFD ");
    EXPECT_EQ(CString(std::string("\x85\x40", 2)).ToUtf8(), "\uFFFD"); // an unassigned pair
}

TEST(CString, ControlCharactersAreThemselves) {
    // One converter table swaps these three; in code page 932 each is itself.
    for (const char c : {'\x1A', '\x1C', '\x7F', '\x00', '\x09', '\x1B'}) {
        const std::string one(1, c);
        EXPECT_EQ(CString(one).ToUtf8(), one) << int(c);
        EXPECT_EQ(CString::FromUtf8(one)->bytes(), one) << int(c);
    }
}

TEST(CString, TheFiveSingleBytesTheCodePageMapsItself) {
    struct Case {
        char byte;
        const char* utf8;
    };
    const Case cases[] = {
        {'\x80', "\u0080"}, {'\xA0', "\uF8F0"}, {'\xFD', "\uF8F1"}, {'\xFE', "\uF8F2"}, {'\xFF', "\uF8F3"},
    };
    for (const Case& c : cases) {
        const std::string one(1, c.byte);
        EXPECT_EQ(CString(one).ToUtf8(), c.utf8) << int(static_cast<unsigned char>(c.byte));
        EXPECT_EQ(CString::FromUtf8(c.utf8)->bytes(), one) << c.utf8;
    }
}

// Short texts are held in the string itself and long ones on the heap: every
// operation must keep every byte whichever form each side has.
TEST(CString, KeepsEveryByteInEitherFormThroughCopiesMovesAndJoins) {
    const auto bytesOf = [](std::size_t n) {
        std::string s(n, '\0');
        for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>(i % 7 == 3 ? 0 : 'a' + i % 26);
        return s;
    };
    const std::size_t lengths[] = {0, 1, 22, 23, 24, 100};
    for (const std::size_t n : lengths) {
        const std::string bytes = bytesOf(n);
        const CString text(bytes);
        EXPECT_EQ(text.bytes(), bytes) << n;
        EXPECT_EQ(text.GetLength(), static_cast<int>(n));

        CString copy = text;
        CString moved = std::move(copy);
        EXPECT_EQ(moved.bytes(), bytes) << n;
        EXPECT_TRUE(copy.IsEmpty()) << n; // a moved text is left empty
        copy = moved;                     // a moved-from text takes a value again
        EXPECT_EQ(copy, text) << n;
        const CString& same = moved;
        moved = same; // assigning a text to itself keeps it
        EXPECT_EQ(moved, text) << n;

        for (const std::size_t m : lengths) {
            CString target(bytesOf(m));
            target = text;
            EXPECT_EQ(target.bytes(), bytes) << n << " over " << m;
            CString joined(bytesOf(m));
            joined += text;
            EXPECT_EQ(joined.bytes(), bytesOf(m) + bytes) << m << " + " << n;
            CString other(bytesOf(m));
            other = CString(bytes);
            EXPECT_EQ(other.bytes(), bytes) << n << " moved over " << m;
            CString set(bytesOf(m));
            set.SetBytes(bytes);
            EXPECT_EQ(set.bytes(), bytes) << n << " set over " << m;
        }
        CString tail = text; // set from its own bytes, in either form
        tail.SetBytes(tail.bytes().substr(n / 2));
        EXPECT_EQ(tail.bytes(), bytes.substr(n / 2)) << n;
        EXPECT_EQ(text.Left(23).bytes(), bytes.substr(0, 23)) << n;
        EXPECT_EQ(text.Mid(1).bytes(), n ? bytes.substr(1) : "") << n;
        copy.Empty();
        EXPECT_TRUE(copy.IsEmpty());
    }
}

TEST(CString, OrdersByTheBytesAsUnsigned) {
    EXPECT_LT(CString("abc"), CString("abd"));
    EXPECT_LT(CString("ab"), CString("abc"));
    EXPECT_LT(CString("z"), CString("\x82\xa0")); // a lead byte sorts after ASCII
    EXPECT_LT(CString(std::string(30, 'a')), CString(std::string(30, 'a') + "b"));
}
