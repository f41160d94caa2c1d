// The address book from phones and contact programs: the cards of a vCard
// file (2.1, 3.0 and 4.0) as entries of the mail/phone pages.
#pragma once

#include "import/ImportPlan.h"

#include <string>
#include <string_view>

// The plan of the cards in bytes (path names it in messages): the name (FN,
// or N), the e-mail address, the phone (a cell number first) and the
// phonetic name (X-PHONETIC-LAST-NAME and -FIRST-NAME, SORT-STRING, or an N
// with a PHONETIC parameter) in the entry's "other" text, the NOTE in the
// row's memo. A text too wide for its field is cut there and kept whole in the
// memo. Each new entry takes the first free row of pages 1 to 49; cards
// without a free row are counted as not placed. A card of our own export (its
// UID names its row) goes back to its row when that is free, and the first
// line of its NOTE, where the export put the "other" text, is the other text
// again. Values may be quoted-printable and in UTF-8, Shift_JIS or
// ISO-8859-1. Throws CImportError for a file that is no vCard, a line that
// cannot be read and a character set it does not know.
CImportPlan PlanVCardImport(CDocumentRecords& records, std::string_view bytes, const std::string& path);
