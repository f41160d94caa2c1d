// The fuel log from spreadsheets: the CSV our fuel export writes, read back
// as refuellings of the cars named in it.
#pragma once

#include "import/ImportPlan.h"

#include <string>
#include <string_view>

// The plan of the rows in bytes (path names it in messages): UTF-8 with or
// without a byte order mark (a file that is no UTF-8 is read as code page
// 932, as spreadsheets save it on Japanese systems), a header row with the
// export's columns, fields quoted as RFC 4180 has them. Each refuelling goes
// onto the car of its name (a new car on the first page without one when
// there is none), the new ones in date order; a car whose stored slots are
// full, or a new car without a free page, counts the rest as not placed.
// Throws CImportError for a file without the header and a row that cannot
// be read.
CImportPlan PlanCsvImport(CDocumentRecords& records, std::string_view bytes, const std::string& path);
