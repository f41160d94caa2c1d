#include "platform/CString.h"

#include "platform/Cp932.h"

#include <cstring>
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

constexpr char32_t kNotUtf8 = 0xFFFFFFFF;

// The character of the UTF-8 sequence at pos, which does not start with an
// ASCII byte; pos moves past it. Overlong forms, surrogates and values beyond
// U+10FFFF are not UTF-8.
char32_t NextUtf8(std::string_view utf8, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(utf8[pos++]);
    if (lead < 0xC2 || lead > 0xF4) return kNotUtf8;                // a trail byte, or a lead of overlong forms only
    static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000}; // by the number of trail bytes
    int trailing = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    const char32_t least = kLeast[trailing];
    char32_t c = lead & (0x3F >> trailing);
    for (; trailing > 0; --trailing, ++pos) {
        if (pos >= utf8.size() || (static_cast<unsigned char>(utf8[pos]) & 0xC0) != 0x80) return kNotUtf8;
        c = c << 6 | (static_cast<unsigned char>(utf8[pos]) & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kNotUtf8;
    return c;
}

} // namespace

std::optional<CString> CString::FromUtf8(std::string_view utf8, char32_t* unmappable) {
    // No character takes more bytes in code page 932 than in UTF-8.
    std::string out(utf8.size(), '\0');
    char* end = out.data();
    for (std::size_t pos = 0; pos < utf8.size();) {
        if (static_cast<unsigned char>(utf8[pos]) < 0x80) { // ASCII is itself
            *end++ = utf8[pos++];
            continue;
        }
        const char32_t c = NextUtf8(utf8, pos);
        char* next = c == kNotUtf8 ? nullptr : cp932::Encode(c, end);
        if (!next) {
            if (unmappable) *unmappable = c == kNotUtf8 ? 0xFFFD : c;
            return std::nullopt;
        }
        end = next;
    }
    return CString(std::string_view(out.data(), static_cast<std::size_t>(end - out.data())));
}

CString CString::FromSystemText(std::string_view utf8) {
    auto text = FromUtf8(utf8);
    if (!text) throw std::logic_error("system text not representable in code page 932");
    return *std::move(text);
}

std::string CString::ToUtf8() const {
    const std::string_view in = bytes();
    // A byte becomes at most three bytes of UTF-8, a pair at most four.
    std::string out(in.size() * 3, '\0');
    char* end = out.data();
    for (std::size_t pos = 0; pos < in.size();) {
        const auto b = static_cast<unsigned char>(in[pos]);
        if (b < 0x80) { // ASCII is itself
            *end++ = static_cast<char>(b);
            ++pos;
            continue;
        }
        const char32_t c = cp932::Decode(in, pos);
        end = PutUtf8(cp932::IsUndecodable(c) ? 0xFFFD : c, end);
    }
    out.resize(static_cast<std::size_t>(end - out.data()));
    return out;
}

CString CString::Left(int count) const {
    if (count <= 0) return CString();
    return CString(bytes().substr(0, static_cast<std::size_t>(count)));
}

CString CString::Mid(int first) const {
    if (first <= 0) return *this;
    if (first >= GetLength()) return CString();
    return CString(bytes().substr(static_cast<std::size_t>(first)));
}

CString& CString::operator=(const CString& other) {
    if (this != &other) {
        CString copy(other); // whole before this text is given up
        *this = std::move(copy);
    }
    return *this;
}

CString& CString::operator+=(const CString& other) {
    if (other.IsEmpty()) return *this;
    std::string joined;
    joined.reserve(Size() + other.Size());
    joined.append(bytes()).append(other.bytes());
    return *this = CString(joined);
}

void CString::AssignLong(std::string_view bytes) {
    char* data = new char[bytes.size()];
    std::memcpy(data, bytes.data(), bytes.size());
    const std::size_t size = bytes.size();
    std::memcpy(m_storage, &data, sizeof data);
    std::memcpy(m_storage + sizeof data, &size, sizeof size);
    m_storage[kInline] = kOnHeap;
}
