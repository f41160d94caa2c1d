// The schedule from calendar programs: every event of an iCalendar file as
// day titles and day memos, read through libical.
#pragma once

#include "import/ImportPlan.h"

#include <chrono>
#include <string>
#include <string_view>

// The days on which the occurrences of repeating events are taken, both
// included. An event that does not repeat is taken on its own days wherever
// they lie.
struct CImportRange {
    std::chrono::year_month_day from;
    std::chrono::year_month_day to;
};

// From a year before today to two years after it.
CImportRange DefaultImportRange(std::chrono::year_month_day today);

// The plan of the events of the iCalendar file whose bytes are given (path
// names it in messages). Times are taken in Japan's local time: UTC and zoned
// times are converted to it, floating times stay as they are written.
// A repeating event (RRULE, RDATE, EXDATE, overridden occurrences) is
// expanded within range, at most kMaxOccurrences times; an event of several
// days is taken on each of them, up to 31. Our own export's UIDs name their
// days; an event of it whose summary is the first line of its description
// stands for a day with a memo and no title. Throws CImportError when the
// bytes are no iCalendar file, a line of it cannot be read or it holds more
// than kMaxImportOccurrences.
CImportPlan PlanICalendarImport(CDocumentRecords& records, std::string_view bytes, const std::string& path,
                                const CImportRange& range);

inline constexpr int kMaxOccurrences = 5000;
// The most occurrences one file may place, each day of an event of several
// days counted; a file with more is refused whole.
inline constexpr long long kMaxImportOccurrences = 500000;
