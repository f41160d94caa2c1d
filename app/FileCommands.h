// CFileCommands: the File menu's document commands (New, Open, the recent
// files, the old-format import, Save, Save As) and the save prompt that guards
// every step which would replace or close a modified document. File errors
// are told by the document itself through its prompt, naming the file.
#pragma once

#include "app/RecentFileList.h"
#include "import/ImportCommand.h"
#include "model/VemoraDoc.h"

#include <QObject>
#include <QString>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

struct CGenerationSummary;
class QWidget;

class CFileCommands : public QObject {
    Q_OBJECT
public:
    enum class SaveAnswer { save, discard, cancel };
    // Asks whether the changes of the named document are to be saved.
    using SaveQuestion = std::function<SaveAnswer(const QString& documentTitle)>;

    // dialogParent: the window the save question belongs to.
    CFileCommands(CVemoraDoc& doc, CRecentFileList& recentFiles, QWidget* dialogParent);

    // Which of the generations, newest first, to restore: its position, or
    // nothing when the user chose none.
    using GenerationChoice = std::function<std::optional<std::size_t>(const std::vector<CGenerationSummary>&)>;

    // Replaces the message box of the save prompt (tests answer it themselves).
    void SetSaveQuestion(SaveQuestion question) { m_saveQuestion = std::move(question); }
    // Replaces the dialog of the restore.
    void SetGenerationChoice(GenerationChoice choice) { m_generationChoice = std::move(choice); }

    // The save prompt: true when the document may now be replaced or closed.
    bool SaveModified();

    // Each command returns true when it did what it was asked.
    bool OnFileNew();
    bool OnFileOpen();
    bool OnOpenRecentFile(int index);
    bool OnFileSave();
    bool OnFileSaveAs();
    // The save prompt, then the file at path.
    bool OpenDocumentFile(const QString& path);
    // Reads a version-1.0 file in place of every record. It replaces the
    // document just as Open does: the file question, the save prompt, the lock.
    bool OnOldFormatImport();
    // Replaces the records by an earlier generation of the open file, chosen
    // from its list: the save prompt and the lock first, as for Open. The
    // document keeps its path and is modified, so a save puts it back.
    bool OnRestoreBackup();
    // Reads the events, contacts or refuellings of another program's file
    // into the document, after its summary, as one undo step.
    bool OnImport(ImportFormat format);

    // The file's name, or "新規ﾌｧｲﾙ" for a document that was never saved.
    QString DocumentTitle() const;
    // path with ".vmr" added when it was typed without an extension.
    static QString WithDefaultExtension(const QString& path);

signals:
    // New or Open replaced the document's records: views show them afresh.
    void documentReplaced();
    void recentFilesChanged();
    // An import added records: views repaint and commands update.
    void recordsImported();
    // A save could not keep a backup of the file it replaced (told once for
    // a run of failures).
    void backupFailed(const QString& message);

private:
    bool SaveTo(const QString& path);
    void Remember(const QString& path);

    CVemoraDoc& m_doc;
    CRecentFileList& m_recentFiles;
    SaveQuestion m_saveQuestion;
    GenerationChoice m_generationChoice;
};
