// The converter of code page 932 through the Win32 code-page functions, which
// are the code page's own definition. Neither direction may guess: an
// unassigned pair fails rather than becoming the default character, and a
// character without bytes of its own is not written as a look-alike.
#include "platform/SystemCp932.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <stdexcept>

namespace {
constexpr UINT kCodePage = 932;
}

struct CSystemCp932::Converter {}; // the system keeps the code page itself

CSystemCp932::CSystemCp932() {
    if (!::IsValidCodePage(kCodePage)) throw std::runtime_error("code page 932 is not installed");
}

CSystemCp932::~CSystemCp932() = default;

char32_t CSystemCp932::Decode(std::string_view bytes) {
    wchar_t out[4];
    const int n =
        ::MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), out, 4);
    return n == 1 ? static_cast<char32_t>(out[0]) : 0;
}

uint16_t CSystemCp932::Encode(char16_t c) {
    const auto in = static_cast<wchar_t>(c);
    char out[4];
    BOOL usedDefault = FALSE;
    const int n = ::WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, &in, 1, out, 4, nullptr, &usedDefault);
    if (usedDefault || n < 1 || n > 2) return 0;
    const auto first = static_cast<unsigned char>(out[0]);
    return n == 1 ? first : static_cast<uint16_t>(first << 8 | static_cast<unsigned char>(out[1]));
}
