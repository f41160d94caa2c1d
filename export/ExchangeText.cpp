/*
 * Converts stored code page 932 text to UTF-8 and picks the first line worth showing from the
 * result. AppendExchangeText makes a single pass over the bytes, and ExchangeText wraps it for
 * callers that want a fresh string. IsBlank and FirstLineOf expect text that has been converted
 * already: they look for the UTF-8 form of the full-width space and for LF alone as the line
 * break.
 */
#include "export/ExchangeText.h"

#include "platform/Cp932.h"

namespace {

constexpr std::string_view kFullWidthSpace = "\u3000";
constexpr char32_t kReplacement = 0xFFFD;

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// Appends c as UTF-8.
void AppendUtf8(char32_t c, std::string& out) {
    char bytes[4];
    std::size_t n = 0;
    if (c < 0x80) {
        out += static_cast<char>(c);
        return;
    }
    if (c < 0x800) {
        bytes[n++] = static_cast<char>(0xC0 | (c >> 6));
    } else if (c < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: U+3042 gives E3 here, then 81, and the shared last
        // step adds 82.
        bytes[n++] = static_cast<char>(0xE0 | (c >> 12));
        bytes[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    } else {
        bytes[n++] = static_cast<char>(0xF0 | (c >> 18));
        bytes[n++] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        bytes[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    }
    bytes[n++] = static_cast<char>(0x80 | (c & 0x3F));
    out.append(bytes, n);
}

// The length of the blank run at the start of text.
std::size_t LeadingBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t' || text[i] == '\n') {
            ++i;
        } else if (text.substr(i).starts_with(kFullWidthSpace)) {
            // The full-width space is three bytes in UTF-8, so it is matched and skipped whole.
            i += kFullWidthSpace.size();
        } else {
            break;
        }
    }
    return i;
}

// Leaves line breaks alone, since FirstLineOf has already cut the text before the first one.
std::string_view TrimEnd(std::string_view text) {
    while (!text.empty()) {
        if (text.back() == ' ' || text.back() == '\t') {
            text.remove_suffix(1);
        } else if (text.ends_with(kFullWidthSpace)) {
            text.remove_suffix(kFullWidthSpace.size());
        } else {
            break;
        }
    }
    return text;
}

} // namespace

void AppendExchangeText(const CString& s, std::string& out) {
    // Decoded and filtered in one pass: the control characters and line
    // breaks are all ASCII, which code page 932 keeps as it is.
    const std::string_view in = s.bytes();
    out.reserve(out.size() + in.size() * 3); // a byte gives at most three bytes, a pair four
    for (std::size_t pos = 0; pos < in.size();) {
        const auto b = static_cast<unsigned char>(in[pos]);
        if (b >= 0x80) {
            // Decode has to move pos past the bytes it read, as this branch does not advance it.
            const char32_t c = cp932::Decode(in, pos);
            AppendUtf8(cp932::IsUndecodable(c) ? kReplacement : c, out);
            continue;
        }
        ++pos;
        if (b == '\r') {
            out += '\n';
            // Skipping the LF makes CR LF one break, so "a\r\nb" becomes "a\nb".
            if (pos < in.size() && in[pos] == '\n') ++pos;
        } else if (b == '\n' || b == '\t' || !IsControl(b)) {
            out += static_cast<char>(b);
        }
    }
}

std::string ExchangeText(const CString& s) {
    std::string text;
    AppendExchangeText(s, text);
    return text;
}

bool IsBlank(std::string_view text) { return LeadingBlanks(text) == text.size(); }

// Leading line breaks go first, so the next LF ends the first line with content: "\n  Trip \nmore"
// gives "Trip". The result points into text and is empty when text is blank.
std::string_view FirstLineOf(std::string_view text) {
    text.remove_prefix(LeadingBlanks(text));
    return TrimEnd(text.substr(0, text.find('\n')));
}

std::string FirstLine(std::string_view text) { return std::string(FirstLineOf(text)); }
