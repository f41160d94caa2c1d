// libFuzzer target for the document loader: any bytes, read as a current
// ".vmr" and as a version-1.0 stream, must either load or be rejected with a
// CArchiveException, never crash, read out of bounds or allocate beyond the
// input. A rejected stream leaves the document as it was; a stream that loads
// is saved again, saving what that save loads gives the same bytes, and the
// JSON dump does not fail.
#include "cli/DocumentJson.h"
#include "model/SettingsStore.h"
#include "model/VemoraDoc.h"
#include "platform/Profile.h"
#include "platform/ScriptedPrompt.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

CVemoraDoc& Document() {
    static CMemoryProfileStore profile = [] {
        CMemoryProfileStore p;
        p.WriteProfileInt(profile_names::kSettings, profile_names::kJoutai, 0);
        return p;
    }();
    static CScriptedPrompt prompt;
    static CVemoraDoc doc(profile, prompt);
    return doc;
}

std::string Save(CVemoraDoc& doc) {
    std::string bytes;
    CArchive ar(bytes);
    doc.Serialize(ar);
    return bytes;
}

void Load(CVemoraDoc& doc, std::string_view bytes) {
    CArchive ar(bytes);
    doc.Serialize(ar);
}

[[noreturn]] void Finding(const char* what) {
    std::fputs(what, stderr);
    std::fputc('\n', stderr);
    std::abort();
}

void CheckCurrentFormat(std::string_view input) {
    CVemoraDoc& doc = Document();
    static std::string current = Save(doc); // the image of what the document holds
    try {
        Load(doc, input);
    } catch (const CArchiveException&) {
        if (Save(doc) != current) Finding("a rejected file changed the document");
        return;
    }
    current = Save(doc);
    Load(doc, current);
    if (Save(doc) != current) Finding("a saved document does not load back to the same bytes");
    (void)cli::DocumentToJson(doc).dump();
}

void CheckOldFormat(std::string_view input) {
    CArchive ar(input);
    try {
        (void)ReadDocumentStream(ar, false);
    } catch (const CArchiveException&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    CheckCurrentFormat(input);
    CheckOldFormat(input);
    return 0;
}
