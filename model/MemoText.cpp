#include "model/MemoText.h"

#include "platform/Cp932.h"

#include <algorithm>
#include <string_view>

namespace {

// Characters between two marks: an edit decodes up to twice this many around
// itself, and moves one mark per this many characters after it.
constexpr std::size_t kMarkSpacing = 256;

void AppendUtf16(char32_t c, std::u16string& out) {
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
        return;
    }
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
}

// Appends the character at pos of bytes and moves pos past it. It reads one
// byte past its start at most, so a character decodes as before as long as
// that byte and its own are unchanged.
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
            *unmappable = c;
            return false;
        }
    }
    return true;
}

// The line breaks in bytes that begin and end at character starts: CR LF, a
// lone CR and a lone LF each count once. Neither byte is ever the second
// byte of a double-byte character, so every one found is a line break.
int LineBreaksIn(std::string_view bytes) {
    auto breaks = std::ranges::count(bytes, '\n');
    for (auto cr = bytes.find('\r'); cr != std::string_view::npos; cr = bytes.find('\r', cr + 1))
        if (cr + 1 == bytes.size() || bytes[cr + 1] != '\n') ++breaks;
    return static_cast<int>(breaks);
}

std::size_t Moved(std::size_t index, std::ptrdiff_t delta) {
    return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(index) + delta);
}

} // namespace

CMemoText::CMemoText(CString stored) : m_bytes(stored.bytes()) {
    m_marks.push_back({0, 0});
    Remark(0, 0, 0, 0);
}

CMemoText::Boundary CMemoText::Step(Boundary b, std::u16string& out) const {
    const std::size_t before = out.size();
    DecodeOne(m_bytes, b.stored, out);
    b.shown += out.size() - before;
    return b;
}

std::size_t CMemoText::MarkBefore(std::size_t at) const {
    const auto after = std::upper_bound(m_marks.begin(), m_marks.end(), at,
                                        [](std::size_t s, const Boundary& b) { return s < b.shown; });
    return static_cast<std::size_t>(after - m_marks.begin()) - 1; // the first mark is at 0
}

std::u16string CMemoText::shown() const {
    std::u16string out;
    out.reserve(m_end.shown);
    for (Boundary b{0, 0}; b.stored < m_bytes.size();) b = Step(b, out);
    return out;
}

std::u16string CMemoText::ShownPart(std::size_t at, std::size_t length) const {
    std::u16string out, unit;
    for (Boundary b = m_marks[MarkBefore(at)]; b.shown < at + length && b.stored < m_bytes.size();) {
        unit.clear();
        const Boundary next = Step(b, unit);
        if (next.shown > at) {
            const std::size_t from = at > b.shown ? at - b.shown : 0;
            out.append(unit, from, std::min(unit.size(), at + length - b.shown) - from);
        }
        b = next;
    }
    return out;
}

int CMemoText::LineBreaksBefore(std::size_t at) const {
    Boundary b = m_marks[MarkBefore(at)];
    std::u16string unit;
    while (b.shown < at && b.stored < m_bytes.size()) {
        unit.clear();
        b = Step(b, unit);
    }
    return LineBreaksIn(std::string_view(m_bytes).substr(0, b.stored));
}

void CMemoText::Remark(std::size_t first, std::size_t resyncOld, std::ptrdiff_t shownDelta,
                       std::ptrdiff_t storedDelta) {
    const auto kept = std::lower_bound(m_marks.begin() + static_cast<std::ptrdiff_t>(first) + 1, m_marks.end(),
                                       resyncOld, [](const Boundary& b, std::size_t s) { return b.stored < s; });
    for (auto it = kept; it != m_marks.end(); ++it)
        *it = {Moved(it->shown, shownDelta), Moved(it->stored, storedDelta)};
    m_end = {Moved(m_end.shown, shownDelta), m_bytes.size()};
    const Boundary until = kept != m_marks.end() ? *kept : m_end;

    std::vector<Boundary> marks;
    std::u16string unit;
    std::size_t count = 0;
    Boundary b = m_marks[first];
    while (b.stored < until.stored) {
        unit.clear();
        b = Step(b, unit);
        if (++count == kMarkSpacing && b.stored < until.stored) {
            marks.push_back(b);
            count = 0;
        }
    }
    if (kept == m_marks.end()) m_end = b; // a fresh decode to the end counts the shown length
    m_marks.insert(m_marks.erase(m_marks.begin() + static_cast<std::ptrdiff_t>(first) + 1, kept), marks.begin(),
                   marks.end());
}

CMemoText::Outcome CMemoText::Edit(std::u16string_view edited) { return Replace(0, shownSize(), edited); }

CMemoText::Outcome CMemoText::Replace(std::size_t at, std::size_t removed, std::u16string_view inserted) {
    Outcome outcome;
    if (at > m_end.shown || removed > m_end.shown - at) {
        outcome.result = Outcome::Result::Refused;
        return outcome;
    }
    // Only what really changed is spliced.
    const std::u16string old = ShownPart(at, removed);
    const std::size_t common = std::min(old.size(), inserted.size());
    const auto prefix = static_cast<std::size_t>(
        std::mismatch(old.begin(), old.begin() + static_cast<std::ptrdiff_t>(common), inserted.begin()).first -
        old.begin());
    std::size_t suffix = 0;
    while (suffix < common - prefix && old[old.size() - 1 - suffix] == inserted[inserted.size() - 1 - suffix]) ++suffix;
    at += prefix;
    removed = old.size() - prefix - suffix;
    inserted = inserted.substr(prefix, inserted.size() - prefix - suffix);
    if (removed == 0 && inserted.empty()) return outcome;

    // The changed part, widened to whole characters (start to end), and the
    // character before it (prev), which decodes anew too: a lone lead byte or
    // CR there may pair with the first new byte.
    std::size_t mark = MarkBefore(at);
    Boundary start{}, prev{};
    bool hasPrev = false;
    std::u16string unit;
    for (;;) {
        Boundary b = m_marks[mark];
        hasPrev = false;
        while (b.shown < at) {
            unit.clear();
            const Boundary next = Step(b, unit);
            if (next.shown > at) break;
            prev = b, hasPrev = true, b = next;
        }
        start = b;
        if (hasPrev || mark == 0) break;
        --mark; // the mark starts the changed character itself
    }
    std::u16string changed = unit.substr(0, at - start.shown);
    changed += inserted;
    Boundary end = start, lastStart = start;
    std::u16string last;
    while (end.shown < at + removed) {
        last.clear();
        lastStart = end;
        end = Step(end, last);
    }
    changed.append(last, std::min(last.size(), at + removed - lastStart.shown));

    // What the widget shows from prev on, before the bytes change under it.
    std::u16string edited;
    if (hasPrev) Step(prev, edited);
    edited += changed;

    std::string encoded;
    if (!EncodeShown(changed, encoded, &outcome.unmappable)) {
        outcome.result = Outcome::Result::Refused;
        return outcome;
    }
    m_bytes.replace(start.stored, end.stored - start.stored, encoded);
    const auto storedDelta =
        static_cast<std::ptrdiff_t>(encoded.size()) - static_cast<std::ptrdiff_t>(end.stored - start.stored);
    const std::size_t splicedEnd = start.stored + encoded.size();

    // Decodes anew until the decoding meets a character start of the bytes
    // kept after the splice; those decode as before from there on. The kept
    // bytes' old decoding is that of the same bytes from the old end on.
    const Boundary from = hasPrev ? prev : start;
    Boundary fresh = from, kept{end.shown, splicedEnd};
    std::u16string freshText, keptText;
    for (;;) {
        while (kept.stored < fresh.stored) kept = Step(kept, keptText);
        if (fresh.stored >= splicedEnd && kept.stored == fresh.stored) break;
        fresh = Step(fresh, freshText);
    }
    edited += keptText;
    if (edited != freshText) outcome.reread = Reread{from.shown, edited.size(), std::move(freshText)};

    const auto shownDelta = static_cast<std::ptrdiff_t>(fresh.shown) - static_cast<std::ptrdiff_t>(kept.shown);
    Remark(mark, Moved(kept.stored, -storedDelta), shownDelta, storedDelta);
    outcome.result = Outcome::Result::Stored;
    return outcome;
}
