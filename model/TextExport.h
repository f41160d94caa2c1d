// The text export: the whole document as a plain Shift-JIS text file that can
// be read or printed outside the organiser. Nothing reads such a file back.
#pragma once

#include "model/VemoraDoc.h"
#include "platform/ByteSink.h"

#include <string>

// The export written to out as it is made: every record of the eight lists,
// in their fixed order. Lines end with CR LF, except each refuelling line,
// which ends with LF.
void WriteTextExport(const CDocumentRecords& records, CByteSink& out);
// The same bytes as one string.
std::string FormatTextExport(const CDocumentRecords& records);

// The command: the security lock when it is on, the file question, then an
// atomic write. Refusals and failures are told through doc.prompt().
void RunTextExport(CVemoraDoc& doc);
