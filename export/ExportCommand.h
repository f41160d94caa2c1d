// The exports for other programs as commands of the window and the command
// line: the three formats, their file questions, and running one of them.
#pragma once

#include "model/VemoraDoc.h"
#include "platform/ByteSink.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

enum class ExportFormat {
    iCalendar, // the schedule, ".ics"
    vCard,     // the address book, ".vcf"
    csv,       // the fuel log, ".csv"
};

// The format whose files carry the extension ("ics", "vcf" or "csv").
std::optional<ExportFormat> ExportFormatByExtension(std::string_view extension);

// Writes the format's file to out as it is made. stamp: the moment of the
// export, which the iCalendar file records (DTSTAMP).
void WriteExport(const CDocumentRecords& records, ExportFormat format, std::chrono::sys_seconds stamp, CByteSink& out);

// The same file as one string.
std::string FormatExport(const CDocumentRecords& records, ExportFormat format, std::chrono::sys_seconds stamp);

// Writes the format's file at path through an atomic replace, streamed:
// neither the file nor a second copy of the records is held whole. Throws
// CFileException.
void ExportToFile(const CDocumentRecords& records, ExportFormat format, const std::string& path);

// The command: the security lock when it is on, the save question with the
// format's filter and extension, then an atomic write of the file. Refusals
// and failures are told through doc.prompt(); the document is not changed.
void RunExport(CVemoraDoc& doc, ExportFormat format);
