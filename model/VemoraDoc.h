// CVemoraDoc: the one document of the program. It holds its records, the view
// state of all four modes and the settings read from the profile, each a part
// of its own; it loads and saves the records, and tells its views what changed
// through the notifications of CDocumentObserver.
#pragma once

#include "model/DocumentFile.h"
#include "model/DocumentObserver.h"
#include "model/DocumentRecords.h"
#include "model/Settings.h"
#include "model/UndoStack.h"
#include "model/ViewState.h"
#include "platform/Archive.h"
#include "platform/Document.h"
#include "platform/FileIO.h"
#include "platform/ObserverList.h"
#include "platform/Profile.h"
#include "platform/Prompt.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace backup {
class CSaveBackups;
}

class CVemoraDoc : public CDocument {
public:
    CVemoraDoc(CProfileStore& profile, CPrompt& prompt);
    ~CVemoraDoc() override;

    // What the file holds, what the window shows of it, and the user's
    // settings: three parts that callers take one by one.
    CDocumentRecords records;
    CViewState view;
    CSettings settings;
    // The steps taken on the records, for Undo and Redo. A load or New
    // forgets them; a save marks the state it saved.
    CUndoStack undo;

    bool IsModified() const { return records.IsModified(); }
    void SetModifiedFlag(bool modified = true) { records.SetModifiedFlag(modified); }

    // "元に戻す" and "やり直し" on the page: the last step taken back or made
    // again, the view shown where that step was made (its day, rows and
    // pages), the document modified unless it is back in its saved state.
    // Gives the mode of that step, to be made current; nothing when there
    // was no step.
    std::optional<Mode> Undo();
    std::optional<Mode> Redo();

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
    // The same with the file read ahead (its path is the document's).
    std::optional<std::string> LoadDocument(CDocumentReadAhead& file);
    // Save: atomic write; on failure the user is told, the flag stays set.
    // Before its own file is replaced, asks whether to overwrite what another
    // program has changed in it since it was opened or saved.
    bool OnSaveDocument(const std::string& path);
    // The whole layout, stored or loaded depending on the archive's direction.
    void Serialize(CArchive& ar);
    // The bytes a save writes, and loading from such bytes (throws
    // CArchiveException on a malformed stream).
    std::string FileImage();
    // The stamp a save to path would give the file, taken without holding
    // its bytes.
    CFileStamp ImageStamp(const std::string& path);
    void ReadFileImage(std::string_view bytes);

    // Loading and saving without prompts; throw CFileException or
    // CDocumentFormatError with a message that names the file. Bytes that
    // follow the document in its file are written back after it unchanged.
    void LoadFile(const std::string& path);
    // The records of a file read aside, in place of the document's, and the
    // file as the one a save checks for changes by other programs.
    void TakeFile(CDocumentFile&& file);
    void SaveFile(const std::string& path);
    // Replaces the records, the stored rest-day values and what follows them
    // in the file by fresh ones, and forgets the undo steps; Sunday's
    // rest-day flag, which is not part of the file, keeps its value.
    void TakeContents(CDocumentRecords&& fresh);

    // --- backups ---
    // Where a save keeps the generations of the file it replaces, while the
    // setting is on; empty keeps none (the command line, the tests).
    void SetBackupRoot(std::string root);
    const std::string& backupRoot() const;
    // The message of a backup that the last save could not keep, when it is
    // the first of a run of such failures; taken once.
    std::optional<std::string> TakeBackupWarning() { return std::exchange(m_backupWarning, std::nullopt); }
    // Loads the generation at path in place of the records, as Open loads a
    // file; the document keeps its path and becomes modified, so that a save
    // puts the generation back. Nothing on success, otherwise the message
    // that says why not, and the document stays exactly as it was.
    std::optional<std::string> LoadGeneration(const std::string& path);

    CProfileStore& profile() const { return m_profile; }
    CPrompt& prompt() const { return m_prompt; }

private:
    std::optional<Mode> ShowStep(const std::optional<CViewState>& place);

    CProfileStore& m_profile;
    CPrompt& m_prompt;
    CObserverList<CDocumentObserver> m_observers;
    std::optional<CFileStamp> m_diskFile;            // the file as last read or written
    std::unique_ptr<backup::CSaveBackups> m_backups; // out of the header: moc cannot read <chrono>
    std::optional<std::string> m_backupWarning;
};
