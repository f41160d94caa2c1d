#include "model/MemoText.h"

#include "platform/Cp932.h"

#include <algorithm>

namespace {

void AppendUtf16(char32_t c, std::u16string& out) {
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
        return;
    }
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
}

// Appends the character at pos of bytes and moves pos past it.
void DecodeOne(const std::string& bytes, std::size_t& pos, std::u16string& out) {
    if (bytes[pos] == '\r') {
        // CR LF and a lone CR are both one line break on the screen.
        pos += pos + 1 < bytes.size() && bytes[pos + 1] == '\n' ? 2 : 1;
        out.push_back(u'\n');
        return;
    }
    AppendUtf16(cp932::Decode(bytes, pos), out);
}

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u < 0xDC00; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u < 0xE000; }

// The bytes of text as the memo stores them: code page 932, CR LF line breaks.
bool EncodeShown(std::u16string_view text, std::string& out, char32_t* unmappable) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
            c = 0xFFFD; // a lone surrogate, which no code page holds
        }
        if (c == u'\n') {
            out += "\r\n";
        } else if (c == 0xFFFD || !cp932::Encode(c, out)) {
            if (unmappable) *unmappable = c;
            return false;
        }
    }
    return true;
}

} // namespace

CMemoText::CMemoText(CString stored) : m_stored(std::move(stored)) { Decode(); }

void CMemoText::Decode() {
    m_shown.clear();
    m_boundaries.clear();
    const std::string& bytes = m_stored.bytes();
    for (std::size_t pos = 0; pos < bytes.size();) {
        m_boundaries.push_back({m_shown.size(), pos});
        DecodeOne(bytes, pos, m_shown);
    }
    m_boundaries.push_back({m_shown.size(), bytes.size()});
}

void CMemoText::Redecode(std::size_t first, std::size_t tail, std::size_t splicedEnd, std::ptrdiff_t delta) {
    const std::string& bytes = m_stored.bytes();
    const Boundary start = m_boundaries[first];
    std::u16string shown;
    std::vector<Boundary> boundaries;
    std::size_t pos = start.stored;
    // Bytes kept after the splice decode as before once the decoding is back
    // on one of their old character starts.
    auto resynced = [&] {
        while (tail < m_boundaries.size() &&
               static_cast<std::ptrdiff_t>(m_boundaries[tail].stored) + delta < static_cast<std::ptrdiff_t>(pos))
            ++tail;
        return pos >= splicedEnd && static_cast<std::ptrdiff_t>(m_boundaries[tail].stored) + delta ==
                                        static_cast<std::ptrdiff_t>(pos);
    };
    while (!resynced()) {
        boundaries.push_back({start.shown + shown.size(), pos});
        DecodeOne(bytes, pos, shown);
    }
    const Boundary old = m_boundaries[tail];
    const std::size_t shownEnd = start.shown + shown.size();
    m_shown.replace(start.shown, old.shown - start.shown, shown);
    for (std::size_t i = tail; i < m_boundaries.size(); ++i) {
        m_boundaries[i].shown = m_boundaries[i].shown - old.shown + shownEnd;
        m_boundaries[i].stored = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(m_boundaries[i].stored) + delta);
    }
    const auto at = m_boundaries.begin() + static_cast<std::ptrdiff_t>(first);
    m_boundaries.insert(m_boundaries.erase(at, m_boundaries.begin() + static_cast<std::ptrdiff_t>(tail)),
                        boundaries.begin(), boundaries.end());
}

bool CMemoText::Edit(const std::u16string& edited, char32_t* unmappable) {
    const std::u16string& old = m_shown;
    const std::size_t common = std::min(old.size(), edited.size());
    const auto prefix = static_cast<std::size_t>(
        std::mismatch(old.begin(), old.begin() + static_cast<std::ptrdiff_t>(common), edited.begin()).first -
        old.begin());
    std::size_t suffix = 0;
    while (suffix < common - prefix && old[old.size() - 1 - suffix] == edited[edited.size() - 1 - suffix]) ++suffix;

    return Replace(prefix, old.size() - suffix - prefix,
                   std::u16string_view(edited).substr(prefix, edited.size() - suffix - prefix), unmappable);
}

bool CMemoText::Replace(std::size_t at, std::size_t removed, std::u16string_view inserted, char32_t* unmappable) {
    // The changed part, widened to whole characters of the stored text.
    const auto first = static_cast<std::size_t>(
        std::upper_bound(m_boundaries.begin(), m_boundaries.end(), at,
                         [](std::size_t s, const Boundary& b) { return s < b.shown; }) -
        m_boundaries.begin() - 1); // the first boundary is at 0
    const auto last = static_cast<std::size_t>(
        std::lower_bound(m_boundaries.begin(), m_boundaries.end(), at + removed,
                         [](const Boundary& b, std::size_t s) { return b.shown < s; }) -
        m_boundaries.begin());
    const Boundary start = m_boundaries[first], end = m_boundaries[last];
    std::u16string changed = m_shown.substr(start.shown, at - start.shown);
    changed += inserted;
    changed.append(m_shown, at + removed, end.shown - at - removed);

    std::string encoded;
    if (!EncodeShown(changed, encoded, unmappable)) return false;
    std::string bytes = m_stored.bytes();
    bytes.replace(start.stored, end.stored - start.stored, encoded);
    m_stored = CString(std::move(bytes));
    const auto delta = static_cast<std::ptrdiff_t>(encoded.size()) -
                       static_cast<std::ptrdiff_t>(end.stored - start.stored);
    // The character before the change decodes anew too: a lone lead byte or
    // CR there may now pair with the first new byte.
    Redecode(first > 0 ? first - 1 : 0, last, start.stored + encoded.size(), delta);
    return true;
}
