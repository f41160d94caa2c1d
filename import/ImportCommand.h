// The imports as commands of the window and the command line: the three
// formats, their file questions, reading a file into a plan and applying it.
#pragma once

#include "import/ICalendarImport.h"
#include "import/ImportPlan.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

enum class ImportFormat {
    iCalendar, // events, ".ics"
    vCard,     // contacts, ".vcf"
    csv,       // refuellings, ".csv"
};

// The format whose files carry the extension ("ics", "vcf" or "csv").
std::optional<ImportFormat> ImportFormatByExtension(std::string_view extension);

// The plan of the format's file whose bytes are given. range: the days on
// which repeating events are taken (iCalendar only). Throws CImportError.
CImportPlan PlanImport(CDocumentRecords& records, ImportFormat format, std::string_view bytes, const std::string& path,
                       const CImportRange& range);
// The same of the file at path, refused before it is read when it is larger
// than the document files may be (64 MB). Throws CFileException when it
// cannot be read, CImportError when it is not such a file.
CImportPlan PlanImportFile(CDocumentRecords& records, ImportFormat format, const std::string& path,
                           const CImportRange& range);

// Today's date in Japan, where the default range of repeating events begins.
std::chrono::year_month_day TodayInJapan();

// The name of the step the import is applied as ("iCalendar形式の読み込み").
std::string ImportLabel(ImportFormat format);

// The command: the security lock when it is on, the open question with the
// format's filter, the plan of the file, its summary with OK and ｷｬﾝｾﾙ, then
// the plan applied as one undo step. Refusals and failures are told through
// doc.prompt() and change nothing. True when the document was changed.
bool RunImport(CVemoraDoc& doc, ImportFormat format);
