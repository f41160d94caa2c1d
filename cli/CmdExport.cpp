// vemora-cli export [--format ics|vcf|csv] FILE OUT: writes an export of a
// ".vmr" file to OUT: the text export by default, or the schedule as
// iCalendar, the address book as vCard or the fuel log as CSV.
#include "cli/CliSession.h"
#include "cli/Command.h"
#include "export/ExportCommand.h"
#include "model/TextExport.h"
#include "platform/FileIO.h"

#include <CLI/CLI.hpp>

namespace cli {
namespace {

struct Export final : DeclaredCommand {
    std::optional<std::string> format;
    std::string file, out;
    void Declare(CLI::App& app) override {
        // Without its value it is told what the values are, as for a wrong one.
        app.add_option("--format", format, "ics: the schedule, vcf: the address book, csv: the fuel log")
            ->expected(0, 1);
        app.add_option("FILE", file, "the document to export")->required();
        app.add_option("OUT", out, "the file to write (the text export without --format)")->required();
    }
    int Run() override;
};
const Command kExport{"export", "export [--format ics|vcf|csv] FILE OUT", nullptr, Declared<Export>};
const CommandRegistration registration(kExport);

// Written as it is made, so the export never holds a second copy of the
// document.
void WriteExport(const CVemoraDoc& doc, std::optional<ExportFormat> format, const std::string& path) {
    if (format)
        ExportToFile(doc.records, *format, path);
    else
        WriteFileAtomically(path, [&doc](CByteSink& out) { WriteTextExport(doc.records, out); });
}

int Export::Run() {
    std::optional<ExportFormat> exportFormat;
    if (format) {
        exportFormat = ExportFormatByExtension(*format);
        if (!exportFormat) {
            Error("--format must be ics, vcf or csv" + (format->empty() ? std::string() : ": " + *format));
            return UsageError(kExport);
        }
    }
    Session session;
    if (!session.Load(file)) return kFileError;
    try {
        WriteExport(session.doc(), exportFormat, out);
    } catch (const CFileException& e) {
        Error(e.what());
        return kFileError;
    }
    return kOk;
}

} // namespace
} // namespace cli
