// Texts of other programs as the document stores them.
#include "import/ImportText.h"

#include "tests/Sjis.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
    const char* utf8;
    const char* stored; // UTF-8 of the stored CP932 text
    int replaced;
};

TEST(ImportText, ConvertsToCodePage932AndCountsWhatItCannotHold) {
    const TextCase cases[] = {
        {"歯医者", "歯医者", 0},
        {"a\nb\r\nc\rd", "a\r\nb\r\nc\r\nd", 0},
        {"祝🎉", "祝〓", 1},
        {"𠮷野家", "〓野家", 1}, // a variant kanji outside the code page
        {"\xE6\x97", "〓", 1},   // a character cut in two
        {"\xC0\xAFx", "〓x", 1}, // an overlong form
        {"tab\there\x01\x7F", "tab\there", 0},
        {"～", "～", 0},
    };
    for (const TextCase& c : cases) {
        CReplacedCount replaced;
        EXPECT_EQ(DocumentText(c.utf8, replaced).ToUtf8(), c.stored) << c.utf8;
        EXPECT_EQ(replaced.count, c.replaced) << c.utf8;
    }
}

TEST(ImportText, CutsBetweenCharactersOnly) {
    EXPECT_EQ(CutToBytes(Sjis("あいう"), 5).ToUtf8(), "あい");
    EXPECT_EQ(CutToBytes(Sjis("aあ"), 2).ToUtf8(), "a");
    EXPECT_EQ(CutToBytes(Sjis("ｱｲｳ"), 2).ToUtf8(), "ｱｲ");
    EXPECT_EQ(CutToBytes(Sjis("abc"), 3).ToUtf8(), "abc");
    EXPECT_EQ(CutToBytes(Sjis("abc"), 0).ToUtf8(), "");
}

} // namespace
