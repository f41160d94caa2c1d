/*
 * Runs an import from the user's choice of a format to the changed document. RunImport asks for
 * the lock and the file, has PlanImportFile read it and PlanImport pass the bytes to the format's
 * planner, and applies the plan once the user has agreed to its summary. What differs between the
 * formats in wording and file pattern comes from one table.
 */
#include "import/ImportCommand.h"

#include "import/CsvImport.h"
#include "import/VCardImport.h"
#include "platform/FileIO.h"

#include <array>
#include <chrono>
#include <new>

namespace {

struct FormatInfo {
    ImportFormat format;
    std::string_view extension;
    const char* title;  // of the open dialog and of the undo step
    const char* filter; // "name|pattern|...||"
    const char* initialName;
    const char* lockRefusal; // when the lock dialog is cancelled
};

// A new format needs a row here and a case in PlanImport; without them InfoOf falls back to the
// first row and PlanImport returns an empty plan.
constexpr std::array kFormats{
    FormatInfo{ImportFormat::iCalendar, "ics", "iCalendar形式の読み込み",
               "iCalendarﾌｧｲﾙ(*.ics)|*.ics|全ﾌｧｲﾙ(*.*)|*.*||", "*.ics",
               "ｾｷｭﾘﾃｨ機能によりiCalendar形式の読み込みは中止されました！"},
    FormatInfo{ImportFormat::vCard, "vcf", "vCard形式の読み込み", "vCardﾌｧｲﾙ(*.vcf)|*.vcf|全ﾌｧｲﾙ(*.*)|*.*||", "*.vcf",
               "ｾｷｭﾘﾃｨ機能によりvCard形式の読み込みは中止されました！"},
    FormatInfo{ImportFormat::csv, "csv", "燃費表CSVの読み込み", "CSVﾌｧｲﾙ(*.csv)|*.csv|全ﾌｧｲﾙ(*.*)|*.*||", "*.csv",
               "ｾｷｭﾘﾃｨ機能により燃費表CSVの読み込みは中止されました！"},
};

const FormatInfo& InfoOf(ImportFormat format) {
    for (const FormatInfo& info : kFormats)
        if (info.format == format) return info;
    return kFormats.front(); // every enumerator is in the table
}

} // namespace

std::optional<ImportFormat> ImportFormatByExtension(std::string_view extension) {
    // The match is exact: lower case and without the dot, so "ICS" or ".ics" finds nothing.
    for (const FormatInfo& info : kFormats)
        if (info.extension == extension) return info.format;
    return std::nullopt;
}

std::chrono::year_month_day TodayInJapan() {
    // The system clock counts in UTC, so the nine hours are added before cutting to the day: 16:00
    // UTC on 1 May is already 2 May in Japan.
    const auto now = std::chrono::system_clock::now() + std::chrono::hours{9}; // Japan keeps no summer time
    return std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(now)};
}

std::string ImportLabel(ImportFormat format) { return InfoOf(format).title; }

CImportPlan PlanImport(CDocumentRecords& records, ImportFormat format, std::string_view bytes, const std::string& path,
                       const CImportRange& range) {
    switch (format) {
    case ImportFormat::iCalendar: return PlanICalendarImport(records, bytes, path, range);
    case ImportFormat::vCard: return PlanVCardImport(records, bytes, path);
    case ImportFormat::csv: return PlanCsvImport(records, bytes, path);
    }
    return CImportPlan(ImportKind::events);
}

CImportPlan PlanImportFile(CDocumentRecords& records, ImportFormat format, const std::string& path,
                           const CImportRange& range) {
    const std::string bytes = ReadWholeFile(path);
    try {
        return PlanImport(records, format, bytes, path, range);
    } catch (const std::bad_alloc&) {
        // std::bad_alloc is not a std::runtime_error, so the handler in RunImport would not catch
        // it as it is.
        throw OutOfMemoryReading(path);
    }
}

bool RunImport(CVemoraDoc& doc, ImportFormat format) {
    const FormatInfo& info = InfoOf(format);
    CPrompt& prompt = doc.prompt();
    if (doc.settings.securityOn == 1) {
        // Lock gets a copy of the name, so the stored setting stays as it is whatever is typed.
        CString typedName = doc.settings.userName;
        if (!prompt.Lock(typedName, doc.settings.password)) {
            prompt.MessageBox(info.lockRefusal, CPrompt::ok);
            return false;
        }
    }
    const auto path = prompt.OpenFileName({info.title, info.filter, info.initialName});
    if (!path) return false;
    try {
        const CImportPlan plan = PlanImportFile(doc.records, format, *path, DefaultImportRange(TodayInJapan()));
        // The summary is shown here too, since its counts can tell why nothing is left, for
        // example that the entries exist already.
        if (plan.IsEmpty()) {
            prompt.MessageBox(ImportSummary(plan) + "\n読み込むものはありません。", CPrompt::ok);
            return false;
        }
        // Up to this question there is only a plan; any answer but OK leaves without applying it.
        if (prompt.MessageBox(ImportSummary(plan) + "\nこの内容で読み込みますか？", CPrompt::okCancel) !=
            CPrompt::answerOk)
            return false;
        ApplyImportPlan(doc, plan, info.title);
        return true;
    } catch (const std::runtime_error& e) {
        prompt.MessageBox(e.what(), CPrompt::ok);
        return false;
    }
}
