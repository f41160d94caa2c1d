// The fuel log for spreadsheets: a CSV file (RFC 4180: CR LF, a header row,
// fields quoted where needed) in UTF-8 with a byte order mark, by which
// spreadsheet programs tell UTF-8 from the system's code page.
#pragma once

#include "model/VemoraDoc.h"
#include "platform/ByteSink.h"

#include <string>

// One row per refuelling of every car, in list order and slot order; empty
// (deleted) entries make no row. Columns: car name, fuel type, date-time as
// "2024-03-15T08:30:00" (empty when invalid), yen per litre, litres with one
// decimal, km, km per litre with one decimal (empty without litres). Each
// row goes to out as soon as it is made.
void WriteFuelCsv(const CDocumentRecords& records, CByteSink& out);
// The same file as one string.
std::string FormatFuelCsv(const CDocumentRecords& records);

// A field as RFC 4180 wants it: quoted, with quotes doubled, when it holds a
// comma, a quote or a line break. A text that a spreadsheet would take for a
// formula (it begins with =, +, -, @ or a tab) gets a leading apostrophe.
std::string CsvTextField(const std::string& text);
