#include "platform/CString.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter OpenCp932() {
    UErrorCode status = U_ZERO_ERROR;
    Converter conv(ucnv_open("windows-31j", &status));
    if (U_FAILURE(status) || !conv)
        throw std::runtime_error("ICU converter windows-31j is not available");
    return conv;
}

// Input methods on Linux and macOS produce these code points where Windows
// produces the code page 932 ones; both mean the same character to the user.
char32_t ToCp932Variant(char32_t c) {
    switch (c) {
    case 0x301C: return 0xFF5E; // wave dash
    case 0x2016: return 0x2225; // double vertical line
    case 0x2212: return 0xFF0D; // minus sign
    case 0x00A2: return 0xFFE0; // cent sign
    case 0x00A3: return 0xFFE1; // pound sign
    case 0x00AC: return 0xFFE2; // not sign
    default: return c;
    }
}

std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        UChar32 c;
        const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
        const auto length = static_cast<int32_t>(utf8.size());
        auto pos = static_cast<int32_t>(i);
        U8_NEXT(s, pos, length, c);
        if (c < 0) return std::nullopt;
        c = static_cast<UChar32>(ToCp932Variant(static_cast<char32_t>(c)));
        if (U_IS_BMP(c)) {
            out.push_back(static_cast<char16_t>(c));
        } else {
            out.push_back(static_cast<char16_t>(U16_LEAD(c)));
            out.push_back(static_cast<char16_t>(U16_TRAIL(c)));
        }
        i = static_cast<std::size_t>(pos);
    }
    return out;
}

// Bytes that do not decode are shown as U+FFFD (ICU would give U+001A for some).
void ToReplacementCharacter(const void*, UConverterToUnicodeArgs* args, const char*, int32_t,
                            UConverterCallbackReason reason, UErrorCode* error) {
    if (reason > UCNV_IRREGULAR) return;
    static const UChar replacement = 0xFFFD;
    *error = U_ZERO_ERROR;
    ucnv_cbToUWriteUChars(args, &replacement, 1, 0, error);
}

char32_t FirstUnmappable(UConverter* conv, const std::u16string& text) {
    for (std::size_t i = 0; i < text.size();) {
        UChar32 c;
        U16_NEXT(text.data(), i, text.size(), c);
        UChar one[2];
        int32_t n = 0;
        U16_APPEND_UNSAFE(one, n, c);
        char buf[8];
        UErrorCode status = U_ZERO_ERROR;
        ucnv_reset(conv);
        ucnv_fromUChars(conv, buf, sizeof buf, one, n, &status);
        if (U_FAILURE(status)) return static_cast<char32_t>(c);
    }
    return 0xFFFD;
}

} // namespace

std::optional<CString> CString::FromUtf8(std::string_view utf8, char32_t* unmappable) {
    const auto utf16 = Utf8ToUtf16(utf8);
    if (!utf16) {
        if (unmappable) *unmappable = 0xFFFD;
        return std::nullopt;
    }
    if (utf16->empty()) return CString();

    thread_local Converter conv = OpenCp932();
    UErrorCode status = U_ZERO_ERROR;
    ucnv_reset(conv.get());
    ucnv_setFromUCallBack(conv.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    std::string out(utf16->size() * 2 + 1, '\0');
    const int32_t n = ucnv_fromUChars(conv.get(), out.data(), static_cast<int32_t>(out.size()),
                                      reinterpret_cast<const UChar*>(utf16->data()),
                                      static_cast<int32_t>(utf16->size()), &status);
    if (U_FAILURE(status)) {
        if (unmappable) *unmappable = FirstUnmappable(conv.get(), *utf16);
        return std::nullopt;
    }
    out.resize(static_cast<std::size_t>(n));
    return CString(std::move(out));
}

CString CString::FromSystemText(std::string_view utf8) {
    auto text = FromUtf8(utf8);
    if (!text) throw std::logic_error("system text not representable in code page 932");
    return *std::move(text);
}

std::string CString::ToUtf8() const {
    if (m_bytes.empty()) return {};
    thread_local Converter conv = OpenCp932();
    UErrorCode status = U_ZERO_ERROR;
    ucnv_reset(conv.get());
    ucnv_setToUCallBack(conv.get(), ToReplacementCharacter, nullptr, nullptr, nullptr, &status);
    std::vector<UChar> utf16(m_bytes.size() + 1);
    const int32_t n16 = ucnv_toUChars(conv.get(), utf16.data(), static_cast<int32_t>(utf16.size()),
                                      m_bytes.data(), static_cast<int32_t>(m_bytes.size()), &status);
    if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING) return {};
    std::string out(static_cast<std::size_t>(n16) * 3 + 1, '\0');
    int32_t n8 = 0;
    status = U_ZERO_ERROR;
    u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &n8, utf16.data(), n16, 0xFFFD,
                       nullptr, &status);
    out.resize(static_cast<std::size_t>(n8));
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
