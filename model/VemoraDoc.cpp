/*
 * Ties the records, their undo steps and the view together, and moves the records between memory
 * and files. Both forms of LoadDocument run through LoadAs, which turns a failure into a message;
 * OnOpenDocument and OnSaveDocument show theirs to the user. m_diskFile is the stamp by which a
 * save notices that its file was changed elsewhere. The modified flag and the clean mark of undo
 * are kept separately, so a save has to set both.
 */
#include "model/VemoraDoc.h"

#include "backup/SaveBackups.h"
#include "model/SettingsStore.h"

#include <chrono>
#include <new>
#include <utility>

CVemoraDoc::CVemoraDoc(CProfileStore& profile, CPrompt& prompt)
    : view(CDateTime::GetCurrentTime()), m_profile(profile), m_prompt(prompt),
      m_backups(std::make_unique<backup::CSaveBackups>()) {
    // From here on the edits to the records go to undo, and its own changes go on to the
    // observers.
    records.SetEditSink(&undo);
    undo.SetOnChange([this] { m_observers.Notify(&CDocumentObserver::OnStepsChanged); });
    HandleFirstRun(m_profile, m_prompt);
    settings = ReadSettings(m_profile);
    view.mode = ReadStartMode(m_profile);
}

// Defined here, where CSaveBackups is a complete type, as the unique_ptr needs to delete it.
CVemoraDoc::~CVemoraDoc() = default;

bool CVemoraDoc::OnNewDocument() {
    if (settings.startPassword == 1) {
        CString typed = settings.userName;
        // A cancelled login leaves before anything is emptied; the typed name is kept only after
        // it was accepted.
        if (!m_prompt.Login(typed, settings.password)) return false;
        settings.userName = typed;
    }
    SetPathName({});
    SetModifiedFlag(false);
    records.DeleteAllRecords();
    records.trailer.clear();
    // Follows the emptying of the records, so that the empty document becomes the clean state.
    undo.Clear();
    // Without a stamp the first save of the new document does not ask about changes by other
    // programs.
    m_diskFile.reset();
    RefreshNenpiLists();
    return true;
}

bool CVemoraDoc::PassOpenLock() {
    if (settings.securityOn != 1) return true;
    // A copy that is dropped afterwards: unlike the login of New, the lock does not change the
    // user name in the settings.
    CString typed = settings.userName;
    if (m_prompt.Lock(typed, settings.password)) return true;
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

namespace {
// Loads what read gives as the document at path: nothing on success,
// otherwise the message that names the file.
template <class Read>
std::optional<std::string> LoadAs(CVemoraDoc& doc, const std::string& path, Read read) {
    try {
        std::string newPath = path; // taken before the load, so nothing can fail after it
        // read finishes before TakeFile starts, so a file that cannot be read throws while the
        // document is still untouched.
        doc.TakeFile(read());
        doc.SetPathName(std::move(newPath));
    } catch (const std::runtime_error& e) {
        return e.what();
    } catch (const std::bad_alloc&) {
        return OutOfMemoryReading(path).what();
    }
    doc.SetModifiedFlag(false);
    return std::nullopt;
}
} // namespace

std::optional<std::string> CVemoraDoc::LoadDocument(const std::string& path) {
    return LoadAs(*this, path, [&path] { return ReadDocumentFile(path); });
}

std::optional<std::string> CVemoraDoc::LoadDocument(CDocumentReadAhead& file) {
    // Take runs inside the try of LoadAs, so a runtime_error or bad_alloc from it comes back as
    // the message too.
    return LoadAs(*this, file.path(), [&file] { return file.Take(); });
}

void CVemoraDoc::SetBackupRoot(std::string root) { m_backups->SetRoot(std::move(root)); }

const std::string& CVemoraDoc::backupRoot() const { return m_backups->root(); }

std::optional<std::string> CVemoraDoc::LoadGeneration(const std::string& path) {
    // The document's own file stays the one a save checks for changes.
    std::optional<CFileStamp> documentFile = std::move(m_diskFile);
    try {
        LoadFile(path);
    } catch (const std::runtime_error& e) {
        // The move above left at most a moved-from stamp in m_diskFile, so a failed load must put
        // it back just as a successful one does.
        m_diskFile = std::move(documentFile);
        return e.what();
    } catch (const std::bad_alloc&) {
        m_diskFile = std::move(documentFile);
        return OutOfMemoryReading(path).what();
    }
    m_diskFile = std::move(documentFile);
    SetModifiedFlag(true);
    return std::nullopt;
}

bool CVemoraDoc::OnSaveDocument(const std::string& path) {
    // The question comes only when path is the file last read or written; saving under another
    // name skips it.
    if (m_diskFile && m_diskFile->path == path && ChangedSince(*m_diskFile) &&
        m_prompt.MessageBox("ファイルがほかのプログラムで変更されています。上書きしますか？", CPrompt::okCancel) !=
            CPrompt::answerOk)
        return false;
    try {
        std::string newPath = path;
        // The backup has to come before SaveFile, while the file about to be replaced still has
        // its old contents.
        if (settings.backup == 1)
            m_backupWarning = m_backups->BeforeSave(
                path, [this, &path] { return ImageStamp(path); },
                std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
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
    // This notifies the observers, so the flag is cleared first and they already find the document
    // unmodified.
    undo.MarkClean();
    return true;
}

std::optional<Mode> CVemoraDoc::Undo() { return ShowStep(undo.Undo(records)); }

std::optional<Mode> CVemoraDoc::Redo() { return ShowStep(undo.Redo(records)); }

std::optional<Mode> CVemoraDoc::ShowStep(const std::optional<CViewState>& place) {
    // With no step to take, or one still open, the view, the flag and the lists stay as they are.
    if (!place) return std::nullopt;
    view.ShowPlaceOf(*place);
    // After a save with 3 steps done, undoing to 2 sets the flag and redoing to 3 clears it.
    SetModifiedFlag(!undo.IsClean());
    RefreshNenpiLists();
    return place->mode;
}
