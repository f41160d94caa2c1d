/*
 * Spreads imported occurrences over the titles and memos of their days and counts what became of
 * each. DayAt loads a day from the records once; from then on Add works on that copy, so
 * occurrences of one import see each other. A text goes to the title if that is empty, otherwise
 * to the memo, and a description goes to the memo. Finish, called after the last Add, writes the
 * changed days into the plan.
 */
#include "import/DayPlanner.h"

#include "import/ImportText.h"

using namespace std::chrono;

namespace {

struct DayKeys {
    int year, month, day;
};

DayKeys KeysOf(year_month_day date) {
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day()))};
}

CText TextAt(year_month_day date, const CString& text) {
    const DayKeys keys = KeysOf(date);
    CText t;
    t.key1 = keys.year;
    t.key2 = keys.month;
    t.key3 = keys.day;
    t.text = text;
    return t;
}

bool IsBlankText(const CString& text) {
    for (const char c : text.bytes())
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
    return true;
}

} // namespace

CDayPlanner::Day& CDayPlanner::DayAt(year_month_day date) {
    // Loaded only when the date is new here; loading again would throw away what earlier
    // occurrences put on the day.
    const auto [it, added] = m_days.try_emplace(sys_days{date});
    if (added) {
        const DayKeys keys = KeysOf(date);
        if (const auto pos = m_records.dayTitleList.FindFirst(keys.year, keys.month, keys.day))
            it->second.title = m_records.dayTitleList.GetAt(*pos).text;
        if (const auto pos = m_records.dayMemoList.FindFirst(keys.year, keys.month, keys.day))
            it->second.memo = m_records.dayMemoList.GetAt(*pos).text;
        for (const std::string_view line : LinesOf(it->second.memo.bytes())) it->second.lines.emplace(line);
    }
    return it->second;
}

// Each line is looked up by itself, so the lines of text may stand anywhere in the memo and in any
// order.
bool CDayPlanner::Day::HasLines(const CString& text) const {
    for (const std::string_view line : LinesOf(text.bytes()))
        if (!lines.contains(std::string(line))) return false;
    return true;
}

bool CDayPlanner::AddToMemo(Day& day, const CString& text) {
    // Tested before anything is changed, so a refused text leaves the day as it was.
    if (static_cast<std::size_t>(day.memo.GetLength() + text.GetLength()) > kMaxMemoBytes) return false;
    day.memo = WithLine(day.memo, text);
    day.memoChanged = true;
    for (const std::string_view line : LinesOf(text.bytes())) day.lines.emplace(line);
    return true;
}

void CDayPlanner::Add(const Occurrence& occurrence) {
    CReplacedCount replaced;
    const CString text = SingleLine(DocumentText(occurrence.title, replaced));
    const CString description = DocumentText(occurrence.description, replaced);
    const bool hasText = !IsBlankText(text);
    const bool hasDescription = !IsBlankText(description);
    if (!hasText && !hasDescription) return;

    Day& day = DayAt(occurrence.date);
    const bool describedAlready = !hasDescription || day.HasLines(description);
    const CString title = CutToBytes(text, kTitleBytes);
    // Without a text for the title only the description can be placed, so the occurrence counts as
    // existing when the memo already holds it.
    if (occurrence.memoOnly || !hasText) {
        if (describedAlready) {
            ++m_plan.counts.existing;
            return;
        }
        ++m_plan.counts.added;
    } else if (day.title.IsEmpty()) {
        day.title = title;
        day.titleNew = true;
        // A summary too long for the title is kept whole in the memo.
        if (title.GetLength() < text.GetLength() && !day.HasLines(text)) AddToMemo(day, text);
        ++m_plan.counts.added;
    } else if (day.title == title) {
        // The event is known, but a description the memo lacks is still added below.
        ++m_plan.counts.existing;
        if (describedAlready) return;
    } else if (day.HasLines(text)) {
        // This finds texts that an earlier import moved to the memo: with title A, a first B goes
        // to the memo and a second B is counted as existing.
        ++m_plan.counts.existing;
        if (describedAlready) return;
    } else if (AddToMemo(day, text)) {
        ++m_plan.counts.toMemo;
    } else {
        // When the text finds no room its description is not tried either, as it would stand in
        // the memo without its event.
        ++m_plan.counts.notPlaced;
        return;
    }
    if (!describedAlready && !AddToMemo(day, description)) ++m_plan.counts.notPlaced;
    m_plan.counts.replaced += replaced.count;
}

void CDayPlanner::Finish() {
    for (const auto& [date, day] : m_days) {
        // The plan gets the whole memo, old lines and new, not just the addition. The map is keyed
        // by day, so both lists come out in date order.
        if (day.titleNew) m_plan.dayTitles.push_back(TextAt(year_month_day{date}, day.title));
        if (day.memoChanged) m_plan.dayMemos.push_back(TextAt(year_month_day{date}, day.memo));
    }
    m_days.clear();
}
