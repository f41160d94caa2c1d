// CDayPlanner: what the occurrences of imported events make of the days of
// the schedule, one occurrence at a time, against the document's titles and
// memos and those the import has planned already.
#pragma once

#include "import/ImportPlan.h"

#include <chrono>
#include <map>
#include <string>
#include <unordered_set>

class CDayPlanner {
public:
    // The most bytes a day title holds.
    static constexpr int kTitleBytes = 24;
    // The most an import lets a day memo grow to; what does not fit is
    // counted as not placed.
    static constexpr std::size_t kMaxMemoBytes = 64 * 1024;

    struct Occurrence {
        std::chrono::year_month_day date;
        std::string title;       // UTF-8: the summary, "10:00 歯医者" for a timed event
        std::string description; // UTF-8, joins the day's memo
        bool memoOnly = false;   // the event stands for a day that has a memo and no title
    };

    CDayPlanner(CDocumentRecords& records, CImportPlan& plan) : m_records(records), m_plan(plan) {}

    // A day without a title takes the occurrence as its title (cut to the
    // title's width, the whole text then kept in the memo); a day whose title
    // is the same counts it as existing; a day with another title keeps it as
    // a line of its memo, unless the memo has that line already.
    void Add(const Occurrence& occurrence);
    // Hands the days' new titles and memos to the plan, in date order.
    void Finish();

private:
    struct Day {
        CString title;
        bool titleNew = false;
        CString memo;
        bool memoChanged = false;
        std::unordered_set<std::string> lines; // of the memo, to find a line in it at once
        bool HasLines(const CString& text) const;
    };
    Day& DayAt(std::chrono::year_month_day date);
    // False, the memo unchanged, when text would take it past kMaxMemoBytes.
    bool AddToMemo(Day& day, const CString& text);

    CDocumentRecords& m_records;
    CImportPlan& m_plan;
    std::map<std::chrono::sys_days, Day> m_days;
};
