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

TEST(CString, KeepsUndecodableBytesAndShowsThemAsReplacement) {
    const CString raw(std::string("\x81\x20", 2));
    EXPECT_EQ(raw.GetLength(), 2);
    EXPECT_NE(raw.ToUtf8().find("\xEF\xBF\xBD"), std::string::npos);
}
