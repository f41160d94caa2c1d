// A memo between its stored bytes and the text the pane shows: edits keep
// every byte around them as stored.
#include "model/MemoText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using Result = CMemoText::Outcome::Result;

bool Stored(const CMemoText::Outcome& outcome) { return outcome.result == Result::Stored; }

std::u16string Inserted(std::u16string text, std::size_t at, std::u16string_view what) { return text.insert(at, what); }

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
        ASSERT_TRUE(Stored(memo.Edit(Inserted(shown, c.at, u"あ")))) << c.what;
        EXPECT_EQ(memo.stored().bytes(), c.stored.substr(0, c.before) + "\x82\xA0" + c.stored.substr(c.before))
            << c.what;
        // Taking it out again gives back exactly the stored bytes.
        ASSERT_TRUE(Stored(memo.Edit(shown))) << c.what;
        EXPECT_EQ(memo.stored().bytes(), c.stored) << c.what;
    }
}

TEST(MemoText, TypedLineBreaksAreStoredAsCrLf) {
    CMemoText memo{CString("ab")};
    ASSERT_TRUE(Stored(memo.Edit(u"a\nb\n")));
    EXPECT_EQ(memo.stored(), CString("a\r\nb\r\n"));
}

TEST(MemoText, ATextTheCodePageCannotHoldChangesNothing) {
    CMemoText memo{CString("\x87\x90")};
    const auto emoji = memo.Edit(memo.shown() + u"\U0001F600");
    EXPECT_EQ(emoji.result, Result::Refused);
    EXPECT_EQ(emoji.unmappable, U'\U0001F600');
    const auto half = memo.Edit(memo.shown() + u"\xD800"); // half of a surrogate pair
    EXPECT_EQ(half.result, Result::Refused);
    EXPECT_EQ(half.unmappable, U'\uFFFD');
    EXPECT_EQ(memo.stored(), CString("\x87\x90"));
    EXPECT_EQ(memo.shown(), u"\u2252");
}

TEST(MemoText, ReplacingEverythingStoresOnlyTheNewText) {
    CMemoText memo{CString("a\rb")};
    ASSERT_TRUE(Stored(memo.Edit(u"xyz")));
    EXPECT_EQ(memo.stored(), CString("xyz"));
    ASSERT_TRUE(Stored(memo.Edit(u"")));
    EXPECT_TRUE(memo.stored().IsEmpty());
}

// Edits decode only around the change; what they leave must be what a fresh
// decode of the stored bytes shows, whatever bytes surround the change (lone
// lead bytes that a new byte completes, lone CRs, undecodable bytes), in short
// memos and in memos long enough to hold several marks. The widget's text,
// put right where the outcome says, shows the same.
TEST(MemoText, AnEditShowsWhatAFreshDecodeOfItsBytesShows) {
    struct Case {
        int pieces; // of the memo
        int runs;
        std::size_t maxRemoved; // by one edit
    };
    const Case cases[] = {{8, 300, 100}, {1500, 6, 40}, {1500, 2, 3000}};
    const std::vector<std::string> pieces = {"a", "\r", "\n", "\r\n", "\x82", "\xA0", "\x82\xA0", "\x81", "\xFF", "z"};
    const std::vector<std::u16string> typed = {u"", u"b", u"\n", u"あ", u"xy\nz", u"\uF8F0"};
    std::mt19937 random(7);
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    // The caret never stands inside a surrogate pair (an undecodable byte is one).
    auto inPair = [](const std::u16string& s, std::size_t p) {
        return p < s.size() && s[p] >= 0xDC00 && s[p] < 0xE000;
    };
    for (const Case& c : cases) {
        for (int run = 0; run < c.runs; ++run) {
            std::string bytes;
            for (int i = 0; i < c.pieces; ++i) bytes += pieces[pick(pieces.size())];
            CMemoText memo{CString(bytes)};
            for (int edit = 0; edit < 5; ++edit) {
                std::u16string widget = memo.shown();
                ASSERT_EQ(memo.shownSize(), widget.size());
                std::size_t at = pick(widget.size() + 1);
                std::size_t removed = pick(std::min(widget.size() - at, c.maxRemoved) + 1);
                if (inPair(widget, at)) --at, ++removed;
                if (inPair(widget, at + removed)) ++removed;
                const std::u16string& inserted = typed[pick(typed.size())];
                const auto outcome = memo.Replace(at, removed, inserted);
                ASSERT_NE(outcome.result, Result::Refused);
                widget.replace(at, removed, inserted);
                if (outcome.reread) widget.replace(outcome.reread->at, outcome.reread->length, outcome.reread->text);
                const CMemoText fresh(memo.stored());
                ASSERT_EQ(memo.shown(), fresh.shown()) << c.pieces << " run " << run << " edit " << edit;
                ASSERT_EQ(widget, fresh.shown()) << c.pieces << " run " << run << " edit " << edit;
                ASSERT_EQ(memo.shownSize(), widget.size());
                // The boundaries agree too: a further edit at every place
                // splices the same bytes, and every part reads as in the whole.
                for (std::size_t p = 0; p <= widget.size(); ++p) {
                    if (inPair(widget, p)) continue;
                    ASSERT_EQ(memo.ShownPart(p, 3), widget.substr(p, 3)) << "at " << p;
                    CMemoText a = memo, b = fresh;
                    ASSERT_TRUE(Stored(a.Replace(p, 0, u"あ")));
                    ASSERT_TRUE(Stored(b.Replace(p, 0, u"あ")));
                    ASSERT_EQ(a.stored(), b.stored()) << c.pieces << " run " << run << " at " << p;
                }
            }
        }
    }
}

TEST(MemoText, AChangeThatRepeatsTheTextAroundItKeepsItsBytes) {
    // The document may report a whole line as changed while an input method
    // composes in it: nothing is changed, and a lone CR stays as it is.
    CMemoText memo{CString("ab\rcd")};
    EXPECT_EQ(memo.Replace(0, 5, u"ab\ncd").result, Result::Unchanged);
    const auto outcome = memo.Replace(1, 3, u"b\nXc");
    ASSERT_TRUE(Stored(outcome));
    EXPECT_EQ(memo.stored(), CString("ab\rXcd"));
    EXPECT_FALSE(outcome.reread);
}

TEST(MemoText, AChangePastTheEndIsRefused) {
    CMemoText memo{CString("abc")};
    EXPECT_EQ(memo.Replace(2, 2, u"x").result, Result::Refused);
    EXPECT_EQ(memo.Replace(4, 0, u"x").result, Result::Refused);
    EXPECT_EQ(memo.stored(), CString("abc"));
}

TEST(MemoText, ALeadByteThatGetsItsTrailIsReread) {
    // 0x81 alone shows as one private-use character (two units); with "A"
    // after it the two bytes read as the ideographic comma.
    CMemoText memo{CString("x\x81")};
    const auto outcome = memo.Replace(3, 0, u"A");
    ASSERT_TRUE(Stored(outcome));
    EXPECT_EQ(memo.stored(), CString("x\x81"
                                     "A"));
    ASSERT_TRUE(outcome.reread);
    EXPECT_EQ(outcome.reread->at, 1u);
    EXPECT_EQ(outcome.reread->length, 3u);
    EXPECT_EQ(outcome.reread->text, u"、");
}

// The line of every index, read from the bytes, is the count of line breaks
// the shown text has before it, also past the marks of a long memo.
TEST(MemoText, CountsTheLineBreaksBeforeEveryIndexFromItsBytes) {
    std::string longMemo;
    for (int line = 0; line < 200; ++line) longMemo += line % 3 ? "\x82\xa0\x82\xa2\r\n" : "ab\rc\n";
    const std::string cases[] = {
        "", "abc", "a\r\nb\rc\nd", "\r", "\r\r\n\n", "a\r", "\x82\r\n\x82\n", "\x82\xa0\r\n\x82\xa2", longMemo,
    };
    for (const std::string& stored : cases) {
        const CMemoText memo{CString(stored)};
        const std::u16string shown = memo.shown();
        for (std::size_t at = 0; at <= shown.size(); ++at)
            ASSERT_EQ(memo.LineBreaksBefore(at), std::count(shown.begin(), shown.begin() + at, u'\n'))
                << "memo of " << stored.size() << " bytes, index " << at;
        EXPECT_EQ(memo.LineCount(), std::count(shown.begin(), shown.end(), u'\n') + 1);
    }
}
