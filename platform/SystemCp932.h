// Code page 932 as the system's own converter maps it, one character at a
// time: ICU's windows-31j converter on Linux, the Win32 code-page functions
// on Windows. platform/Cp932 builds its tables from it once.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

class CSystemCp932 {
public:
    // Throws std::runtime_error when the system has no converter of the code page.
    CSystemCp932();
    ~CSystemCp932();
    CSystemCp932(const CSystemCp932&) = delete;
    CSystemCp932& operator=(const CSystemCp932&) = delete;

    // The one character that bytes (a single byte or a pair) stand for, or 0
    // when the converter assigns none.
    char32_t Decode(std::string_view bytes);

    // The bytes the converter prefers for c, as one byte or lead << 8 | trail,
    // or 0 when it has none.
    uint16_t Encode(char16_t c);

private:
    struct Converter; // what the back end keeps between calls
    std::unique_ptr<Converter> m_converter;
};
