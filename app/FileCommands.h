// CFileCommands: the File menu's document commands (New, Open, the recent
// files, the old-format import, Save, Save As) and the save prompt that guards
// every step which would replace or close a modified document. File errors
// are told by the document itself through its prompt, naming the file.
#pragma once

#include "app/RecentFileList.h"
#include "model/VemoraDoc.h"

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

class CFileCommands : public QObject {
    Q_OBJECT
public:
    enum class SaveAnswer { save, discard, cancel };
    // Asks whether the changes of the named document are to be saved.
    using SaveQuestion = std::function<SaveAnswer(const QString& documentTitle)>;

    // dialogParent: the window the save question belongs to.
    CFileCommands(CVemoraDoc& doc, CRecentFileList& recentFiles, QWidget* dialogParent);

    // Replaces the message box of the save prompt (tests answer it themselves).
    void SetSaveQuestion(SaveQuestion question) { m_saveQuestion = std::move(question); }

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

    // The file's name, or "新規ﾌｧｲﾙ" for a document that was never saved.
    QString DocumentTitle() const;
    // path with ".vmr" added when it was typed without an extension.
    static QString WithDefaultExtension(const QString& path);

signals:
    // New or Open replaced the document's records: views show them afresh.
    void documentReplaced();
    void recentFilesChanged();

private:
    bool SaveTo(const QString& path);
    void Remember(const QString& path);

    CVemoraDoc& m_doc;
    CRecentFileList& m_recentFiles;
    SaveQuestion m_saveQuestion;
};
