// A document read piece by piece, as it comes from a file, is the document
// read whole from memory: the same records, the same bytes after them, the
// same reason and offset when it cannot be read.
#include "tests/support/UnattendedDocument.h"
#include "tests/support/FixtureFiles.h"
#include "tests/support/Records.h"
#include "tests/platform/PieceSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace {

using test_support::PieceSource;
using test_support::TestDoc;

// cause and offset carry meaning only when image is empty; after a good load they keep their
// defaults.
struct Outcome {
    std::optional<std::string> image; // the saved document, when it loaded
    CArchiveException::Cause cause{};
    std::size_t offset = 0;
};

// Every load gets a fresh document. If read throws, image stays empty; an exception of another
// type is not caught and fails the test.
template <class Read>
Outcome LoadWith(Read read) {
    TestDoc t;
    Outcome outcome;
    try {
        read(t.doc);
        outcome.image = t.doc.FileImage();
    } catch (const CArchiveException& e) {
        outcome.cause = e.cause();
        outcome.offset = e.offset();
    }
    return outcome;
}

} // namespace

TEST(StreamedLoad, EveryFixtureReadsAlikeWhateverThePieces) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(VEMORA_TEST_DATA)) {
        if (entry.path().extension() != ".vmr") continue;
        ++files;
        const std::string bytes = test_support::ReadFile(entry.path().string());
        const Outcome whole = LoadWith([&](CVemoraDoc& doc) { doc.ReadFileImage(bytes); });
        // Pieces of 1 and 3 bytes cut through values of several bytes, so a read must be able to
        // join what arrives in parts.
        for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{4096}}) {
            const Outcome streamed = LoadWith([&](CVemoraDoc& doc) {
                PieceSource source(bytes, piece);
                CArchive ar(source);
                doc.Serialize(ar);
            });
            const std::string what = entry.path().filename().string() + " in pieces of " + std::to_string(piece);
            EXPECT_EQ(streamed.image, whole.image) << what;
            if (!whole.image) {
                EXPECT_EQ(streamed.cause, whole.cause) << what;
                EXPECT_EQ(streamed.offset, whole.offset) << what;
            }
        }
    }
    // Without this, a wrong folder with no matching files would let the test pass without
    // comparing anything.
    EXPECT_GT(files, 10) << "the fixtures were not found";
}

TEST(StreamedLoad, AStringLongerThanTheWindowIsReadWhole) {
    TestDoc t;
    // The text is 700 * 1024 + 3 = 716803 bytes, so it spans at least eight pieces of 100000. The
    // different ending shows whether the tail arrived.
    const CText& memo =
        test_support::AddText(t.doc.records.dayMemoList, 2000, 0, 0, CString(std::string(700 * 1024, 'x') + "end"));
    const std::string image = t.doc.FileImage();

    TestDoc loaded;
    PieceSource source(image, 100000);
    CArchive ar(source);
    loaded.doc.Serialize(ar);
    ASSERT_EQ(loaded.doc.records.dayMemoList.GetCount(), 1);
    EXPECT_EQ(loaded.doc.records.dayMemoList.GetHead().text, memo.text);
    EXPECT_EQ(loaded.doc.FileImage(), image);
}
