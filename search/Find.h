// Find: one query over every text of the records. A text is found when every
// word of the query occurs in it (folded, see Fold.h).
// The results come mode by mode (schedule, mail, timetable, fuel): the
// schedule in date order, the day's title before its memo; the other modes in
// page order, then by row or hour slot. Only what a page shows is searched:
// the first record of each key, the hour lines the page has room for.
#pragma once

#include "model/DocumentRecords.h"
#include "model/Mode.h"
#include "model/ViewState.h"
#include "platform/CString.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace search {

// The text of a record a result was found in.
enum class Field {
    dayTitle,
    dayMemo,
    name,
    email,
    phone,
    other,
    mailMemo,
    station,
    direction,
    hourLine,
    note,
    timetableMemo,
    carName,
    comment,
    fuelMemo,
};

// The field's name in the command line's output ("title", "email", ...).
const char* FieldKey(Field field);
// The field as the find window names it ("ﾀｲﾄﾙ", "ﾒｰﾙ", ...), UTF-8.
const char* FieldLabel(Field field);
// Whether the field is a memo, shown in the memo pane.
bool IsMemo(Field field);

// Where a result is on the pages: the mode and, by mode, the day, the page
// and the row, the page and the hour slot, or the page.
struct Place {
    Mode mode = Mode::schedule;
    int year = 0, month = 0, day = 0; // schedule
    int page = 0;                     // mail, timetable, fuel
    std::optional<int> row;           // mail
    std::optional<int> slot;          // timetable: the hour line and its memo

    static Place Day(int year, int month, int day) { return {Mode::schedule, year, month, day, 0, {}, {}}; }
    static Place MailRow(int page, int row) { return {Mode::mail, 0, 0, 0, page, row, {}}; }
    static Place Timetable(int page, std::optional<int> slot) { return {Mode::timetable, 0, 0, 0, page, {}, slot}; }
    static Place FuelPage(int page) { return {Mode::fuel, 0, 0, 0, page, {}, {}}; }

    // The view made to show the place: its mode's day, page, row or slot
    // taken, everything else kept.
    CViewState ShownIn(const CViewState& view) const;
    // The place in words: "2024年5月3日", "3ﾍﾟｰｼﾞ 2行目", "1ﾍﾟｰｼﾞ 8時" (UTF-8).
    std::string Describe() const;
    friend bool operator==(const Place&, const Place&) = default;
};

struct Match {
    Place place;
    Field field = Field::dayTitle;
    CString text;       // the whole text found
    std::size_t at = 0; // the bytes of the query's first word where it first occurs
    std::size_t length = 0;
    std::string context; // that occurrence on its line, with a few characters around it (UTF-8)
};

struct Results {
    std::vector<Match> matches; // at most the limit asked for
    std::size_t total = 0;      // every result, however many were kept
};

// The finder of one document's records. It keeps which records no page shows
// (all but the first of a key, a rare thing) until the list they are in
// changes, so that a query costs one look at each text.
class CFinder {
public:
    explicit CFinder(CDocumentRecords& records) : m_records(records) {}

    // The records found by the words (FoldQuery): the first limit of them, in
    // order. No words find nothing.
    Results Find(const std::vector<std::u32string>& words, std::size_t limit = static_cast<std::size_t>(-1));

private:
    // The records of one list that are not the first of their key.
    struct Hidden {
        uint64_t stamp = 0;
        int count = -1;
        std::vector<const void*> records; // sorted
        bool Holds(const void* record) const;
    };
    template <class List, class KeyOf>
    const Hidden& HiddenOf(const List& list, Hidden& hidden, KeyOf keyOf);

    CDocumentRecords& m_records;
    Hidden m_titles, m_dayMemos, m_mails, m_mailMemos, m_timetables, m_timetableMemos, m_fuelMemos;
};

} // namespace search
