// CVemoraDoc: the one document of the program. It owns every record in eight
// ordered lists, which its operations change by value, the view state of all
// four modes and the settings read from the profile. It tells its views what
// changed through the notifications of CDocumentObserver.
#pragma once

#include "model/DocumentObserver.h"
#include "model/Mode.h"
#include "model/RecordLists.h"
#include "platform/Document.h"
#include "platform/FileIO.h"
#include "platform/ObList.h"
#include "platform/ObserverList.h"
#include "platform/Profile.h"
#include "platform/Prompt.h"

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Everything a document file holds, read into fresh lists before it replaces
// the document's own (a damaged file never leaves a half-loaded document).
struct CDocumentContents {
    CTextList dayTitleList, dayMemoList;
    CMailList mailEntryList;
    CTextList mailMemoList;
    CJikokuList jikokuList;
    CTextList jikokuMemoList;
    CNenpiList nenpiList;
    CTextList nenpiMemoList;
    std::array<int32_t, 6> restDaysMonToSat{};
    int32_t restDaysSpare = 0;
    int32_t holidayRest = 0;
    std::string trailer; // whatever follows the document in its file
};

// The document stream: all eight lists, or the version-1.0 stream without the
// two fuel lists. Throws CArchiveException on a malformed stream. The bytes
// after the stream are left in the archive.
CDocumentContents ReadDocumentStream(CArchive& ar, bool withFuelLists);

class CVemoraDoc : public CDocument {
public:
    CVemoraDoc(CProfileStore& profile, CPrompt& prompt);
    ~CVemoraDoc() override;

    // --- view state and settings (names shared by every subsystem) ---
    Mode mode = Mode::schedule;
    CTextList dayTitleList;
    CTextList dayMemoList;
    CTextList mailMemoList;
    CTextList jikokuMemoList;
    CTextList nenpiMemoList;
    CMailList mailEntryList;
    CJikokuList jikokuList;
    CNenpiList nenpiList;
    CString userName;
    CString password; // stored form
    CDateTime graphNow;
    int todayYear = 0, todayMonth = 0, todayDay = 0;
    int calYear = 0, calMonth = 0, calDay = 0;
    std::array<int32_t, 7> restDays{1, 0, 0, 0, 0, 0, 1}; // Sunday first
    int32_t restDaysSpare = 0;
    int32_t holidayRest = 1;
    int viewFocused = 1;
    int mailRow = 0;
    int jikokuSlot = 1;
    int mailPage = 1;
    int jikokuPage = 1;
    int s_nenpipage = 1;
    int graphKind = 0;
    int startPassword = 0;
    int alwaysOnTop = 0;
    int priceGasorin = 85;
    int priceKeiyu = 70;
    int priceHaioku = 95;
    int refPrice = 85;
    int refKind = 1;
    int noDoubleStart = 0;
    int cursorShape = 0;
    int securityOn = 0;
    int shukujitsu = 0; // holiday rules: 0 the law in force on each date, 1 the rules of 2000

    // --- record operations; each that changes a list marks the document modified ---
    // A title, a memo or an entry is stored whole: its keys and its texts.
    void AddDayTitle(const CText& title);
    void SetDayTitle(CTextList::POSITION pos, const CText& title);
    void RemoveDayTitle(CTextList::POSITION pos);
    // The memo of a selection, into one of the four memo lists (dayMemoList,
    // mailMemoList, jikokuMemoList, nenpiMemoList). The memo is taken by value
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
    static std::optional<CTextList::POSITION> FindMemo(CTextList& list, int key1, int key2, int key3);
    void DeleteAllRecords();

    // Whether the page view has the keyboard focus, so that the selection
    // shows on selection green (viewFocused is 1 then, 0 otherwise).
    bool IsViewFocused() const { return viewFocused == 1; }

    // --- notifications ---
    // Views are not owned; a view removes itself before it is destroyed. The
    // page view joins first, so it hears of every change before the memo pane.
    void AddObserver(CDocumentObserver& view) { m_observers.Add(view); }
    void RemoveObserver(CDocumentObserver& view) { m_observers.Remove(view); }
    const std::vector<CDocumentObserver*>& observers() const { return m_observers.observers(); }
    void NotifyMemo(Mode memoMode) const { m_observers.Notify(&CDocumentObserver::OnMemoToShow, memoMode); }
    void RefreshNenpiLists() const { m_observers.Notify(&CDocumentObserver::OnFuelListChanged); }

    // --- framework steps ---
    // New: login when the start-up password is on; false when it is cancelled.
    bool OnNewDocument();
    // Open: lock when security is on, then load; on any failure the user is told
    // why and the document stays exactly as it was.
    bool OnOpenDocument(const std::string& path);
    // The lock that guards replacing the document by a file when security is
    // on; false, after saying so, when it was not passed.
    bool PassOpenLock();
    // The load of Open alone, without the lock and without telling the user:
    // nothing when path is now the document, otherwise the message that says
    // why not (naming the file), and the document stays exactly as it was.
    std::optional<std::string> LoadDocument(const std::string& path);
    // Save: atomic write; on failure the user is told, the flag stays set.
    // Before its own file is replaced, asks whether to overwrite what another
    // program has changed in it since it was opened or saved.
    bool OnSaveDocument(const std::string& path);
    // The whole layout, stored or loaded depending on the archive's direction.
    void Serialize(CArchive& ar);
    // The bytes a save writes, and loading from such bytes (throws
    // CArchiveException on a malformed stream).
    std::string FileImage();
    void ReadFileImage(std::string_view bytes);

    // Loading and saving without prompts; throw CFileException or
    // CDocumentFormatError with a message that names the file. Bytes that
    // follow the document in its file are written back after it unchanged.
    void LoadFile(const std::string& path);
    void SaveFile(const std::string& path);
    // Replaces the records, the stored rest-day values and what follows them
    // in the file by contents.
    void TakeContents(CDocumentContents&& contents);

    CProfileStore& profile() const { return m_profile; }
    CPrompt& prompt() const { return m_prompt; }

private:
    void ReadSettings();

    CProfileStore& m_profile;
    CPrompt& m_prompt;
    CObserverList<CDocumentObserver> m_observers;
    std::string m_trailer;                // kept from the file, written back after the document
    std::optional<CFileStamp> m_diskFile; // the file as last read or written
};

// A file whose contents are not a document (the archive's reason and the file).
class CDocumentFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
