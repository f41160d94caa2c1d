/*
 * Turns outside text into the code page 932 bytes the document stores, and offers the small cuts
 * and joins that work on such bytes. DocumentText reads UTF-8 one character at a time through
 * NextUtf8 and writes each line break as CR LF, the form that LinesOf, SingleLine and WithLine
 * rely on. IsUtf8 uses the same reader, so in a text it accepts DocumentText writes a geta mark
 * only for characters the code page lacks. Nothing is kept between calls.
 */
#include "import/ImportText.h"

#include "platform/Cp932.h"

#include <algorithm>

namespace {

// Lies above 0x10FFFF, the last Unicode character, so no decoded character can equal it.
constexpr char32_t kNotUtf8 = 0xFFFFFFFF;
// "〓", the geta mark: where a character could not be kept.
constexpr std::string_view kGeta = "\x81\xAC";

// The character that starts at pos, pos moved past it; kNotUtf8 and one byte
// for a sequence that is not UTF-8 (overlong forms and surrogates too).
char32_t NextUtf8(std::string_view s, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(s[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    // The top bits of the lead byte give the length: 0xE3 >> 4 is 0xE, so three bytes. A stray
    // continuation byte such as 0x81 matches none and gets 0.
    const std::size_t length = (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    // A broken sequence counts once: its lead byte and the continuation bytes after it.
    const auto broken = [&] {
        std::size_t end = pos + 1;
        // Stops at the first byte that is no continuation: for E3 81 41 it passes two bytes, and
        // the "A" is read as a character of its own.
        while (end < s.size() && end < pos + std::max<std::size_t>(length, 1) &&
               (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80)
            ++end;
        pos = end;
        return kNotUtf8;
    };
    if (length == 0 || pos + length > s.size()) return broken();
    char32_t c = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(s[pos + k]);
        if ((b & 0xC0) != 0x80) return broken();
        c = (c << 6) | (b & 0x3F);
    }
    // Indexed by length, the smallest character that needs that many bytes. C0 80 decodes to 0,
    // below 0x80, and is refused as overlong.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return broken();
    pos += length;
    return c;
}

} // namespace

CString DocumentText(std::string_view utf8, CReplacedCount& replaced) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t c = NextUtf8(utf8, pos);
        if (c == '\r' || c == '\n') {
            if (c == '\r' && pos < utf8.size() && utf8[pos] == '\n') ++pos;
            out += "\r\n";
        } else if (c < 0x20 && c != '\t') {
            // other control characters have no place in a stored text
        } else if (c == 0x7F) {
        } else if (c == kNotUtf8 || !cp932::Encode(c, out)) {
            out += kGeta;
            ++replaced.count;
        }
    }
    return CString(out);
}

CString CutToBytes(const CString& text, int maxBytes) {
    const std::string_view bytes = text.bytes();
    if (static_cast<int>(bytes.size()) <= maxBytes) return text;
    std::size_t end = 0;
    for (std::size_t pos = 0; pos < bytes.size();) {
        cp932::Decode(bytes, pos);
        // With maxBytes 3 and two two-byte characters, pos goes to 2 and then 4, so end stays at
        // 2. A negative maxBytes counts as 0.
        if (pos > static_cast<std::size_t>(std::max(maxBytes, 0))) break;
        end = pos;
    }
    return CString(bytes.substr(0, end));
}

std::vector<std::string_view> LinesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return lines;
        start = end + 2;
    }
}

CString SingleLine(const CString& text) {
    std::string out(text.bytes());
    for (std::size_t at = out.find("\r\n"); at != std::string::npos; at = out.find("\r\n", at)) out.replace(at, 2, " ");
    return CString(out);
}

CString WithLine(const CString& memo, const CString& text) {
    if (memo.IsEmpty()) return text;
    std::string joined(memo.bytes());
    if (!joined.ends_with("\r\n")) joined += "\r\n";
    joined += text.bytes();
    return CString(joined);
}

bool IsUtf8(std::string_view utf8) {
    for (std::size_t pos = 0; pos < utf8.size();)
        if (NextUtf8(utf8, pos) == kNotUtf8) return false;
    return true;
}

int LineNumberAt(std::string_view text, std::size_t offset) {
    // A line feed at offset itself is not counted, as it still belongs to the line it ends.
    offset = std::min(offset, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}
