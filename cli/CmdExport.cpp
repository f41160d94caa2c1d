// vemora-cli export [--format ics|vcf|csv] FILE OUT: writes an export of a
// ".vmr" file to OUT: the text export by default, or the schedule as
// iCalendar, the address book as vCard or the fuel log as CSV.
#include "cli/CliSession.h"
#include "cli/Command.h"
#include "export/ExportCommand.h"
#include "model/TextExport.h"
#include "platform/FileIO.h"

#include <algorithm>

namespace cli {
namespace {

int Run(const Args& args);
const Command kExport{"export", "export [--format ics|vcf|csv] FILE OUT", Run};
const CommandRegistration registration(kExport);

// The format named by --format, taken out of args; nothing for the text
// export. False when the option names no format.
bool TakeFormatOption(Args& args, std::optional<ExportFormat>& format) {
    const auto it = std::find(args.begin(), args.end(), "--format");
    if (it == args.end()) return true;
    const std::string value = it + 1 == args.end() ? std::string() : *(it + 1);
    format = ExportFormatByExtension(value);
    if (!format) {
        Error("--format must be ics, vcf or csv" + (value.empty() ? std::string() : ": " + value));
        return false;
    }
    args.erase(it, it + 2);
    return true;
}

// Written as it is made, so the export never holds a second copy of the
// document.
void Export(const CVemoraDoc& doc, std::optional<ExportFormat> format, const std::string& path) {
    if (format)
        ExportToFile(doc.records, *format, path);
    else
        WriteFileAtomically(path, [&doc](CByteSink& out) { WriteTextExport(doc.records, out); });
}

int Run(const Args& given) {
    Args args = given;
    std::optional<ExportFormat> format;
    if (!TakeFormatOption(args, format)) return UsageError(kExport);
    if (args.size() != 2) return UsageError(kExport);
    Session session;
    if (!session.Load(args[0])) return kFileError;
    try {
        Export(session.doc(), format, args[1]);
    } catch (const CFileException& e) {
        Error(e.what());
        return kFileError;
    }
    return kOk;
}

} // namespace
} // namespace cli
