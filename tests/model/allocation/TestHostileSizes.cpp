// Counts and lengths read from a file are checked against the bytes that
// remain before anything is allocated. This program replaces the global
// allocation functions to see every request made while a hostile file loads.
#include "AllocationHooks.h"
#include "model/VemoraDoc.h"
#include "tests/support/FixtureFiles.h"
#include "tests/support/FileImage.h"
#include "tests/platform/PieceSource.h"

#include <gtest/gtest.h>

namespace {

// Allocation statistics of one load of bytes, which must fail.
struct Usage {
    std::size_t largest, total;
};

Usage FailedLoad(CArchive& ar) {
    allocation::Watch();
    bool failed = false;
    try {
        ReadDocumentStream(ar, true);
    } catch (const CArchiveException&) {
        failed = true;
    }
    allocation::Stop();
    EXPECT_TRUE(failed);
    return {allocation::largest, allocation::total};
}

} // namespace

using test_support::Bytes;
using test_support::Fixture;
using test_support::ReadFile;

TEST(HostileSizes, HugeCountsAndLengthsAllocateNothingBig) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"count of two billion", ReadFile(Fixture("hostile-count.vmr"))},
        {"string of four gigabytes", ReadFile(Fixture("hostile-string.vmr"))},
        {"string of two gigabytes", Bytes().i32(1).newClass("CText").zeros(5).byte(0xFF).u16(0xFFFF).u32(0x7FFFFFFF)},
        {"string of 65533 bytes", Bytes().i32(1).newClass("CText").zeros(5).byte(0xFF).u16(0xFFFD).text("ab")},
        {"class name of 65535 bytes", Bytes().i32(1).u16(0xFFFF).u16(0).u16(0xFFFF).text("CText")},
        {"count of two billion timetables",
         Bytes().zeros(4).i32(0x7FFFFFFF).newClass("CJikoku").text(std::string(32, '\0'))},
    };
    for (const Case& c : cases) {
        CArchive inMemory{std::string_view(c.bytes)};
        const Usage usage = FailedLoad(inMemory);
        EXPECT_LT(usage.largest, 16u * 1024) << c.what;
        EXPECT_LT(usage.total, 64u * 1024) << c.what;
        // Read from a file, the archive holds a window of it, and a length
        // the bytes belie makes it grow no further than what came.
        test_support::PieceSource source(c.bytes, 7);
        CArchive streamed(source);
        const Usage streaming = FailedLoad(streamed);
        EXPECT_LT(streaming.largest, 1024u * 1024) << c.what;
        EXPECT_LT(streaming.total, 2u * 1024 * 1024) << c.what;
    }
}
