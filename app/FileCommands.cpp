/*
 * Carries out the File menu's commands on one document and keeps the recent file list in step with
 * them. New, Open and the restore pass SaveModified before they touch the records, and the signals
 * that refresh the views follow only once the document has reported success. Opening by path ends
 * in OpenDocumentFile and both ways of saving in SaveTo, the two places from which a path enters
 * the recent list. The questions to the user are replaceable functions, by default a message box
 * and a dialog.
 */
#include "app/FileCommands.h"

#include "dialogs/DlgRestoreBackup.h"
#include "model/GenerationSummary.h"
#include "model/OldFormatImport.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {

const QString kDefaultExtension = QStringLiteral(".vmr");
constexpr const char* kFilter = "暦丸 ﾌｧｲﾙ(*.vmr)|*.vmr||";
const QString kUntitled = QStringLiteral("新規ﾌｧｲﾙ");

CFileCommands::SaveAnswer AskWithMessageBox(QWidget* parent, const QString& documentTitle) {
    using Answer = CFileCommands::SaveAnswer;
    QMessageBox box(QMessageBox::Question, QStringLiteral("暦丸"),
                    QStringLiteral("「%1」は変更されています。保存しますか？").arg(documentTitle),
                    QMessageBox::NoButton, parent);
    QPushButton* save = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
    QPushButton* discard = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
    // Spelt as every dialog and message box of the program spells it.
    QPushButton* cancel = box.addButton(QStringLiteral("ｷｬﾝｾﾙ"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    // Escape and the window's close button count as a click on this button, so they end in
    // Answer::cancel below.
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save) return Answer::save;
    if (box.clickedButton() == discard) return Answer::discard;
    return Answer::cancel;
}

std::optional<std::size_t> ChooseInDialog(QWidget* parent, const std::vector<CGenerationSummary>& generations) {
    CDlgRestoreBackup dialog(generations, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.chosen();
}

} // namespace

// The document and the list are held by reference and must outlive this object. The default
// questions capture only the parent pointer, not this object.
CFileCommands::CFileCommands(CVemoraDoc& doc, CRecentFileList& recentFiles, QWidget* dialogParent)
    : QObject(dialogParent), m_doc(doc), m_recentFiles(recentFiles),
      m_saveQuestion([dialogParent](const QString& title) { return AskWithMessageBox(dialogParent, title); }),
      m_generationChoice([dialogParent](const std::vector<CGenerationSummary>& generations) {
          return ChooseInDialog(dialogParent, generations);
      }) {}

QString CFileCommands::DocumentTitle() const {
    const std::string& path = m_doc.GetPathName();
    return path.empty() ? kUntitled : QFileInfo(QString::fromStdString(path)).fileName();
}

QString CFileCommands::WithDefaultExtension(const QString& path) {
    // The suffix is what follows the last dot: "plan" becomes "plan.vmr", while "plan.txt" and
    // "plan.v2" stay as typed.
    return QFileInfo(path).suffix().isEmpty() ? path + kDefaultExtension : path;
}

bool CFileCommands::SaveModified() {
    if (!m_doc.IsModified()) return true;
    switch (m_saveQuestion(DocumentTitle())) {
    // A failed save, or a Save As dialog that was cancelled, gives false here, so the caller stops
    // and the unsaved changes are not replaced.
    case SaveAnswer::save: return OnFileSave();
    case SaveAnswer::discard: return true;
    case SaveAnswer::cancel: break;
    }
    return false;
}

bool CFileCommands::OnFileNew() {
    if (!SaveModified() || !m_doc.OnNewDocument()) return false;
    emit documentReplaced();
    return true;
}

bool CFileCommands::OnFileOpen() {
    const auto path = m_doc.prompt().OpenFileName({"ﾌｧｲﾙを開く", kFilter, ""});
    if (!path) return false;
    return OpenDocumentFile(WithDefaultExtension(QString::fromStdString(*path)));
}

bool CFileCommands::OnOpenRecentFile(int index) {
    if (index < 0 || index >= m_recentFiles.files().size()) return false;
    // A copy of the path, not the index, is used from here on: the save prompt inside
    // OpenDocumentFile may save the current document and so change the list.
    const QString path = m_recentFiles.files().at(index);
    if (OpenDocumentFile(path)) return true;
    // A file that is gone is no longer offered; one that only failed this
    // time (a cancelled lock, a damaged file) stays in the list.
    if (!QFileInfo::exists(path)) {
        m_recentFiles.Remove(path);
        emit recentFilesChanged();
    }
    return false;
}

bool CFileCommands::OpenDocumentFile(const QString& path) {
    if (!SaveModified() || !m_doc.OnOpenDocument(path.toStdString())) return false;
    Remember(path);
    emit documentReplaced();
    return true;
}

bool CFileCommands::OnOldFormatImport() {
    if (!RunOldFormatImport(m_doc, [this] { return SaveModified(); })) return false;
    emit documentReplaced();
    return true;
}

bool CFileCommands::OnImport(ImportFormat format) {
    if (!RunImport(m_doc, format)) return false;
    emit recordsImported();
    return true;
}

bool CFileCommands::OnRestoreBackup() {
    CPrompt& prompt = m_doc.prompt();
    if (m_doc.GetPathName().empty()) {
        prompt.MessageBox("新規ﾌｧｲﾙにはﾊﾞｯｸｱｯﾌﾟがありません。ﾊﾞｯｸｱｯﾌﾟは保存したﾌｧｲﾙを上書き保存するたびに作られます。",
                          CPrompt::ok);
        return false;
    }
    // The prompt comes before the generations are read, so a backup made by this very save can
    // already be in the list.
    if (!SaveModified() || !m_doc.PassOpenLock()) return false;
    const std::string path = m_doc.GetPathName();
    std::vector<CGenerationSummary> generations;
    try {
        // Without a backup root the list stays empty and the user gets the same message as for a
        // file that has no backups yet.
        if (!m_doc.backupRoot().empty())
            generations = SummarizeGenerations(backup::CBackupStore(m_doc.backupRoot()), path);
    } catch (const std::runtime_error& e) {
        prompt.MessageBox(e.what(), CPrompt::ok);
        return false;
    }
    if (generations.empty()) {
        prompt.MessageBox("「" + DocumentTitle().toStdString() +
                              "」のﾊﾞｯｸｱｯﾌﾟはまだありません。ﾊﾞｯｸｱｯﾌﾟは上書き保存するたびに作られます。",
                          CPrompt::ok);
        return false;
    }
    const std::optional<std::size_t> chosen = m_generationChoice(generations);
    // The choice function can be replaced from outside, so its position is checked against the
    // list before it is used as an index.
    if (!chosen || *chosen >= generations.size()) return false;
    // A value here is the text of the failure; nothing means the generation was loaded. The path
    // stays the same, so the recent list is left alone.
    if (const auto failure = m_doc.LoadGeneration(generations[*chosen].generation.path)) {
        prompt.MessageBox(*failure, CPrompt::ok);
        return false;
    }
    emit documentReplaced();
    return true;
}

bool CFileCommands::OnFileSave() {
    const std::string& path = m_doc.GetPathName();
    if (path.empty()) return OnFileSaveAs();
    return SaveTo(QString::fromStdString(path));
}

bool CFileCommands::OnFileSaveAs() {
    const std::string& current = m_doc.GetPathName();
    const std::string initialName = current.empty() ? (kUntitled + kDefaultExtension).toStdString() : current;
    const auto path = m_doc.prompt().SaveFileName({"名前を付けて保存", kFilter, initialName});
    if (!path) return false;
    return SaveTo(WithDefaultExtension(QString::fromStdString(*path)));
}

bool CFileCommands::SaveTo(const QString& path) {
    const bool saved = m_doc.OnSaveDocument(path.toStdString());
    // Taken before the result is looked at, so a backup warning is passed on even when the save
    // itself failed.
    if (const auto warning = m_doc.TakeBackupWarning()) emit backupFailed(QString::fromStdString(*warning));
    if (!saved) return false;
    Remember(path);
    return true;
}

void CFileCommands::Remember(const QString& path) {
    m_recentFiles.Add(path);
    emit recentFilesChanged();
}
