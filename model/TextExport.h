// The text export: the whole document as a plain Shift-JIS text file that can
// be read or printed outside the organiser. Nothing reads such a file back.
#pragma once

#include "model/VemoraDoc.h"

#include <string>

// The bytes of the export: every record of the eight lists, in their fixed
// order. Lines end with CR LF, except each refuelling line, which ends with LF.
std::string FormatTextExport(const CDocumentRecords& records);

// The command: the security lock when it is on, the file question, then an
// atomic write. Refusals and failures are told through doc.prompt().
void RunTextExport(CVemoraDoc& doc);
