// CDocumentRecords: everything a document file holds. Its eight ordered lists,
// the rest days and whatever followed the document in its file, with the
// operations that change them by value and the flag that says whether they
// were changed since they were loaded or saved. Each operation hands what it
// changed to the edit sink, when one is set, so that it can be undone
// (model/UndoStack.h).
#pragma once

#include "model/RecordEdit.h"
#include "model/RecordLists.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

class CDocumentRecords {
public:
    CTextList dayTitleList;
    CTextList dayMemoList;
    CMailList mailEntryList;
    CTextList mailMemoList;
    CJikokuList jikokuList;
    CTextList jikokuMemoList;
    CNenpiList nenpiList;
    CTextList nenpiMemoList;
    std::array<int32_t, 7> restDays{1, 0, 0, 0, 0, 0, 1}; // Sunday first; Sunday's is not in the file
    int32_t restDaysSpare = 0;
    int32_t holidayRest = 1;
    std::string trailer; // whatever follows the document in its file, written back after it

    // Whether the records changed since they were last loaded or saved. Every
    // operation below that changes a list sets it; whoever changes a list
    // directly sets it too.
    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true) { m_modified = modified; }

    // Where the operations hand their edits; nullptr for none. Not owned.
    void SetEditSink(CEditSink* sink) { m_sink = sink; }

    // A title, a memo or an entry is stored whole: its keys and its texts.
    void AddDayTitle(const CText& title);
    void SetDayTitle(CTextList::POSITION pos, const CText& title);
    void RemoveDayTitle(CTextList::POSITION pos);
    // The memo of a selection, into one of the four memo lists (dayMemoList,
    // mailMemoList, jikokuMemoList, nenpiMemoList) of these records. The memo is taken by value
    // so that the memo pane, which stores it anew for every change, can hand
    // its text over instead of copying it.
    void AddEdtText(CTextList& memoList, CText memo);
    void SetEdtText(CTextList& memoList, CTextList::POSITION pos, CText memo);
    void AddMailEntry(const CMail& entry);
    void SetMailEntry(CMailList::POSITION pos, const CMail& entry);
    int RemoveMailEntry(CMailList::POSITION pos); // returns the removed entry's row
    // A timetable's station, direction, day type, page and trailing text, and
    // of its hour lines only line slot; an overwrite keeps the other lines.
    void AddJikoku(int slot, const CJikoku& timetable);
    void SetJikoku(int slot, CJikokuList::POSITION pos, const CJikoku& timetable);
    void ClearJikokuLine(int slot, CJikokuList::POSITION pos);
    // A car's fuel log on its page, stored whole.
    void AddNenpi(const CNenpi& car);
    void SetNenpi(CNenpiList::POSITION pos, const CNenpi& car);
    // The weekly rest days (Sunday first) and whether holidays are rest days.
    void SetRestDays(const std::array<int32_t, 7>& weekdays, int32_t holidays);
    static std::optional<CTextList::POSITION> FindMemo(CTextList& list, int key1, int key2, int key3);

    // Every list, the rest days and the trailer replaced by fresh ones in one
    // edit (an import).
    void ReplaceAll(CDocumentRecords&& fresh);
    // The same exchange without an edit (a load), and emptying the eight
    // lists without one (New); the modified flag and the sink stay.
    void SwapContents(CDocumentRecords& other) noexcept;
    void DeleteAllRecords();

private:
    bool Recording() const { return m_sink && m_sink->Recording(); }
    // The edit of the record just appended to list, of the one at pos before
    // it changes, and before it is removed; nothing for a list that is none
    // of these records' (nullptr).
    template <class List>
    void RecordAdded(List CDocumentRecords::*list);
    template <class List>
    void RecordChanging(List CDocumentRecords::*list, typename List::POSITION pos);
    template <class List>
    void RecordRemoving(List CDocumentRecords::*list, typename List::POSITION pos);

    bool m_modified = false;
    CEditSink* m_sink = nullptr;
};
