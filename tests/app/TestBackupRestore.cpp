// Backups through the window: each Save keeps what it replaced, a backup
// that cannot be written is told once in the status bar while the save goes
// on, and ﾊﾞｯｸｱｯﾌﾟから復元 brings an earlier generation back as the open
// document, behind the save question and the lock.
#include "tests/support/PromptLog.h"
#include "tests/support/qt/ShownFrame.h"
#include "app/MainFrame.h"
#include "app/MemoView.h"
#include "backup/BackupStore.h"
#include "dialogs/DlgRestoreBackup.h"
#include "res/CommandTable.h"
#include "../ui/ModalAnswer.h"

#include <QFile>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using Answer = CFileCommands::SaveAnswer;
using namespace res::cmd;
using test_support::Asked;

// Each test drives Save and the restore command of a real window and judges the result by bytes:
// those of the document file, of the backup files and of the document's own file image. The window
// opens a private copy of the test data, with the backup folder beside it in the same temporary
// directory, so a test may overwrite both. The save question is answered with save unless a test
// changes that, which means a restore asked of a modified document first writes one more
// generation.
class TestBackupRestore : public test_support::FrameTest {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    QString document;

    // The folder is only named here, not created. dir must already be set, so init has to come
    // first.
    std::string Root() const { return dir->filePath("backups").toStdString(); }
    // A new store is built on each call, so the list does not come from an object the document
    // holds. The tests count on the newest generation being at the front.
    std::vector<backup::CGeneration> Generations() const {
        return backup::CBackupStore(Root()).Generations(document.toStdString());
    }
    // A file that cannot be opened gives an empty array, the same result as an empty file.
    static QByteArray Contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Types into the memo pane and saves with the window's command.
    void TypeAndSave(const char* text) {
        frame->memoView()->setFocus();
        QTest::keyClicks(frame->memoView(), text);
        // A failing QVERIFY returns from this helper only. The calling test is marked as failed
        // but runs on with its next line.
        QVERIFY(doc->IsModified());
        frame->action(kFileSave)->trigger();
        QVERIFY(!doc->IsModified());
    }

private slots:
    void init() {
        // The window comes first, because doc and frame, used below, exist only once it is open.
        OpenFrame();
        dir = std::make_unique<QTemporaryDir>();
        document = dir->filePath("book.vmr");
        // The tests save over this file, so they work on a copy and leave the shared test data as
        // it was.
        QVERIFY(QFile::copy(QStringLiteral(VEMORA_TEST_DATA "/all-records.vmr"), document));
        doc->SetBackupRoot(Root());
        QVERIFY(frame->fileCommands().OpenDocumentFile(document));
        frame->fileCommands().SetSaveQuestion([](const QString&) { return Answer::save; });
    }
    void cleanup() {
        // The window is closed while its document's directory still exists; resetting dir then
        // deletes the directory with all its files.
        CloseFrame();
        dir.reset();
    }

    void threeSavesKeepThreeGenerationsAndTheFirstComesBack() {
        QList<QByteArray> replaced;
        for (const char* text : {"one", "two", "three"}) {
            // The file is read before the save replaces it, and prepended to match the
            // newest-first order of the generations. After the loop the list holds the file with
            // "one" and "two", the file with "one", and last the file as init copied it.
            replaced.prepend(Contents(document));
            TypeAndSave(text);
        }
        const auto generations = Generations();
        QCOMPARE(generations.size(), std::size_t(3));
        for (int i = 0; i < 3; ++i) QCOMPARE(Contents(QString::fromStdString(generations[i].path)), replaced[i]);
        QCOMPARE(frame->statusBar()->currentMessage(), QString());
        // Kept for the end of the test, where saving the restored document must turn exactly these
        // bytes into a backup.
        const QByteArray latest = Contents(document);

        // The oldest, the last row, chosen by the keys.
        QStringList rows;
        // The answer has to be in place before the command is triggered, because the dialog is
        // modal and trigger() does not return until it is closed.
        ModalAnswer<CDlgRestoreBackup> answer([&rows](CDlgRestoreBackup& dialog) {
            auto* list = dialog.findChild<QTreeWidget*>("generations");
            for (int i = 0; i < list->topLevelItemCount(); ++i) rows << list->topLevelItem(i)->text(2);
            QTest::keyClick(list, Qt::Key_End);
            QTest::keyClick(list, Qt::Key_Return);
        });
        frame->memoView()->setFocus();
        QTest::keyClick(frame->memoView(), Qt::Key_End);
        frame->action(kRestoreBackup)->trigger();
        // Three rows, not four: the document was unmodified, so no save ran before the list was
        // shown.
        QCOMPARE(rows.size(), 3);
        // A restore changes the records but not the path. The file on disk still holds the latest
        // save, so the document counts as modified until it is saved.
        QCOMPARE(QString::fromStdString(doc->GetPathName()), document);
        QVERIFY(doc->IsModified());
        QVERIFY(!frame->memoView()->toPlainText().contains(QStringLiteral("one"))); // the views show it

        frame->action(kFileSave)->trigger();
        QVERIFY(!doc->IsModified());
        QCOMPARE(Contents(document), replaced.last()); // the first file again
        // Saving the restored document backs up what it replaces, so the state from before the
        // restore is now the newest generation.
        QCOMPARE(Contents(QString::fromStdString(Generations().front().path)), latest);
    }

    void anUnwritableBackupFolderIsToldOnceAndTheSaveGoesOn() {
        // A plain file stands where the backup root needs a folder, so "blocked/backups" cannot be
        // created below it.
        QFile blocker(dir->filePath("blocked"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        doc->SetBackupRoot(dir->filePath("blocked/backups").toStdString());
        TypeAndSave("saved anyway");
        QVERIFY(Contents(document).contains("saved anyway"));
        const QString message = frame->statusBar()->currentMessage();
        QVERIFY2(message.contains(dir->filePath("blocked")), qPrintable(message));
        QVERIFY(!Asked(t->prompt, "message:"));

        // Cleared so that a message from the second save could not be mistaken for the first one.
        frame->statusBar()->clearMessage();
        TypeAndSave(" and again");
        QCOMPARE(frame->statusBar()->currentMessage(), QString()); // not on every save
    }

    void aNewDocumentOrOneNeverSavedOverHasNoGenerations() {
        // init has only opened the document. No save has replaced its file yet, so there is
        // nothing to list.
        frame->action(kRestoreBackup)->trigger();
        QVERIFY(Asked(t->prompt, "message:「book.vmr」のﾊﾞｯｸｱｯﾌﾟはまだありません"));
        frame->action(kFileNew)->trigger();
        t->prompt.asked.clear();
        frame->action(kRestoreBackup)->trigger();
        QVERIFY(Asked(t->prompt, "message:新規ﾌｧｲﾙにはﾊﾞｯｸｱｯﾌﾟがありません"));
    }

    void aModifiedDocumentIsSavedFirstAndItsSaveIsListed() {
        frame->memoView()->setFocus();
        QTest::keyClicks(frame->memoView(), "unsaved");
        int listed = 0;
        ModalAnswer<CDlgRestoreBackup> answer([&listed](CDlgRestoreBackup& dialog) {
            listed = dialog.findChild<QTreeWidget*>("generations")->topLevelItemCount();
            dialog.reject();
        });
        // The question is answered with save by init, so the typed text is written before the
        // dialog opens. The result is false because the dialog was rejected.
        QVERIFY(!frame->fileCommands().OnRestoreBackup());
        QCOMPARE(listed, 1); // the save at the question kept the opened file
        QVERIFY(!doc->IsModified());
    }

    void theLockGuardsTheRestoreWhileSecurityIsOn() {
        // One generation must exist, or the command would end at the message that there are no
        // backups and not reach the lock.
        TypeAndSave("one");
        doc->settings.securityOn = 1;
        t->prompt.lockAnswers = {{false, {}}};
        // Taken after securityOn is set, so the comparison at the end shows only what the restore
        // did.
        const QByteArray records = QByteArray::fromStdString(doc->FileImage());
        QVERIFY(!frame->fileCommands().OnRestoreBackup());
        QVERIFY(Asked(t->prompt, "lock:"));
        QVERIFY(Asked(t->prompt, "message:ｾｷｭﾘﾃｨ機能によりﾌｧｲﾙは開かれません！"));
        QCOMPARE(QByteArray::fromStdString(doc->FileImage()), records);
    }

    void aDamagedGenerationIsToldAndTheDocumentStays() {
        TypeAndSave("one");
        const std::string generation = Generations().front().path;
        QFile damaged(QString::fromStdString(generation));
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write("not a document");
        damaged.close();
        const QByteArray records = QByteArray::fromStdString(doc->FileImage());
        // This choice takes the place of the dialog. Index 0 is the front generation, the one just
        // damaged.
        frame->fileCommands().SetGenerationChoice([](const auto&) { return std::optional<std::size_t>(0); });
        QVERIFY(!frame->fileCommands().OnRestoreBackup());
        QVERIFY(Asked(t->prompt, "message:ファイル \"" + generation));
        QCOMPARE(QByteArray::fromStdString(doc->FileImage()), records);
        QVERIFY(!doc->IsModified());
    }
};

QTEST_MAIN(TestBackupRestore)
#include "TestBackupRestore.moc"
