#include "model/VemoraDoc.h"

#include "model/SettingsStore.h"

#include <new>
#include <utility>

CVemoraDoc::CVemoraDoc(CProfileStore& profile, CPrompt& prompt) : m_profile(profile), m_prompt(prompt) {
    graphNow = CDateTime::GetCurrentTime();
    todayYear = calYear = graphNow.GetYear();
    todayMonth = calMonth = graphNow.GetMonth();
    todayDay = calDay = graphNow.GetDay();
    HandleFirstRun(m_profile, m_prompt);
    ReadSettings();
}

CVemoraDoc::~CVemoraDoc() { DeleteAllRecords(); }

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

void CVemoraDoc::AddDayTitle(const CText& title) {
    dayTitleList.AddTail(std::make_unique<CText>(title));
    SetModifiedFlag();
}
void CVemoraDoc::SetDayTitle(CTextList::POSITION pos, const CText& title) {
    ChangeRecord(dayTitleList, pos, [&](CText& record) { record = title; });
    SetModifiedFlag();
}
void CVemoraDoc::RemoveDayTitle(CTextList::POSITION pos) {
    dayTitleList.RemoveAt(pos);
    SetModifiedFlag();
}

void CVemoraDoc::AddEdtText(CTextList& memoList, CText memo) {
    memoList.AddTail(std::make_unique<CText>(std::move(memo)));
    SetModifiedFlag();
}
void CVemoraDoc::SetEdtText(CTextList& memoList, CTextList::POSITION pos, CText memo) {
    ChangeRecord(memoList, pos, [&](CText& record) { record = std::move(memo); });
    SetModifiedFlag();
}

void CVemoraDoc::AddMailEntry(const CMail& entry) {
    mailEntryList.AddTail(std::make_unique<CMail>(entry));
    SetModifiedFlag();
}

void CVemoraDoc::SetMailEntry(CMailList::POSITION pos, const CMail& entry) {
    ChangeRecord(mailEntryList, pos, [&](CMail& record) { record = entry; });
    SetModifiedFlag();
}

int CVemoraDoc::RemoveMailEntry(CMailList::POSITION pos) {
    const int row = mailEntryList.GetAt(pos).row;
    mailEntryList.RemoveAt(pos);
    SetModifiedFlag();
    return row;
}

void CVemoraDoc::AddJikoku(int slot, const CJikoku& timetable) {
    auto record = std::make_unique<CJikoku>();
    TakeJikoku(*record, timetable, slot);
    jikokuList.AddTail(std::move(record));
    SetModifiedFlag();
}

void CVemoraDoc::SetJikoku(int slot, CJikokuList::POSITION pos, const CJikoku& timetable) {
    ChangeRecord(jikokuList, pos, [&](CJikoku& record) { TakeJikoku(record, timetable, slot); });
    SetModifiedFlag();
}

void CVemoraDoc::ClearJikokuLine(int slot, CJikokuList::POSITION pos) {
    if (slot >= 0 && slot < CJikoku::kLines) jikokuList.GetAt(pos).lines[slot].Empty();
    SetModifiedFlag();
}

std::optional<CTextList::POSITION> CVemoraDoc::FindMemo(CTextList& list, int key1, int key2, int key3) {
    return list.FindFirst(key1, key2, key3);
}

void CVemoraDoc::DeleteAllRecords() {
    dayTitleList.RemoveAll();
    dayMemoList.RemoveAll();
    mailMemoList.RemoveAll();
    jikokuMemoList.RemoveAll();
    nenpiMemoList.RemoveAll();
    mailEntryList.RemoveAll();
    jikokuList.RemoveAll();
    nenpiList.RemoveAll();
}

bool CVemoraDoc::OnNewDocument() {
    if (startPassword == 1) {
        CString typed = userName;
        if (!m_prompt.Login(typed, password)) return false;
        userName = typed;
    }
    SetPathName({});
    SetModifiedFlag(false);
    DeleteAllRecords();
    m_trailer.clear();
    m_diskFile.reset();
    RefreshNenpiLists();
    return true;
}

bool CVemoraDoc::PassOpenLock() {
    if (securityOn != 1) return true;
    CString typed = userName;
    if (m_prompt.Lock(typed, password)) return true;
    m_prompt.MessageBox("ｾｷｭﾘﾃｨ機能によりﾌｧｲﾙは開かれません！", CPrompt::ok);
    return false;
}

bool CVemoraDoc::OnOpenDocument(const std::string& path) {
    if (!PassOpenLock()) return false;
    if (const std::optional<std::string> failure = LoadDocument(path)) {
        m_prompt.MessageBox(*failure, CPrompt::ok);
        return false;
    }
    return true;
}

std::optional<std::string> CVemoraDoc::LoadDocument(const std::string& path) {
    try {
        std::string newPath = path; // taken before the load, so nothing can fail after it
        LoadFile(path);
        SetPathName(std::move(newPath));
    } catch (const std::runtime_error& e) {
        return e.what();
    } catch (const std::bad_alloc&) {
        return OutOfMemoryReading(path).what();
    }
    SetModifiedFlag(false);
    return std::nullopt;
}

bool CVemoraDoc::OnSaveDocument(const std::string& path) {
    if (m_diskFile && m_diskFile->path == path && ChangedSince(*m_diskFile) &&
        m_prompt.MessageBox("ファイルがほかのプログラムで変更されています。上書きしますか？", CPrompt::okCancel) !=
            CPrompt::answerOk)
        return false;
    try {
        std::string newPath = path;
        SaveFile(path);
        SetPathName(std::move(newPath));
    } catch (const std::runtime_error& e) {
        m_prompt.MessageBox(e.what(), CPrompt::ok);
        return false;
    } catch (const std::bad_alloc&) {
        m_prompt.MessageBox(OutOfMemorySaving(path).what(), CPrompt::ok);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}
