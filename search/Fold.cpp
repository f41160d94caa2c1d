#include "search/Fold.h"

#include "platform/Cp932.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace search {
namespace {

// Full-width forms of the half-width katakana U+FF61..U+FF9F, in order.
constexpr char16_t kFullWidthKana[] = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5,
    0x30E7, 0x30C3, 0x30FC, 0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB, 0x30AD, 0x30AF, 0x30B1, 0x30B3,
    0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, 0x30C1, 0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC,
    0x30CD, 0x30CE, 0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB, 0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2, 0x30E4,
    0x30E6, 0x30E8, 0x30E9, 0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3, 0x309B, 0x309C};
static_assert(std::size(kFullWidthKana) == 0xFF9F - 0xFF61 + 1);

constexpr char32_t kVoicedMark = 0x309B, kSemiVoicedMark = 0x309C;

char32_t FoldWidth(char32_t c) {
    if (c >= 0xFF01 && c <= 0xFF5E) return c - 0xFEE0;
    if (c >= 0xFF61 && c <= 0xFF9F) return kFullWidthKana[c - 0xFF61];
    switch (c) {
    case 0x3000: return 0x20;
    case 0x3099: return kVoicedMark; // the combining marks of decomposed text
    case 0x309A: return kSemiVoicedMark;
    // What input methods produce for characters the code page holds in
    // another form, folded like those.
    case 0x301C: return 0x7E;   // wave dash, the code page's full-width tilde
    case 0x2212: return 0x2D;   // minus sign, the code page's full-width hyphen-minus
    case 0x2016: return 0x2225; // double vertical line
    case 0x2014: return 0x2015; // em dash, the code page's horizontal bar
    case 0xFFE0: return 0xA2;
    case 0xFFE1: return 0xA3;
    case 0xFFE2: return 0xAC;
    case 0xFFE4: return 0xA6;
    case 0xFFE5: return 0xA5;
    default: return c;
    }
}

char32_t FoldKana(char32_t c) {
    if (c >= 0x30A1 && c <= 0x30F6) return c - 0x60; // katakana to hiragana
    if (c == 0x30FD || c == 0x30FE) return c - 0x60; // the iteration marks
    return c;
}

char32_t FoldCase(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 0x20;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20; // Greek
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;               // Cyrillic
    if (c == 0x401) return 0x451;
    if (c >= 0x2160 && c <= 0x216F) return c + 0x10; // Roman numerals
    return c;
}

// The folded kana (hiragana, or the katakana left as they are) with its
// voiced or semi-voiced mark; 0 where the two stay apart.
char32_t WithMark(char32_t kana, char32_t mark) {
    const bool voiced = mark == kVoicedMark;
    if (kana >= 0x304B && kana <= 0x3062 && kana % 2 == 1) return voiced ? kana + 1 : 0; // か..ち
    if (kana == 0x3064 || kana == 0x3066 || kana == 0x3068) return voiced ? kana + 1 : 0;
    if (kana >= 0x306F && kana <= 0x307B && (kana - 0x306F) % 3 == 0) return kana + (voiced ? 1 : 2); // は..ほ
    if (!voiced) return 0;
    switch (kana) {
    case 0x3046: return 0x3094; // う
    case 0x309D: return 0x309E; // ゝ
    case 0x308F: return 0x30F7; // わ
    case 0x3092: return 0x30FA; // を
    default: return 0;
    }
}

// c, folded, appended; a mark joins the kana before it.
void Append(std::u32string& out, char32_t c) {
    if ((c == kVoicedMark || c == kSemiVoicedMark) && !out.empty())
        if (const char32_t joined = WithMark(out.back(), c)) {
            out.back() = joined;
            return;
        }
    out.push_back(c);
}

// Every byte and byte pair of the code page, folded.
struct CFoldTables {
    std::array<char32_t, 256> single{};
    std::array<bool, 256> lead{};
    std::unique_ptr<char32_t[]> pair = std::make_unique<char32_t[]>(0x10000); // 0: no character of two bytes

    CFoldTables() {
        const auto folded = [](char32_t c) { return cp932::IsUndecodable(c) ? kNoCharacter : FoldCharacter(c); };
        for (int b = 0; b < 256; ++b) {
            const char one = static_cast<char>(b);
            std::size_t pos = 0;
            single[b] = folded(cp932::Decode(std::string_view(&one, 1), pos));
            for (int t = 0; t < 256; ++t) {
                const char two[] = {one, static_cast<char>(t)};
                pos = 0;
                const char32_t c = cp932::Decode(std::string_view(two, 2), pos);
                if (pos != 2) continue; // b is no lead byte, or t is no trail byte
                lead[b] = true;
                pair[b << 8 | t] = folded(c);
            }
        }
    }
};

const CFoldTables& Tables() {
    static const CFoldTables tables;
    return tables;
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

} // namespace

char32_t FoldCharacter(char32_t c) { return FoldCase(FoldKana(FoldWidth(c))); }

void FoldRecordText(std::string_view bytes, std::u32string& out, std::vector<uint32_t>* starts) {
    const CFoldTables& tables = Tables();
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    // Never more characters than bytes: written in place, cut to length after.
    const std::size_t first = out.size();
    out.resize(first + size);
    char32_t* const begin = out.data() + first;
    char32_t* put = begin;
    for (std::size_t i = 0; i < size;) {
        const std::size_t at = i;
        const unsigned char b = data[i++];
        char32_t c = tables.single[b];
        if (tables.lead[b] && i < size)
            if (const char32_t two = tables.pair[b << 8 | data[i]]) {
                c = two;
                ++i;
            }
        if ((c == kVoicedMark || c == kSemiVoicedMark) && put != begin)
            if (const char32_t joined = WithMark(put[-1], c)) {
                put[-1] = joined;
                continue;
            }
        *put++ = c;
        if (starts) starts->push_back(static_cast<uint32_t>(at));
    }
    out.resize(first + static_cast<std::size_t>(put - begin));
}

CPrefilter::CPrefilter(const std::vector<std::u32string>& words) : m_pairs(0x10000 / 64) {
    const CFoldTables& tables = Tables();
    // Whether a byte or pair of the code page, folded to f, can be where a
    // folded c begins: f itself, or a kana that its mark makes c.
    const auto startsAs = [](char32_t f, char32_t c) {
        return f == c || WithMark(f, kVoicedMark) == c || WithMark(f, kSemiVoicedMark) == c;
    };
    // The character of the words with the fewest byte forms is the one to look for.
    std::vector<std::size_t> bestSingles, bestPairs;
    bool chosen = false;
    for (const std::u32string& word : words)
        for (const char32_t c : word) {
            std::vector<std::size_t> singles, pairs;
            for (std::size_t b = 0; b < 256; ++b)
                if (!tables.lead[b] && startsAs(tables.single[b], c)) singles.push_back(b);
            for (std::size_t p = 0; p < 0x10000; ++p)
                if (tables.pair[p] && startsAs(tables.pair[p], c)) pairs.push_back(p);
            if (!chosen || singles.size() + pairs.size() < bestSingles.size() + bestPairs.size()) {
                bestSingles = std::move(singles);
                bestPairs = std::move(pairs);
                chosen = true;
            }
        }
    m_impossible = !chosen || (bestSingles.empty() && bestPairs.empty());
    const auto set = [this](std::size_t p) { m_pairs[p / 64] |= uint64_t{1} << (p % 64); };
    for (const std::size_t p : bestPairs) set(p);
    for (const std::size_t b : bestSingles) {
        m_last[b] = true;
        for (std::size_t t = 0; t < 256; ++t) set(b << 8 | t);
    }
    // A kanji has one or two forms, whose lead bytes are rare in text: those
    // are looked for with memchr, which passes over the bytes between them
    // many at a time. Kana and the symbols of rows 0x81..0x83 are everywhere.
    for (const std::size_t p : bestPairs) {
        const auto lead = static_cast<unsigned char>(p >> 8);
        if (std::find(m_leads.begin(), m_leads.end(), lead) == m_leads.end()) m_leads.push_back(lead);
    }
    const bool common =
        std::any_of(m_leads.begin(), m_leads.end(), [](unsigned char b) { return b >= 0x81 && b <= 0x83; });
    if (!bestSingles.empty() || m_leads.size() > 2 || common) m_leads.clear();
}

bool CPrefilter::MayHold(std::string_view bytes) const {
    if (bytes.empty()) return false;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t last = bytes.size() - 1;
    if (!m_leads.empty()) {
        for (const unsigned char lead : m_leads)
            for (const auto* at = data; (at = static_cast<const unsigned char*>(
                                             std::memchr(at, lead, static_cast<std::size_t>(data + last - at))));
                 ++at) {
                const std::size_t p = std::size_t{lead} << 8 | at[1];
                if (m_pairs[p / 64] >> (p % 64) & 1) return true;
            }
        return false;
    }
    for (std::size_t i = 0; i < last; ++i) {
        const std::size_t p = std::size_t{data[i]} << 8 | data[i + 1];
        if (m_pairs[p / 64] >> (p % 64) & 1) return true;
    }
    return m_last[data[last]];
}

std::vector<std::u32string> FoldQuery(std::string_view utf8) {
    std::vector<std::u32string> words(1);
    const auto* data = reinterpret_cast<const unsigned char*>(utf8.data());
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char b = data[i];
        const int length = b < 0x80                ? 1
                           : b >= 0xC2 && b < 0xE0 ? 2
                           : b >= 0xE0 && b < 0xF0 ? 3
                           : b >= 0xF0 && b < 0xF5 ? 4
                                                   : 0;
        if (length == 0 || i + length > utf8.size()) return {};
        char32_t c = length == 1 ? b : b & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            if ((data[i + k] & 0xC0) != 0x80) return {};
            c = c << 6 | (data[i + k] & 0x3F);
        }
        const bool overlong = (length == 3 && c < 0x800) || (length == 4 && (c < 0x10000 || c > 0x10FFFF));
        if (overlong || (c >= 0xD800 && c <= 0xDFFF)) return {};
        i += static_cast<std::size_t>(length);
        if (IsSpace(c)) {
            if (!words.back().empty()) words.emplace_back();
            continue;
        }
        Append(words.back(), FoldCharacter(c));
    }
    if (words.back().empty()) words.pop_back();
    return words;
}

} // namespace search
