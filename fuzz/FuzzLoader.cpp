// libFuzzer target for the document loader: any bytes, read as a current
// ".vmr" and as a version-1.0 stream, must either load or be rejected with a
// CArchiveException, never crash, read out of bounds or allocate beyond the
// input. A rejected stream leaves the document as it was; a stream that loads
// is saved again with whatever followed it in the input, saving what that
// save loads gives the same bytes, and the JSON dump does not fail. Read in
// pieces, as from a file, the same bytes give the same document or the same
// reason at the same offset.
#include "cli/DocumentJson.h"
#include "fuzz/FuzzSupport.h"
#include "tests/platform/PieceSource.h"

#include <cstdint>

namespace {

using fuzz::Finding;

// The bytes after the document in input, which loaded.
std::string_view TailOf(std::string_view input) {
    CArchive ar(input);
    (void)ReadDocumentStream(ar, true);
    return ar.TakeRest();
}

void CheckCurrentFormat(std::string_view input) {
    CVemoraDoc& doc = fuzz::Document();
    static std::string current = doc.FileImage(); // the image of what the document holds
    try {
        doc.ReadFileImage(input);
    } catch (const CArchiveException&) {
        if (doc.FileImage() != current) Finding("a rejected file changed the document");
        return;
    }
    current = doc.FileImage();
    if (!current.ends_with(TailOf(input))) Finding("the bytes after the document were not kept");
    doc.ReadFileImage(current);
    if (doc.FileImage() != current) Finding("a saved document does not load back to the same bytes");
    (void)cli::DocumentToJson(doc.records).dump();
}

// What a read of input gives: the saved document, or why and where it failed.
template <class Read>
std::string Outcome(Read read) {
    CVemoraDoc& doc = fuzz::Document();
    try {
        read(doc);
        return doc.FileImage();
    } catch (const CArchiveException& e) {
        return "failed: " + std::string(e.what());
    }
}

void CheckPiecewiseRead(std::string_view input) {
    const std::string whole = Outcome([&](CVemoraDoc& doc) { doc.ReadFileImage(input); });
    const std::string inPieces = Outcome([&](CVemoraDoc& doc) {
        test_support::PieceSource source(input, 1 + input.size() % 7);
        CArchive ar(source);
        doc.Serialize(ar);
    });
    if (inPieces != whole) Finding("a file read in pieces differs from the same bytes read whole");
}

void CheckOldFormat(std::string_view input) {
    CArchive ar(input);
    try {
        (void)ReadDocumentStream(ar, false);
    } catch (const CArchiveException&) {}
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    CheckCurrentFormat(input);
    CheckPiecewiseRead(input);
    CheckOldFormat(input);
    return 0;
}
