#include "platform/CString.h"

#include "platform/Cp932.h"

#include <unicode/utf8.h>

#include <stdexcept>

namespace {

// Writes c as UTF-8 at out, which has room for four bytes; returns the end.
char* PutUtf8(char32_t c, char* out) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

} // namespace

std::optional<CString> CString::FromUtf8(std::string_view utf8, char32_t* unmappable) {
    const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
    const auto length = static_cast<int32_t>(utf8.size());
    // No character takes more bytes in code page 932 than in UTF-8.
    std::string out(utf8.size(), '\0');
    char* end = out.data();
    for (int32_t i = 0; i < length;) {
        if (s[i] < 0x80) { // ASCII is itself
            *end++ = static_cast<char>(s[i++]);
            continue;
        }
        UChar32 c;
        U8_NEXT(s, i, length, c);
        char* next = c < 0 ? nullptr : cp932::Encode(static_cast<char32_t>(c), end);
        if (!next) {
            if (unmappable) *unmappable = c < 0 ? 0xFFFD : static_cast<char32_t>(c);
            return std::nullopt;
        }
        end = next;
    }
    out.resize(static_cast<std::size_t>(end - out.data()));
    return CString(std::move(out));
}

CString CString::FromSystemText(std::string_view utf8) {
    auto text = FromUtf8(utf8);
    if (!text) throw std::logic_error("system text not representable in code page 932");
    return *std::move(text);
}

std::string CString::ToUtf8() const {
    // A byte becomes at most three bytes of UTF-8, a pair at most four.
    std::string out(m_bytes.size() * 3, '\0');
    char* end = out.data();
    for (std::size_t pos = 0; pos < m_bytes.size();) {
        const auto b = static_cast<unsigned char>(m_bytes[pos]);
        if (b < 0x80) { // ASCII is itself
            *end++ = static_cast<char>(b);
            ++pos;
            continue;
        }
        const char32_t c = cp932::Decode(m_bytes, pos);
        end = PutUtf8(cp932::IsUndecodable(c) ? 0xFFFD : c, end);
    }
    out.resize(static_cast<std::size_t>(end - out.data()));
    return out;
}

CString CString::Left(int count) const {
    if (count <= 0) return CString();
    return CString(m_bytes.substr(0, static_cast<std::size_t>(count)));
}

CString CString::Mid(int first) const {
    if (first <= 0) return *this;
    if (first >= GetLength()) return CString();
    return CString(m_bytes.substr(static_cast<std::size_t>(first)));
}
