// Paths from and to the UTF-8 that the program's file calls take. On Linux a
// path's bytes are UTF-8 already; on Windows a narrow path is read in the
// ANSI code page, so a Japanese name goes through UTF-8 explicitly.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

inline std::filesystem::path PathOfUtf8(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string Utf8OfPath(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}
