// CString: a byte string holding text in code page 932 (Shift-JIS), exactly as
// stored in documents. Lengths, splits and centring count these bytes. Text is
// converted to and from UTF-8 only at the edges (display, input, JSON).
#pragma once

#include <compare>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class CString {
public:
    CString() = default;
    // Takes the bytes as they are: code page 932 text, or plain ASCII.
    explicit CString(std::string bytes) : m_bytes(std::move(bytes)) {}
    explicit CString(const char* bytes) : m_bytes(bytes) {}

    // Converts UTF-8 to code page 932. Returns nothing when the text holds a
    // character the code page cannot represent (reported in *unmappable) or is
    // not valid UTF-8 (*unmappable is then U+FFFD). The private-use characters
    // that stand for undecodable bytes (platform/Cp932.h) become those bytes.
    static std::optional<CString> FromUtf8(std::string_view utf8, char32_t* unmappable = nullptr);
    // Converts decoded text of the system's own (always representable) to CP932.
    static CString FromSystemText(std::string_view utf8);

    // UTF-8 for display: every character as the code page maps it (control
    // characters as themselves); byte sequences the code page assigns nothing
    // to become U+FFFD. The stored bytes themselves are never altered.
    std::string ToUtf8() const;

    const std::string& bytes() const { return m_bytes; }
    int GetLength() const { return static_cast<int>(m_bytes.size()); }
    bool IsEmpty() const { return m_bytes.empty(); }
    void Empty() { m_bytes.clear(); }

    CString Left(int count) const;
    CString Mid(int first) const;

    CString& operator+=(const CString& other) { m_bytes += other.m_bytes; return *this; }
    friend CString operator+(CString a, const CString& b) { return a += b; }

    friend bool operator==(const CString&, const CString&) = default;
    friend std::strong_ordering operator<=>(const CString&, const CString&) = default;

private:
    std::string m_bytes;
};

// True for a byte that starts a double-byte character in code page 932.
constexpr bool IsCp932LeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// A fixed text of the system, converted once. Use inside a function-local
// static so that each text is converted a single time:
//   static const CString title = SystemText("暦丸");
inline CString SystemText(std::string_view utf8) { return CString::FromSystemText(utf8); }
