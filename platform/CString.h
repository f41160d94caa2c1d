// CString: a byte string holding text in code page 932 (Shift-JIS), exactly as
// stored in documents. Lengths, splits and centring count these bytes. Text is
// converted to and from UTF-8 only at the edges (display, input, JSON).
#pragma once

#include <compare>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

class CString {
public:
    CString() noexcept = default;
    // Takes the bytes as they are: code page 932 text, or plain ASCII.
    explicit CString(std::string_view bytes) { Assign(bytes); }
    explicit CString(const char* bytes) : CString(std::string_view(bytes)) {}
    CString(const CString& other) { Assign(other.bytes()); }
    CString(CString&& other) noexcept { TakeFrom(other); }
    CString& operator=(const CString& other);
    CString& operator=(CString&& other) noexcept {
        if (this != &other) {
            Release();
            TakeFrom(other);
        }
        return *this;
    }
    ~CString() { Release(); }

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

    std::string_view bytes() const { return {Data(), Size()}; }
    // Replaces the text with bytes (which may be part of this text). A short
    // text going into one that holds no block is copied in place: this is
    // how a document's fields are read.
    void SetBytes(std::string_view bytes) {
        if (bytes.size() > kInline || OnHeap()) {
            *this = CString(bytes);
            return;
        }
        std::memmove(m_storage, bytes.data(), bytes.size());
        m_storage[kInline] = static_cast<unsigned char>(bytes.size());
    }
    int GetLength() const { return static_cast<int>(Size()); }
    bool IsEmpty() const { return Size() == 0; }
    void Empty() noexcept { Release(); }

    CString Left(int count) const;
    CString Mid(int first) const;

    CString& operator+=(const CString& other);
    friend CString operator+(CString a, const CString& b) { return a += b; }

    friend bool operator==(const CString& a, const CString& b) { return a.bytes() == b.bytes(); }
    friend std::strong_ordering operator<=>(const CString& a, const CString& b) { return a.bytes() <=> b.bytes(); }

private:
    // Most texts of a document are short (titles, names, numbers, hour
    // lines): up to kInline bytes live in the object itself, so reading them
    // allocates nothing and they take no more room than the bytes. Longer
    // ones take a block of their exact size: a pointer and the size, kept in
    // the same storage, with the last byte marking the form.
    static constexpr std::size_t kInline = 23;
    static constexpr unsigned char kOnHeap = 0xFF;

    bool OnHeap() const { return m_storage[kInline] == kOnHeap; }
    const char* Data() const { return OnHeap() ? HeapData() : reinterpret_cast<const char*>(m_storage); }
    std::size_t Size() const {
        if (!OnHeap()) return m_storage[kInline];
        std::size_t size;
        std::memcpy(&size, m_storage + sizeof(char*), sizeof size);
        return size;
    }
    char* HeapData() const {
        char* data;
        std::memcpy(&data, m_storage, sizeof data);
        return data;
    }
    // On an empty text: makes it hold bytes.
    void Assign(std::string_view bytes) {
        if (bytes.size() > kInline) return AssignLong(bytes);
        std::memcpy(m_storage, bytes.data(), bytes.size());
        m_storage[kInline] = static_cast<unsigned char>(bytes.size());
    }
    void AssignLong(std::string_view bytes);
    // On an empty text: takes other's bytes and leaves it empty.
    void TakeFrom(CString& other) noexcept {
        std::memcpy(m_storage, other.m_storage, sizeof m_storage);
        other.m_storage[kInline] = 0; // empty, and no longer the block's owner
    }
    // Frees the block of a long text and leaves the text empty.
    void Release() noexcept {
        if (OnHeap()) delete[] HeapData();
        m_storage[kInline] = 0;
    }

    alignas(char*) unsigned char m_storage[kInline + 1] = {};
};

// True for a byte that starts a double-byte character in code page 932.
constexpr bool IsCp932LeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// A fixed text of the system, converted once. Use inside a function-local
// static so that each text is converted a single time:
//   static const CString title = SystemText("暦丸");
inline CString SystemText(std::string_view utf8) { return CString::FromSystemText(utf8); }
