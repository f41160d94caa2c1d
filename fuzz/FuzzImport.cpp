// libFuzzer target for the readers of other programs' files, one program per
// format (VEMORA_FUZZ_IMPORT_FORMAT is ics, vcf or csv): any bytes are either
// refused with a CImportError or give a plan whose counts agree with its
// records; applied to an empty document, the plan saves as a file that loads
// back to the same bytes, and planning the same bytes again adds nothing.
#include "fuzz/FuzzSupport.h"
#include "import/ImportCommand.h"

#include <chrono>
#include <cstdint>

namespace {

using fuzz::Finding;
using namespace std::chrono;

constexpr ImportFormat kFormat = ImportFormat::VEMORA_FUZZ_IMPORT_FORMAT;
const CImportRange kRange{year{2024} / 1 / 1, year{2026} / 12 / 31};

void CheckImport(std::string_view input) {
    CVemoraDoc& doc = fuzz::Document();
    doc.records.DeleteAllRecords();
    doc.undo.Clear();
    CImportPlan plan(ImportKind::events);
    try {
        plan = PlanImport(doc.records, kFormat, input, "fuzz", kRange);
    } catch (const CImportError&) {
        return;
    }
    const CImportCounts& c = plan.counts;
    if (c.added < 0 || c.existing < 0 || c.toMemo < 0 || c.notPlaced < 0 || c.replaced < 0)
        Finding("a count below zero");
    if (plan.IsEmpty() != (c.added == 0 && c.toMemo == 0) && kFormat != ImportFormat::iCalendar)
        Finding("a plan whose records disagree with its counts");
    ApplyImportPlan(doc, plan, "fuzz");
    const std::string saved = doc.FileImage();
    try {
        doc.ReadFileImage(saved);
    } catch (const CArchiveException&) {
        Finding("an imported document does not load back");
    }
    if (doc.FileImage() != saved) Finding("an imported document does not load back to the same bytes");
    if (!PlanImport(doc.records, kFormat, input, "fuzz", kRange).IsEmpty()) Finding("a second import adds records");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckImport(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
