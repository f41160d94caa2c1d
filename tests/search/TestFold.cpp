// What a query finds in a text: the forms a Japanese user types
// interchangeably fold together, and bytes that decode to nothing match
// nothing.
#include "search/Fold.h"
#include "tests/Sjis.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Whether every word of query occurs in the record bytes, as the find does it.
bool Finds(const CString& text, const std::string& query) {
    std::u32string folded;
    search::FoldRecordText(text.bytes(), folded);
    const auto words = search::FoldQuery(query);
    if (words.empty()) return false;
    for (const auto& word : words)
        if (folded.find(word) == std::u32string::npos) return false;
    return true;
}

struct Case {
    const char* what;
    CString text; // as stored
    std::string query;
    bool found;
};

class Folding : public testing::TestWithParam<Case> {};

TEST_P(Folding, FindsWhatReadsTheSame) {
    const Case& c = GetParam();
    EXPECT_EQ(Finds(c.text, c.query), c.found) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Folding,
    testing::Values(
        Case{"half-width katakana by hiragana", Sjis("ｶｲｷﾞ"), "かいぎ", true},
        Case{"half-width katakana by katakana", Sjis("ｶｲｷﾞ"), "カイギ", true},
        Case{"katakana by half-width", Sjis("会議はカイギ室"), "ｶｲｷﾞ", true},
        Case{"hiragana by katakana", Sjis("かいぎ"), "カイギ", true},
        Case{"a voiced mark joins its kana", Sjis("ﾊﾟｰﾃｨ"), "パーティ", true},
        Case{"a voiced kana is not the plain one", Sjis("ｶﾞｯｺｳ"), "かっこう", false},
        Case{"a plain kana is not the voiced one", Sjis("ｶｲｷ"), "かいぎ", false},
        Case{"semi-voiced is not voiced", Sjis("ﾊﾟﾝ"), "バン", false}, Case{"vu", Sjis("ｳﾞｨｵﾗ"), "ヴィオラ", true},
        Case{"a mark with nothing to join stays", Sjis("ﾞ"), "゛", true},
        Case{"decomposed kana in the query", Sjis("ガイド"), "カ\u3099イト\u3099", true},
        Case{"full-width Latin by half-width", Sjis("ＡＢＣ商事"), "abc", true},
        Case{"half-width by full-width", Sjis("abc"), "ＡＢＣ", true}, Case{"Latin case", Sjis("Tokyo"), "TOKYO", true},
        Case{"full-width digits", Sjis("１０：００"), "10:00", true}, Case{"Greek case", Sjis("Ωメガ"), "ω", true},
        Case{"Cyrillic case", Sjis("Ж"), "ж", true}, Case{"Roman numerals", Sjis("第Ⅳ期"), "ⅳ", true},
        Case{"wave dash as an input method writes it", Sjis("10～12"), "10\u301c12", true},
        Case{"minus sign as an input method writes it", Sjis("０９０－１２３４"), "090\u22121234", true},
        Case{"kana do not find kanji", Sjis("打ち合わせ 10:00 本社"), "本社 うちあわせ", false},
        Case{"several words all held", Sjis("打ち合わせ 10:00 本社"), "本社　10:00", true},
        Case{"several words, one missing", Sjis("打ち合わせ 10:00 本社"), "本社 支社", false},
        Case{"spaces alone are no query", Sjis("a b"), "  \u3000", false},
        Case{"kanji match themselves only", Sjis("東京"), "京都", false},
        // A lead byte whose trail byte is missing, and a pair the code page
        // leaves unassigned: neither is any character a query can hold.
        Case{"a lone lead byte", CString("abc\x82"), "abc", true},
        Case{"a lone lead byte is no character", CString("\x82"), "\xEF\xBF\xBD", false},
        Case{"an unassigned pair is no character", CString("a\x85\x40z"), "a\xEF\xBF\xBDz", false},
        Case{"an undecodable byte's private-use stand-in", CString("\x85\x40"), "\xF3\xB8\x95\x80", false},
        Case{"text around undecodable bytes", CString("\x85\x40Tokyo\x82"), "tokyo", true},
        // A trail byte is no character of its own: 'b' is not found in ｢×｣
        // (0x817E) nor '@' in the pair 0x8140 (an ideographic space).
        Case{"no match inside a pair", CString("\x81\x7E"), "~", false},
        Case{"no match of a trail byte", CString("\x81\x40"), "@", false},
        Case{"a query that is not UTF-8 finds nothing", Sjis("abc"), "a\xFF", false}),
    [](const testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); });

TEST(Folding, KeepsTheByteOfEachCharacter) {
    // Two half-width characters make one voiced kana: it starts at the first.
    std::u32string folded;
    std::vector<uint32_t> starts;
    search::FoldRecordText(Sjis("aｶﾞ漢").bytes(), folded, &starts);
    EXPECT_EQ(folded, U"aが漢");
    EXPECT_EQ(starts, (std::vector<uint32_t>{0, 1, 3}));
}

} // namespace
