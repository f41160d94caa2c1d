/*
 * Changes the document's records and turns the changes into edits that can be undone. The add, set
 * and remove methods pair a list operation with handing the matching edit to m_sink while
 * Recording() holds, then set the modified flag. An edit finds its record by list member and
 * index, so edits must be undone in reverse order and redone in the order they were made, or an
 * index would meet another record. Old contents live inside the edits and are moved or swapped
 * back, which neither records a further step nor sets the flag.
 */
#include "model/DocumentRecords.h"

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace {

// A pointer to member instead of a list's address, so that an edit holds no pointer into one
// object and works on whichever records Undo or Redo is given.
template <class List>
using Member = List CDocumentRecords::*;

// What the lists are looked up by.
RecordKey KeysOf(const CText& t) { return {t.key1, t.key2, t.key3}; }
// Row comes before page: row 3 on page 2 gives {3, 2, 0}.
RecordKey KeysOf(const CMail& m) { return {m.row, m.page, 0}; }
RecordKey KeysOf(const CJikoku& j) { return {j.page, 0, 0}; }
RecordKey KeysOf(const CNenpi& n) { return {n.page, 0, 0}; }

// Whether every change of a record is announced to its list, not only a
// change of its keys: the fuel page keeps what it shows of its cars (totals,
// bars) for as long as the fuel list keeps its stamp.
template <class Record>
constexpr bool kEveryChangeAnnounced = std::is_same_v<Record, CNenpi>;

// Changes a record in place; a change of its keys is announced to the list's
// indexes, a change of anything else (a memo's text) costs them nothing.
template <class List, class Change>
void ChangeRecord(List& list, typename List::POSITION pos, Change change) {
    auto& record = list.GetAt(pos);
    const RecordKey before = KeysOf(record);
    change(record);
    // The keys taken before the change are compared with those after it. Moving a mail entry from
    // row 3 to row 4 on page 2 turns {3, 2, 0} into {4, 2, 0} and marks the list; a new phone
    // number alone leaves the keys equal and marks nothing.
    if (kEveryChangeAnnounced<typename List::value_type> || !(KeysOf(record) == before)) list.MarkChanged();
}

// What an add or overwrite of a timetable takes from the given one: all but
// the other hour lines.
void TakeJikoku(CJikoku& record, const CJikoku& timetable, int slot) {
    record.station = timetable.station;
    record.direction = timetable.direction;
    // A slot outside 0 to kLines - 1, such as -1, takes no hour line, while the station, direction
    // and other fields are still taken.
    if (slot >= 0 && slot < CJikoku::kLines) record.lines[slot] = timetable.lines[slot];
    record.dayType = timetable.dayType;
    record.page = timetable.page;
    record.note = timetable.note;
}

// Roughly the memory a record takes.
std::size_t BytesOf(const CText& t) { return sizeof t + t.text.bytes().size(); }
std::size_t BytesOf(const CMail& m) {
    return sizeof m + m.name.bytes().size() + m.email.bytes().size() + m.phone.bytes().size() + m.other.bytes().size();
}
std::size_t BytesOf(const CJikoku& j) {
    std::size_t bytes = sizeof j + j.station.bytes().size() + j.direction.bytes().size() + j.note.bytes().size();
    for (const CString& line : j.lines) bytes += line.bytes().size();
    return bytes;
}
std::size_t BytesOf(const CNenpi& n) { return sizeof n + n.carName.bytes().size() + n.comment.bytes().size(); }

template <class List>
std::size_t BytesOfList(const List& list) {
    std::size_t bytes = 0;
    for (const auto& record : list) bytes += BytesOf(record);
    return bytes;
}

// A record added at index; undone, it is taken out and kept for the redo.
template <class List>
class CInsertEdit final : public CRecordEdit {
public:
    CInsertEdit(Member<List> list, std::size_t index) : m_list(list), m_index(index) {}
    void Undo(CDocumentRecords& records) override {
        List& list = records.*m_list;
        const auto pos = list.PositionAt(m_index);
        // Moved out before RemoveAt, after which the position no longer leads to a record.
        m_taken = std::move(list.GetAt(pos));
        list.RemoveAt(pos);
    }
    // Needs an Undo before it: only that fills m_taken, and dereferencing it empty would be
    // undefined.
    void Redo(CDocumentRecords& records) override {
        (records.*m_list).InsertAt(m_index, std::move(*m_taken));
        m_taken.reset();
    }
    std::size_t Bytes() const override { return sizeof *this; }

private:
    Member<List> m_list;
    std::size_t m_index;
    // Empty while the record is in the list, filled between an undo and its redo.
    std::optional<typename List::value_type> m_taken;
};

// A record removed from index, kept to be put back.
template <class List>
class CEraseEdit final : public CRecordEdit {
public:
    CEraseEdit(Member<List> list, std::size_t index, typename List::value_type removed)
        : m_list(list), m_index(index), m_removed(std::move(removed)), m_bytes(sizeof *this + BytesOf(*m_removed)) {}
    // Undo and Redo have to alternate, starting with Undo: it gives the kept record back to the
    // list and empties m_removed, and Redo fills it again from the same index.
    void Undo(CDocumentRecords& records) override {
        (records.*m_list).InsertAt(m_index, std::move(*m_removed));
        m_removed.reset();
    }
    void Redo(CDocumentRecords& records) override {
        List& list = records.*m_list;
        const auto pos = list.PositionAt(m_index);
        m_removed = std::move(list.GetAt(pos));
        list.RemoveAt(pos);
    }
    std::size_t Bytes() const override { return m_bytes; }

private:
    Member<List> m_list;
    std::size_t m_index;
    // Must stay declared ahead of m_bytes, whose initializer measures this record; members are
    // initialized in declaration order.
    std::optional<typename List::value_type> m_removed;
    // Measured once at construction, because m_removed is empty after an undo and could not be
    // measured then.
    std::size_t m_bytes;
};

// A record changed in place: the other version is swapped in, both ways.
template <class List>
class CReplaceEdit final : public CRecordEdit {
public:
    CReplaceEdit(Member<List> list, std::size_t index, typename List::value_type before)
        : m_list(list), m_index(index), m_other(std::move(before)), m_bytes(sizeof *this + BytesOf(m_other)) {}
    void Undo(CDocumentRecords& records) override { Swap(records); }
    void Redo(CDocumentRecords& records) override { Swap(records); }
    std::size_t Bytes() const override { return m_bytes; }

private:
    // One exchange serves both directions. If a title went from A to B, the list holds B and
    // m_other A; undo leaves A in the list and B here, and redo turns them round again. Going
    // through ChangeRecord keeps the list's indexes right when the two versions differ in their
    // keys.
    void Swap(CDocumentRecords& records) {
        List& list = records.*m_list;
        ChangeRecord(list, list.PositionAt(m_index), [&](auto& record) { std::swap(record, m_other); });
    }

    Member<List> m_list;
    std::size_t m_index;
    typename List::value_type m_other;
    std::size_t m_bytes;
};

// The rest days changed: the other ones are swapped in, both ways.
class CRestDaysEdit final : public CRecordEdit {
public:
    CRestDaysEdit(const std::array<int32_t, 7>& weekdays, int32_t holidays)
        : m_weekdays(weekdays), m_holidays(holidays) {}
    void Undo(CDocumentRecords& records) override { Swap(records); }
    void Redo(CDocumentRecords& records) override { Swap(records); }
    std::size_t Bytes() const override { return sizeof *this; }

private:
    // Covers just the two values that SetRestDays changes; restDaysSpare is not among them. No
    // list is involved, so there is nothing to mark as changed.
    void Swap(CDocumentRecords& records) {
        std::swap(records.restDays, m_weekdays);
        std::swap(records.holidayRest, m_holidays);
    }
    std::array<int32_t, 7> m_weekdays;
    int32_t m_holidays;
};

// Everything replaced: the other records are swapped in, both ways.
class CWholeEdit final : public CRecordEdit {
public:
    // The size is taken in the initializer list, before the body swaps the contents away from
    // replaced. The caller's object is left with the default contents m_other started with, and
    // nothing is copied.
    explicit CWholeEdit(CDocumentRecords& replaced) : m_bytes(sizeof *this + BytesOfRecords(replaced)) {
        m_other.SwapContents(replaced);
    }
    void Undo(CDocumentRecords& records) override { records.SwapContents(m_other); }
    void Redo(CDocumentRecords& records) override { records.SwapContents(m_other); }
    std::size_t Bytes() const override { return m_bytes; }

private:
    static std::size_t BytesOfRecords(const CDocumentRecords& r) {
        return BytesOfList(r.dayTitleList) + BytesOfList(r.dayMemoList) + BytesOfList(r.mailEntryList) +
               BytesOfList(r.mailMemoList) + BytesOfList(r.jikokuList) + BytesOfList(r.jikokuMemoList) +
               BytesOfList(r.nenpiList) + BytesOfList(r.nenpiMemoList) + r.trailer.size();
    }
    CDocumentRecords m_other;
    std::size_t m_bytes;
};

// Which of the records' memo lists a list is.
Member<CTextList> MemoListOf(const CDocumentRecords& records, const CTextList& list) {
    // Lists are told apart by address, not by contents, so two empty memo lists are never
    // confused.
    for (const Member<CTextList> member : {&CDocumentRecords::dayMemoList, &CDocumentRecords::mailMemoList,
                                           &CDocumentRecords::jikokuMemoList, &CDocumentRecords::nenpiMemoList})
        if (&(records.*member) == &list) return member;
    // A list that is not one of these four in this object gives null, and the Record functions
    // then hand over no edit.
    return nullptr;
}

} // namespace

// Each edit is handed to the sink with the record's place in its list: an added
// record's after it went in at the end, a changed or removed one's before.

template <class List>
void CDocumentRecords::RecordAdded(List CDocumentRecords::*list) {
    // Relies on the record having been appended already: with five records after the add, the
    // index is 4. Called before AddTail, it would name the previous last record.
    if (list && Recording())
        m_sink->Record(
            std::make_unique<CInsertEdit<List>>(list, static_cast<std::size_t>((this->*list).GetCount() - 1)));
}

template <class List>
void CDocumentRecords::RecordChanging(List CDocumentRecords::*list, typename List::POSITION pos) {
    // The edit gets a copy of the record as it stands, so this has to run before the change;
    // afterwards the old version would be gone.
    if (list && Recording())
        m_sink->Record(
            std::make_unique<CReplaceEdit<List>>(list, (this->*list).IndexOf(pos), (this->*list).GetAt(pos)));
}

template <class List>
void CDocumentRecords::RecordRemoving(List CDocumentRecords::*list, typename List::POSITION pos) {
    // Both the index and the copy need a live position, so this comes before RemoveAt.
    if (list && Recording())
        m_sink->Record(std::make_unique<CEraseEdit<List>>(list, (this->*list).IndexOf(pos), (this->*list).GetAt(pos)));
}

void CDocumentRecords::AddDayTitle(const CText& title) {
    dayTitleList.AddTail(std::make_unique<CText>(title));
    RecordAdded(&CDocumentRecords::dayTitleList);
    SetModifiedFlag();
}

void CDocumentRecords::SetDayTitle(CTextList::POSITION pos, const CText& title) {
    RecordChanging(&CDocumentRecords::dayTitleList, pos);
    ChangeRecord(dayTitleList, pos, [&](CText& record) { record = title; });
    SetModifiedFlag();
}

void CDocumentRecords::RemoveDayTitle(CTextList::POSITION pos) {
    RecordRemoving(&CDocumentRecords::dayTitleList, pos);
    dayTitleList.RemoveAt(pos);
    SetModifiedFlag();
}

// The caller chooses the memo list by reference, and MemoListOf turns it back into the member
// pointer an edit needs. A list from elsewhere would still get the memo, but without a step to
// undo it.
void CDocumentRecords::AddEdtText(CTextList& memoList, CText memo) {
    memoList.AddTail(std::make_unique<CText>(std::move(memo)));
    RecordAdded(MemoListOf(*this, memoList));
    SetModifiedFlag();
}

void CDocumentRecords::SetEdtText(CTextList& memoList, CTextList::POSITION pos, CText memo) {
    RecordChanging(MemoListOf(*this, memoList), pos);
    ChangeRecord(memoList, pos, [&](CText& record) { record = std::move(memo); });
    SetModifiedFlag();
}

void CDocumentRecords::AddMailEntry(const CMail& entry) {
    mailEntryList.AddTail(std::make_unique<CMail>(entry));
    RecordAdded(&CDocumentRecords::mailEntryList);
    SetModifiedFlag();
}

void CDocumentRecords::SetMailEntry(CMailList::POSITION pos, const CMail& entry) {
    RecordChanging(&CDocumentRecords::mailEntryList, pos);
    ChangeRecord(mailEntryList, pos, [&](CMail& record) { record = entry; });
    SetModifiedFlag();
}

int CDocumentRecords::RemoveMailEntry(CMailList::POSITION pos) {
    // Read first, since the record is gone once RemoveAt has run.
    const int row = mailEntryList.GetAt(pos).row;
    RecordRemoving(&CDocumentRecords::mailEntryList, pos);
    mailEntryList.RemoveAt(pos);
    SetModifiedFlag();
    return row;
}

void CDocumentRecords::AddJikoku(int slot, const CJikoku& timetable) {
    // Starts from a fresh record, so the hour lines other than the one at slot keep their default
    // value, whatever the given timetable holds in them.
    auto record = std::make_unique<CJikoku>();
    TakeJikoku(*record, timetable, slot);
    jikokuList.AddTail(std::move(record));
    RecordAdded(&CDocumentRecords::jikokuList);
    SetModifiedFlag();
}

void CDocumentRecords::SetJikoku(int slot, CJikokuList::POSITION pos, const CJikoku& timetable) {
    RecordChanging(&CDocumentRecords::jikokuList, pos);
    ChangeRecord(jikokuList, pos, [&](CJikoku& record) { TakeJikoku(record, timetable, slot); });
    SetModifiedFlag();
}

// Edits the record directly instead of through ChangeRecord: a timetable's only key is its page,
// which clearing a line leaves alone, so the indexes stay valid. The whole record is still copied
// for the undo.
void CDocumentRecords::ClearJikokuLine(int slot, CJikokuList::POSITION pos) {
    RecordChanging(&CDocumentRecords::jikokuList, pos);
    if (slot >= 0 && slot < CJikoku::kLines) jikokuList.GetAt(pos).lines[slot].Empty();
    SetModifiedFlag();
}

void CDocumentRecords::AddNenpi(const CNenpi& car) {
    nenpiList.AddTail(std::make_unique<CNenpi>(car));
    RecordAdded(&CDocumentRecords::nenpiList);
    SetModifiedFlag();
}

void CDocumentRecords::SetNenpi(CNenpiList::POSITION pos, const CNenpi& car) {
    RecordChanging(&CDocumentRecords::nenpiList, pos);
    // For this record type ChangeRecord marks the list even when the page is unchanged, so editing
    // just a comment also renews what the fuel page has kept.
    ChangeRecord(nenpiList, pos, [&](CNenpi& record) { record = car; });
    SetModifiedFlag();
}

void CDocumentRecords::SetRestDays(const std::array<int32_t, 7>& weekdays, int32_t holidays) {
    // Built from the current values, so it must precede the two assignments below.
    if (Recording()) m_sink->Record(std::make_unique<CRestDaysEdit>(restDays, holidayRest));
    restDays = weekdays;
    holidayRest = holidays;
    SetModifiedFlag();
}

std::optional<CTextList::POSITION> CDocumentRecords::FindMemo(CTextList& list, int key1, int key2, int key3) {
    return list.FindFirst(key1, key2, key3);
}

// After the swap, fresh holds the old records, and those are what the edit takes over. When
// nothing is being recorded they stay in fresh, for the caller to dispose of.
void CDocumentRecords::ReplaceAll(CDocumentRecords&& fresh) {
    SwapContents(fresh);
    if (Recording()) m_sink->Record(std::make_unique<CWholeEdit>(fresh));
    SetModifiedFlag();
}

// Loading a file and undoing a whole replacement both depend on this list of members being
// complete: a new record field that is not swapped here would stay behind with the wrong contents.
// m_sink is not exchanged, so each object keeps reporting to its own sink.
void CDocumentRecords::SwapContents(CDocumentRecords& other) noexcept {
    dayTitleList.swap(other.dayTitleList);
    dayMemoList.swap(other.dayMemoList);
    mailEntryList.swap(other.mailEntryList);
    mailMemoList.swap(other.mailMemoList);
    jikokuList.swap(other.jikokuList);
    jikokuMemoList.swap(other.jikokuMemoList);
    nenpiList.swap(other.nenpiList);
    nenpiMemoList.swap(other.nenpiMemoList);
    std::swap(restDays, other.restDays);
    std::swap(restDaysSpare, other.restDaysSpare);
    std::swap(holidayRest, other.holidayRest);
    trailer.swap(other.trailer);
}

// Empties the lists and nothing else: the rest days and the trailer stay, no step is recorded and
// the modified flag is not set. A caller that wants an empty document, as TakeFile does, clears
// the trailer and the undo steps itself.
void CDocumentRecords::DeleteAllRecords() {
    dayTitleList.RemoveAll();
    dayMemoList.RemoveAll();
    mailMemoList.RemoveAll();
    jikokuMemoList.RemoveAll();
    nenpiMemoList.RemoveAll();
    mailEntryList.RemoveAll();
    jikokuList.RemoveAll();
    nenpiList.RemoveAll();
}
