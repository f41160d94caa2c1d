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
        if (bytes[pos] == '\r') {
            // CR LF and a lone CR are both one line break on the screen.
            pos += pos + 1 < bytes.size() && bytes[pos + 1] == '\n' ? 2 : 1;
            m_shown.push_back(u'\n');
            continue;
        }
        AppendUtf16(cp932::Decode(bytes, pos), m_shown);
    }
    m_boundaries.push_back({m_shown.size(), bytes.size()});
}

CMemoText::Boundary CMemoText::LastBoundaryAtOrBefore(std::size_t shown) const {
    const auto after = std::upper_bound(m_boundaries.begin(), m_boundaries.end(), shown,
                                        [](std::size_t s, const Boundary& b) { return s < b.shown; });
    return *(after - 1); // the first boundary is at 0
}

CMemoText::Boundary CMemoText::FirstBoundaryAtOrAfter(std::size_t shown) const {
    return *std::lower_bound(m_boundaries.begin(), m_boundaries.end(), shown,
                             [](const Boundary& b, std::size_t s) { return b.shown < s; });
}

bool CMemoText::Edit(const std::u16string& edited, char32_t* unmappable) {
    const std::u16string& old = m_shown;
    const std::size_t common = std::min(old.size(), edited.size());
    const auto prefix = static_cast<std::size_t>(
        std::mismatch(old.begin(), old.begin() + static_cast<std::ptrdiff_t>(common), edited.begin()).first -
        old.begin());
    std::size_t suffix = 0;
    while (suffix < common - prefix && old[old.size() - 1 - suffix] == edited[edited.size() - 1 - suffix]) ++suffix;

    // The changed part, widened to whole characters of the stored text.
    const Boundary start = LastBoundaryAtOrBefore(prefix);
    const Boundary end = FirstBoundaryAtOrAfter(old.size() - suffix);
    const std::size_t keptAtEnd = old.size() - end.shown;
    const std::u16string_view changed(edited.data() + start.shown, edited.size() - keptAtEnd - start.shown);

    std::string bytes = m_stored.bytes().substr(0, start.stored);
    if (!EncodeShown(changed, bytes, unmappable)) return false;
    bytes.append(m_stored.bytes(), end.stored);
    m_stored = CString(std::move(bytes));
    Decode();
    return true;
}
