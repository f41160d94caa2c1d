// A folder of its own under the system's temporary folder, removed with
// everything in it when the test ends. Shared by the file tests of every folder.
#pragma once

#include "tests/platform/Utf8Path.h"

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

#include <stdlib.h>

class TempFolder {
public:
    TempFolder() : m_path(MakeFolder()) {}
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The path of name (UTF-8) in the folder, in UTF-8.
    std::string operator/(const std::string& name) const { return Utf8OfPath(m_path / PathOfUtf8(name)); }
    const std::filesystem::path& path() const { return m_path; }
    // The names in the folder, for checking that nothing was left behind.
    int EntryCount() const {
        int n = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_path)) ++n;
        return n;
    }

private:
    static std::filesystem::path MakeFolder() {
#if defined(_WIN32)
        // No mkdtemp here: a random name, taken only when nobody has it yet.
        std::random_device random;
        for (int attempt = 0; attempt < 100; ++attempt) {
            const auto path = std::filesystem::temp_directory_path() / ("vemora-test-" + std::to_string(random()));
            if (std::filesystem::create_directory(path)) return path;
        }
#else
        std::string pattern = (std::filesystem::temp_directory_path() / "vemora-test-XXXXXX").string();
        if (mkdtemp(pattern.data())) return pattern;
#endif
        throw std::runtime_error("cannot create a temporary folder");
    }

    std::filesystem::path m_path;
};
