/*
 * Runs the three exports, from the user's command down to the bytes. RunExport asks its questions
 * in order, lock first and then file name, and passes the chosen path to ExportToFile, which
 * streams through WriteExport into an atomic file write. FormatExport sends the same WriteExport
 * into a string instead. A table of formats supplies the dialog texts and the lookup by extension.
 */
#include "export/ExportCommand.h"

#include "export/CsvExport.h"
#include "export/ICalendarExport.h"
#include "export/VCardExport.h"
#include "platform/FileIO.h"

#include <array>

namespace {

struct FormatInfo {
    ExportFormat format;
    std::string_view extension;
    const char* title;       // of the save dialog
    const char* filter;      // "name|pattern|...||"
    const char* initialName; // also gives the dialog its default extension
    const char* lockRefusal; // when the lock dialog is cancelled
};

// A new format needs a row here as well as a case in WriteExport; without the row, InfoOf would
// answer with the iCalendar texts.
constexpr std::array kFormats{
    FormatInfo{ExportFormat::iCalendar, "ics", "予定表をiCalendar形式で出力",
               "iCalendarﾌｧｲﾙ(*.ics)|*.ics|全ﾌｧｲﾙ(*.*)|*.*||", "*.ics",
               "ｾｷｭﾘﾃｨ機能によりiCalendar形式での出力は中止されました！"},
    FormatInfo{ExportFormat::vCard, "vcf", "ﾒｰﾙ・携帯をvCard形式で出力", "vCardﾌｧｲﾙ(*.vcf)|*.vcf|全ﾌｧｲﾙ(*.*)|*.*||",
               "*.vcf", "ｾｷｭﾘﾃｨ機能によりvCard形式での出力は中止されました！"},
    FormatInfo{ExportFormat::csv, "csv", "燃費表をCSV形式で出力", "CSVﾌｧｲﾙ(*.csv)|*.csv|全ﾌｧｲﾙ(*.*)|*.*||", "*.csv",
               "ｾｷｭﾘﾃｨ機能によりCSV形式での出力は中止されました！"},
};

// The reference points into the constant table, so it stays valid for as long as the program runs.
const FormatInfo& InfoOf(ExportFormat format) {
    for (const FormatInfo& info : kFormats)
        if (info.format == format) return info;
    return kFormats.front(); // every enumerator is in the table
}

} // namespace

std::optional<ExportFormat> ExportFormatByExtension(std::string_view extension) {
    // The match is exact: "ics" is found, while "ICS" and ".ics" give nothing.
    for (const FormatInfo& info : kFormats)
        if (info.extension == extension) return info.format;
    return std::nullopt;
}

void WriteExport(const CDocumentRecords& records, ExportFormat format, std::chrono::sys_seconds stamp, CByteSink& out) {
    switch (format) {
    // Only this format uses stamp; the other two ignore it.
    case ExportFormat::iCalendar: WriteICalendar(records, stamp, out); return;
    case ExportFormat::vCard: WriteVCard(records, out); return;
    case ExportFormat::csv: WriteFuelCsv(records, out); return;
    }
}

std::string FormatExport(const CDocumentRecords& records, ExportFormat format, std::chrono::sys_seconds stamp) {
    std::string text;
    CStringSink sink(text);
    WriteExport(records, format, stamp, sink);
    return text;
}

void ExportToFile(const CDocumentRecords& records, ExportFormat format, const std::string& path) {
    // Cut to whole seconds and read once before writing, so the whole file carries one moment.
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    WriteFileAtomically(path, [&](CByteSink& out) { WriteExport(records, format, now, out); });
}

void RunExport(CVemoraDoc& doc, ExportFormat format) {
    const FormatInfo& info = InfoOf(format);
    CPrompt& prompt = doc.prompt();
    if (doc.settings.securityOn == 1) {
        // A copy, so that nothing done to the typed name can change the name in the settings.
        CString typedName = doc.settings.userName;
        if (!prompt.Lock(typedName, doc.settings.password)) {
            prompt.MessageBox(info.lockRefusal, CPrompt::ok);
            return;
        }
    }
    const auto path = prompt.SaveFileName({info.title, info.filter, info.initialName});
    // Without a path the command ends silently, unlike a cancelled lock, which shows its refusal.
    if (!path) return;
    try {
        ExportToFile(doc.records, format, *path);
    } catch (const CFileException& e) {
        prompt.MessageBox(e.what(), CPrompt::ok);
    }
}
