// The schedule for calendar programs: an iCalendar file (UTF-8, CR LF, lines
// folded at 75 octets) with one all-day event for each titled day and for
// each day that has only a memo.
#pragma once

#include "export/OrderedBatches.h"
#include "model/VemoraDoc.h"
#include "platform/ByteSink.h"

#include <chrono>
#include <string>

// The iCalendar file of the day titles and day memos. An event carries the
// day's title as its summary and the day's memo as its description; a day
// with only a memo takes the memo's first line as summary. stamp is the
// moment of the export (DTSTAMP). Blank texts, and records whose keys are no
// date of the years 1 to 3000 (the dates libical can write), make no event.
// The events are made in batches of consecutive days on the worker threads
// of threads, each batch written to out (on the calling thread) in the order
// of the dates as soon as it and those before it are made. Only a few
// batches per worker and a pointer and a day per dated record are held, so
// the export holds little beside the records. The bytes are the same for any number of
// workers. When out throws, the workers stop and the exception comes out of
// this call; out is given nothing more.
void WriteICalendar(const CDocumentRecords& records, std::chrono::sys_seconds stamp, CByteSink& out,
                    BatchThreads threads = {DefaultBatchWorkers()});
// The same file as one string.
std::string FormatICalendar(const CDocumentRecords& records, std::chrono::sys_seconds stamp);

// The UID of an event, made from its date alone so that the same day gives
// the same UID at every export and a calendar updates the event instead of
// adding a second one. index counts the events of one day from 0; a day has
// more than one only in a file that holds two titles or memos for it. The
// year has four digits (1 to 9999).
std::string DayEventUid(std::chrono::year_month_day date, int index);
