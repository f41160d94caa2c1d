// The hand-built fixture files of tests/data, and whole files read and
// written as bytes.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace test_support {

inline std::string Fixture(const std::string& name) { return std::string(VEMORA_TEST_DATA) + "/" + name; }

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace test_support
