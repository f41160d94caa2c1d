#include "model/VemoraDoc.h"

#include "model/SettingsStore.h"

CVemoraDoc::CVemoraDoc(CProfileStore& profile, CPrompt& prompt) : m_profile(profile), m_prompt(prompt) {
    graphNow = CDateTime::GetCurrentTime();
    todayYear = calYear = graphNow.GetYear();
    todayMonth = calMonth = graphNow.GetMonth();
    todayDay = calDay = graphNow.GetDay();
    HandleFirstRun(m_profile, m_prompt);
    ReadSettings();
}

CVemoraDoc::~CVemoraDoc() { DeleteAllRecords(); }

void CVemoraDoc::CopyText(CText& to, const CText& from) {
    to.caretLine = from.caretLine;
    to.lineCount = from.lineCount;
    to.key1 = from.key1;
    to.key2 = from.key2;
    to.key3 = from.key3;
    to.text = from.text;
}

namespace {
void AppendCopy(CTextList& list, const CText& from) {
    auto record = std::make_unique<CText>();
    record->caretLine = from.caretLine;
    record->lineCount = from.lineCount;
    record->key1 = from.key1;
    record->key2 = from.key2;
    record->key3 = from.key3;
    record->text = from.text;
    list.AddTail(std::move(record));
}
} // namespace

void CVemoraDoc::AddDayTitle() { AppendCopy(dayTitleList, pendingDayTitle); SetModifiedFlag(); }
void CVemoraDoc::SetDayTitle(CTextList::POSITION pos) { CopyText(dayTitleList.GetAt(pos), pendingDayTitle); SetModifiedFlag(); }
void CVemoraDoc::RemoveDayTitle(CTextList::POSITION pos) { dayTitleList.RemoveAt(pos); SetModifiedFlag(); }
void CVemoraDoc::AddEdtText() { AppendCopy(dayMemoList, pendingDayMemo); SetModifiedFlag(); }
void CVemoraDoc::SetEdtText(CTextList::POSITION pos) { CopyText(dayMemoList.GetAt(pos), pendingDayMemo); SetModifiedFlag(); }
void CVemoraDoc::AddEdtText1() { AppendCopy(mailMemoList, pendingMailMemo); SetModifiedFlag(); }
void CVemoraDoc::SetEdtText1(CTextList::POSITION pos) { CopyText(mailMemoList.GetAt(pos), pendingMailMemo); SetModifiedFlag(); }
void CVemoraDoc::AddEdtText2() { AppendCopy(jikokuMemoList, pendingJikokuMemo); SetModifiedFlag(); }
void CVemoraDoc::SetEdtText2(CTextList::POSITION pos) { CopyText(jikokuMemoList.GetAt(pos), pendingJikokuMemo); SetModifiedFlag(); }
void CVemoraDoc::AddEdtText3() { AppendCopy(nenpiMemoList, pendingNenpiMemo); SetModifiedFlag(); }
void CVemoraDoc::SetEdtText3(CTextList::POSITION pos) { CopyText(nenpiMemoList.GetAt(pos), pendingNenpiMemo); SetModifiedFlag(); }

void CVemoraDoc::AddMailEntry() {
    mailEntryList.AddTail(std::make_unique<CMail>(pendingMail));
    SetModifiedFlag();
}

void CVemoraDoc::SetMailEntry(CMailList::POSITION pos) {
    mailEntryList.GetAt(pos) = pendingMail;
    SetModifiedFlag();
}

int CVemoraDoc::RemoveMailEntry(CMailList::POSITION pos) {
    const int row = mailEntryList.GetAt(pos).row;
    mailEntryList.RemoveAt(pos);
    SetModifiedFlag();
    return row;
}

void CVemoraDoc::AddJikoku(int slot) {
    auto record = std::make_unique<CJikoku>();
    record->station = pendingJikoku.station;
    record->direction = pendingJikoku.direction;
    if (slot >= 0 && slot < CJikoku::kLines) record->lines[slot] = pendingJikoku.lines[slot];
    record->dayType = pendingJikoku.dayType;
    record->page = pendingJikoku.page;
    record->note = pendingJikoku.note;
    jikokuList.AddTail(std::move(record));
    SetModifiedFlag();
}

void CVemoraDoc::SetJikoku(int slot, CJikokuList::POSITION pos) {
    CJikoku& record = jikokuList.GetAt(pos);
    record.station = pendingJikoku.station;
    record.direction = pendingJikoku.direction;
    if (slot >= 0 && slot < CJikoku::kLines) record.lines[slot] = pendingJikoku.lines[slot];
    record.dayType = pendingJikoku.dayType;
    record.page = pendingJikoku.page;
    record.note = pendingJikoku.note;
    SetModifiedFlag();
}

void CVemoraDoc::ClearJikokuLine(int slot, CJikokuList::POSITION pos) {
    if (slot >= 0 && slot < CJikoku::kLines) jikokuList.GetAt(pos).lines[slot].Empty();
    SetModifiedFlag();
}

std::optional<CTextList::POSITION> CVemoraDoc::FindMemo(CTextList& list, int key1, int key2, int key3) {
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->key1 == key1 && it->key2 == key2 && it->key3 == key3) return it.position();
    return std::nullopt;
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
    RefreshNenpiLists();
    return true;
}

bool CVemoraDoc::OnOpenDocument(const std::string& path) {
    if (securityOn == 1) {
        CString typed = userName;
        if (!m_prompt.Lock(typed, password)) {
            m_prompt.MessageBox("ｾｷｭﾘﾃｨ機能によりﾌｧｲﾙは開かれません！", CPrompt::ok);
            return false;
        }
    }
    try {
        LoadFile(path);
    } catch (const std::runtime_error& e) {
        m_prompt.MessageBox(e.what(), CPrompt::ok);
        return false;
    }
    SetPathName(path);
    SetModifiedFlag(false);
    return true;
}

bool CVemoraDoc::OnSaveDocument(const std::string& path) {
    try {
        SaveFile(path);
    } catch (const std::runtime_error& e) {
        m_prompt.MessageBox(e.what(), CPrompt::ok);
        return false;
    }
    SetPathName(path);
    SetModifiedFlag(false);
    return true;
}
