// A memo between its stored bytes and the text the pane shows: edits keep
// every byte around them as stored.
#include "model/MemoText.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

std::u16string Inserted(std::u16string text, std::size_t at, std::u16string_view what) {
    return text.insert(at, what);
}

} // namespace

TEST(MemoText, ShowsEveryLineBreakAsOne) {
    const CMemoText memo(CString("a\r\nb\rc\nd"));
    EXPECT_EQ(memo.shown(), u"a\nb\nc\nd");
}

TEST(MemoText, AnEditKeepsTheStoredBytesBeforeAndAfterIt) {
    struct Case {
        const char* what;
        std::string stored;
        std::size_t at;     // where "あ" is typed, in the shown text
        std::size_t before; // the stored bytes before that place
    };
    const Case cases[] = {
        {"line breaks of three kinds", "a\r\nb\rc\nd", 4, 5},
        {"a character the code page holds twice, its second bytes", "\x87\x90\x87\x90", 1, 2},
        {"undecodable bytes", std::string("\x85\x40\x81", 3), 2, 2},
        {"control bytes", "\x1A\x1C\x7F", 1, 1},
    };
    for (const Case& c : cases) {
        CMemoText memo{CString(c.stored)};
        const std::u16string shown = memo.shown();
        ASSERT_TRUE(memo.Edit(Inserted(shown, c.at, u"あ"))) << c.what;
        EXPECT_EQ(memo.stored().bytes(), c.stored.substr(0, c.before) + "\x82\xA0" + c.stored.substr(c.before))
            << c.what;
        // Taking it out again gives back exactly the stored bytes.
        ASSERT_TRUE(memo.Edit(shown)) << c.what;
        EXPECT_EQ(memo.stored().bytes(), c.stored) << c.what;
    }
}

TEST(MemoText, TypedLineBreaksAreStoredAsCrLf) {
    CMemoText memo{CString("ab")};
    ASSERT_TRUE(memo.Edit(u"a\nb\n"));
    EXPECT_EQ(memo.stored(), CString("a\r\nb\r\n"));
}

TEST(MemoText, ATextTheCodePageCannotHoldChangesNothing) {
    CMemoText memo{CString("\x87\x90")};
    char32_t bad = 0;
    EXPECT_FALSE(memo.Edit(memo.shown() + u"\U0001F600", &bad));
    EXPECT_EQ(bad, U'\U0001F600');
    EXPECT_FALSE(memo.Edit(memo.shown() + u"\xD800", &bad)); // half of a surrogate pair
    EXPECT_EQ(bad, U'\uFFFD');
    EXPECT_EQ(memo.stored(), CString("\x87\x90"));
    EXPECT_EQ(memo.shown(), u"\u2252");
}

TEST(MemoText, ReplacingEverythingStoresOnlyTheNewText) {
    CMemoText memo{CString("a\rb")};
    ASSERT_TRUE(memo.Edit(u"xyz"));
    EXPECT_EQ(memo.stored(), CString("xyz"));
    ASSERT_TRUE(memo.Edit(u""));
    EXPECT_TRUE(memo.stored().IsEmpty());
}

// Edits decode only around the change; what they leave must be what a fresh
// decode of the stored bytes shows, whatever bytes surround the change (lone
// lead bytes that a new byte completes, lone CRs, undecodable bytes).
TEST(MemoText, AnEditShowsWhatAFreshDecodeOfItsBytesShows) {
    const std::vector<std::string> pieces = {"a", "\r", "\n", "\r\n", "\x82", "\xA0", "\x82\xA0", "\x81", "\xFF", "z"};
    const std::vector<std::u16string> typed = {u"", u"b", u"\n", u"あ", u"xy\nz"};
    std::mt19937 random(7);
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    // The caret never stands inside a surrogate pair (an undecodable byte is one).
    auto inPair = [](const std::u16string& s, std::size_t p) { return p < s.size() && s[p] >= 0xDC00 && s[p] < 0xE000; };
    for (int run = 0; run < 300; ++run) {
        std::string bytes;
        for (int i = 0; i < 8; ++i) bytes += pieces[pick(pieces.size())];
        CMemoText memo{CString(bytes)};
        for (int edit = 0; edit < 5; ++edit) {
            const std::size_t size = memo.shown().size();
            std::size_t at = pick(size + 1);
            std::size_t removed = pick(size - at + 1);
            if (inPair(memo.shown(), at)) --at, ++removed;
            if (inPair(memo.shown(), at + removed)) ++removed;
            ASSERT_TRUE(memo.Replace(at, removed, typed[pick(typed.size())]));
            const CMemoText fresh(memo.stored());
            ASSERT_EQ(memo.shown(), fresh.shown()) << "run " << run << " edit " << edit;
            // The boundaries agree too: a further edit at every place splices the same bytes.
            for (std::size_t p = 0; p <= memo.shown().size(); ++p) {
                if (inPair(memo.shown(), p)) continue;
                CMemoText a = memo, b = fresh;
                ASSERT_TRUE(a.Replace(p, 0, u"あ"));
                ASSERT_TRUE(b.Replace(p, 0, u"あ"));
                ASSERT_EQ(a.stored(), b.stored()) << "run " << run << " at " << p;
            }
        }
    }
}
