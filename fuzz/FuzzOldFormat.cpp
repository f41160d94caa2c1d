// libFuzzer target for the reader of version-1.0 ".vmo" files: any bytes are
// either refused with a CDocumentFormatError or give contents without fuel
// records; imported into the document, they save as a current file that
// loads back with the same six lists and nothing after the document.
#include "fuzz/FuzzSupport.h"
#include "model/OldFormatImport.h"

#include <cstdint>

namespace {

using fuzz::Finding;

void CheckImport(std::string_view input) {
    CDocumentRecords contents;
    try {
        contents = ReadOldFormatBytes(input, "fuzz.vmo");
    } catch (const CDocumentFormatError&) {
        return;
    }
    if (!contents.nenpiList.IsEmpty() || !contents.nenpiMemoList.IsEmpty() || !contents.trailer.empty())
        Finding("an old file gave fuel records or bytes after the document");
    CVemoraDoc& doc = fuzz::Document();
    doc.TakeContents(std::move(contents));
    const std::string saved = doc.FileImage();
    try {
        doc.ReadFileImage(saved);
    } catch (const CArchiveException&) {
        Finding("an imported old file does not save as a current one");
    }
    if (doc.FileImage() != saved) Finding("an imported old file does not load back to the same bytes");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckImport(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
