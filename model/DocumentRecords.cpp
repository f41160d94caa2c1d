#include "model/DocumentRecords.h"

#include <memory>
#include <utility>

namespace {

// What the lists are looked up by.
RecordKey KeysOf(const CText& t) { return {t.key1, t.key2, t.key3}; }
RecordKey KeysOf(const CMail& m) { return {m.row, m.page, 0}; }
RecordKey KeysOf(const CJikoku& j) { return {j.page, 0, 0}; }

// Changes a record in place; a change of its keys is announced to the list's
// indexes, a change of anything else (a memo's text) costs them nothing.
template <class List, class Change>
void ChangeRecord(List& list, typename List::POSITION pos, Change change) {
    auto& record = list.GetAt(pos);
    const RecordKey before = KeysOf(record);
    change(record);
    if (!(KeysOf(record) == before)) list.MarkChanged();
}

// What an add or overwrite of a timetable takes from the given one: all but
// the other hour lines.
void TakeJikoku(CJikoku& record, const CJikoku& timetable, int slot) {
    record.station = timetable.station;
    record.direction = timetable.direction;
    if (slot >= 0 && slot < CJikoku::kLines) record.lines[slot] = timetable.lines[slot];
    record.dayType = timetable.dayType;
    record.page = timetable.page;
    record.note = timetable.note;
}

} // namespace

void CDocumentRecords::AddDayTitle(const CText& title) {
    dayTitleList.AddTail(std::make_unique<CText>(title));
    SetModifiedFlag();
}
void CDocumentRecords::SetDayTitle(CTextList::POSITION pos, const CText& title) {
    ChangeRecord(dayTitleList, pos, [&](CText& record) { record = title; });
    SetModifiedFlag();
}
void CDocumentRecords::RemoveDayTitle(CTextList::POSITION pos) {
    dayTitleList.RemoveAt(pos);
    SetModifiedFlag();
}

void CDocumentRecords::AddEdtText(CTextList& memoList, CText memo) {
    memoList.AddTail(std::make_unique<CText>(std::move(memo)));
    SetModifiedFlag();
}
void CDocumentRecords::SetEdtText(CTextList& memoList, CTextList::POSITION pos, CText memo) {
    ChangeRecord(memoList, pos, [&](CText& record) { record = std::move(memo); });
    SetModifiedFlag();
}

void CDocumentRecords::AddMailEntry(const CMail& entry) {
    mailEntryList.AddTail(std::make_unique<CMail>(entry));
    SetModifiedFlag();
}

void CDocumentRecords::SetMailEntry(CMailList::POSITION pos, const CMail& entry) {
    ChangeRecord(mailEntryList, pos, [&](CMail& record) { record = entry; });
    SetModifiedFlag();
}

int CDocumentRecords::RemoveMailEntry(CMailList::POSITION pos) {
    const int row = mailEntryList.GetAt(pos).row;
    mailEntryList.RemoveAt(pos);
    SetModifiedFlag();
    return row;
}

void CDocumentRecords::AddJikoku(int slot, const CJikoku& timetable) {
    auto record = std::make_unique<CJikoku>();
    TakeJikoku(*record, timetable, slot);
    jikokuList.AddTail(std::move(record));
    SetModifiedFlag();
}

void CDocumentRecords::SetJikoku(int slot, CJikokuList::POSITION pos, const CJikoku& timetable) {
    ChangeRecord(jikokuList, pos, [&](CJikoku& record) { TakeJikoku(record, timetable, slot); });
    SetModifiedFlag();
}

void CDocumentRecords::ClearJikokuLine(int slot, CJikokuList::POSITION pos) {
    if (slot >= 0 && slot < CJikoku::kLines) jikokuList.GetAt(pos).lines[slot].Empty();
    SetModifiedFlag();
}

std::optional<CTextList::POSITION> CDocumentRecords::FindMemo(CTextList& list, int key1, int key2, int key3) {
    return list.FindFirst(key1, key2, key3);
}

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
