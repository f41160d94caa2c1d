// Helpers of the export tests: a document with records added by value, the
// independent reader (tests/export/read_exports.py) and checks of the lines
// of a folded file.
#pragma once

#include "tests/Sjis.h"
#include "tests/platform/TempFolder.h"
#include "tests/support/FixtureFiles.h"
#include "tests/support/Records.h"
#include "tests/support/UnattendedDocument.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <sys/wait.h>
#endif

namespace export_test {
// The independent readers are Python programs of the build machine, which
// the tests of the Windows build, run under wine, cannot start.
#if defined(_WIN32)
inline constexpr bool kIndependentReaders = false;
#else
inline constexpr bool kIndependentReaders = true;
#endif
} // namespace export_test

#define SKIP_WITHOUT_INDEPENDENT_READERS()                                                                             \
    if (!export_test::kIndependentReaders) GTEST_SKIP() << "the independent readers run on the build machine only"

namespace export_test {

using ::Sjis;

struct ExportDoc : test_support::TestDoc {
    void AddText(CTextList& list, int key1, int key2, int key3, const CString& text) {
        test_support::AddText(list, key1, key2, key3, text);
    }
    void AddDayTitle(int y, int m, int d, const std::string& text) { test_support::AddDayTitle(doc, y, m, d, text); }
    void AddDayMemo(int y, int m, int d, const std::string& text) { test_support::AddDayMemo(doc, y, m, d, text); }
    void AddMailMemo(int row, int page, const std::string& text) {
        test_support::AddText(doc.records.mailMemoList, row, page, kMailMemoKey3, text);
    }
    void AddMail(int row, int page, const std::string& name, const std::string& email, const std::string& phone,
                 const std::string& other) {
        test_support::AddMail(doc, row, page, name, email, phone, other);
    }
    // A car on page 1 without refuellings.
    CNenpi& AddCar(const std::string& name, int fuelType) {
        CNenpi& car = test_support::AddCar(doc, 1);
        car.carName = Sjis(name);
        car.fuelType = fuelType;
        return car;
    }
    static void AddEntry(CNenpi& car, CDateTime when, int yen, int ryou, int kyori) {
        test_support::AddRefuelling(car, {when, yen, ryou, kyori});
    }
};

// What the independent reader found in bytes read as kind ("ics", "vcf",
// "csv"); a failed read fails the test with the reader's own words.
inline nlohmann::json ReadIndependently(const std::string& kind, const std::string& bytes) {
#if defined(_WIN32)
    ADD_FAILURE() << "no independent " << kind << " reader here (" << bytes.size() << " bytes)";
    return nlohmann::json::object();
#else
    TempFolder folder;
    test_support::WriteFile(folder / "file", bytes);
    const std::string command = std::string("'") + VEMORA_PYTHON + "' '" + VEMORA_EXPORT_READER + "' " + kind + " '" +
                                folder / "file" + "' >'" + folder / "out" + "' 2>'" + folder / "err" + "'";
    const int status = std::system(command.c_str());
    const bool ok = status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    EXPECT_TRUE(ok) << "the " << kind << " reader refused the file (python3-icalendar and python3-vobject "
                    << "must be installed):\n"
                    << test_support::ReadFile(folder / "err");
    if (!ok) return nlohmann::json::object();
    return nlohmann::json::parse(test_support::ReadFile(folder / "out"));
#endif
}

// The physical lines of a file whose lines all end with CR LF; a bare CR or
// LF, or a last line without its end, fails the test.
inline std::vector<std::string> CrLfLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "the file does not end with CR LF";
            break;
        }
        const std::string line = bytes.substr(start, end - start);
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "a bare line break in: " << line;
        lines.push_back(line);
        start = end + 2;
    }
    return lines;
}

// True when bytes is well-formed UTF-8 (no character cut in two).
inline bool IsUtf8(const std::string& bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const std::size_t n = lead < 0x80           ? 1
                              : (lead >> 5) == 0x6  ? 2
                              : (lead >> 4) == 0xE  ? 3
                              : (lead >> 3) == 0x1E ? 4
                                                    : 0;
        if (n == 0 || i + n > bytes.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

// Every line at most 75 octets and whole UTF-8, as a folded file must be.
inline void ExpectFoldedLines(const std::string& bytes) {
    for (const std::string& line : CrLfLines(bytes)) {
        EXPECT_LE(line.size(), 75u) << line;
        EXPECT_TRUE(IsUtf8(line)) << "a character cut by folding: " << line;
    }
}

} // namespace export_test
