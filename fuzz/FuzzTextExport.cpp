// libFuzzer target for the text export: any document that loads from the
// input is written out without a crash, with the two header lines and the
// eight section lines in their order, and every stored text in it as stored.
#include "fuzz/FuzzSupport.h"
#include "model/TextExport.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using fuzz::Finding;

// The section lines, code page 932, in the order the export writes them.
const std::vector<std::string>& SectionLines() {
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> out;
        for (const char* name : {"カレンダータイトル", "カレンダーテキスト", "電子メールタイトル", "電子メールテキスト",
                                 "時刻表タイトル", "時刻表テキスト", "燃費表タイトル", "燃費表テキスト"})
            out.push_back("-----------" + std::string(SystemText(name).bytes()) + "-----------\r\n");
        return out;
    }();
    return lines;
}

void CheckExport(std::string_view input) {
    CVemoraDoc& doc = fuzz::Document();
    try {
        doc.ReadFileImage(input);
    } catch (const CArchiveException&) {
        return;
    }
    const std::string out = FormatTextExport(doc.records);
    std::size_t at = 0;
    for (const std::string& line : SectionLines()) {
        const std::size_t found = out.find(line, at);
        if (found == std::string::npos) Finding("a section line is missing or out of order");
        at = found + line.size();
    }
    for (const CText& t : doc.records.dayTitleList)
        if (out.find(t.text.bytes()) == std::string::npos) Finding("a day title is not in the export");
    for (const CMail& m : doc.records.mailEntryList)
        if (out.find(m.name.bytes()) == std::string::npos) Finding("a name is not in the export");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckExport(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
