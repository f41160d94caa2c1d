// What a Japanese user types interchangeably folded to one form, so that a
// search finds a text however its letters were entered: full-width and
// half-width forms (ＡＢＣ and ABC, ｶﾞ and ガ), katakana and hiragana (カイギ
// and かいぎ), and upper and lower case (Latin, Greek, Cyrillic, Roman
// numerals). Folding keeps one character for one character, except that a
// half-width kana and its voiced or semi-voiced mark become one.
//
// The folding is a table of our own over the characters of code page 932,
// which is all a record can hold: it runs on every record at every query, and
// a lookup per byte is what keeps a search of a large document fast.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace search {

// Stands for bytes that decode to no character: it equals no folded
// character of a query, so such bytes never match.
inline constexpr char32_t kNoCharacter = 0xFFFFFFFF;

// One character folded (a query's, in Unicode).
char32_t FoldCharacter(char32_t c);

// The record text bytes (code page 932) folded, appended to out. Where
// starts is given, the byte offset of each folded character is appended to
// it, one for each character of out.
void FoldRecordText(std::string_view bytes, std::u32string& out, std::vector<uint32_t>* starts = nullptr);

// A quick look at record bytes that rules out most texts that cannot hold
// the words, before they are folded: it looks for the byte forms of one
// character of the words, the one with the fewest forms. A form may be found
// where it is no character (the trail byte of one pair and the lead byte of
// the next), which only costs a fold.
class CPrefilter {
public:
    explicit CPrefilter(const std::vector<std::u32string>& words);
    // False when the bytes cannot hold the words.
    bool MayHold(std::string_view bytes) const;
    // Whether a character of the words is one no record text can hold.
    bool Impossible() const { return m_impossible; }

private:
    std::vector<uint64_t> m_pairs;      // a bit for each byte pair a form begins with
    bool m_last[256] = {};              // the single-byte forms, for a text's last byte
    std::vector<unsigned char> m_leads; // the lead bytes to look for with memchr; none: every pair is looked at
    bool m_impossible = false;
};

// The words of a query (UTF-8), each folded: split at spaces and tabs of
// either width, empty words dropped. Nothing for a query that is not valid
// UTF-8 or holds no word.
std::vector<std::u32string> FoldQuery(std::string_view utf8);

} // namespace search
