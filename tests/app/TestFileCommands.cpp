// New, Open, Save and the recent files through the main window's commands:
// the save prompt guards every step that would drop changes, and the lock
// guards opening.
#include "tests/Sjis.h"
#include "tests/support/PromptLog.h"
#include "tests/support/Records.h"
#include "tests/support/qt/ShownFrame.h"
#include "app/MainFrame.h"
#include "app/MemoView.h"
#include "res/CommandTable.h"
#include "../ui/ModalAnswer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Answer = CFileCommands::SaveAnswer;
using namespace res::cmd;
using test_support::AddText;
using test_support::Asked;

// Commands are triggered on a real window while scripted answers stand in for the user. A step
// that would drop changes first asks the save question, then a file name comes from the prompt's
// fileAnswers and, with security on, the lock result from lockAnswers. Each test queues the
// answers it needs before the trigger, then checks the records, the modified flag, the recent list
// and the logged questions. A test that queues no save answer is testing cancel.
class TestFileCommands : public test_support::FrameTest {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // Used from the front, one for each question. An empty queue means cancel, so an unexpected
    // question leaves the document in place.
    std::deque<Answer> saveAnswers;
    // The document titles passed to the save question, in order; the size tells how often it was
    // asked.
    QStringList saveQuestions;

    QString PathIn(const char* name) const { return dir->filePath(QString::fromUtf8(name)); }
    // A document with one day memo that was never saved.
    void MakeModified() {
        // The memo is filed under the day the calendar view is on, so the memo pane shows it. The
        // record goes straight into the list, which is why the flag is set and the views are
        // refreshed by hand.
        AddText(doc->records.dayMemoList, doc->view.calYear, doc->view.calMonth, doc->view.calDay, "大事なメモ");
        doc->SetModifiedFlag();
        frame->InitialUpdateViews();
    }

private slots:
    void init() {
        OpenFrame();
        dir = std::make_unique<QTemporaryDir>();
        // Qt Test runs all test functions on one object, so leftovers of the previous test are
        // cleared here.
        saveAnswers.clear();
        saveQuestions.clear();
        frame->fileCommands().SetSaveQuestion([this](const QString& title) {
            saveQuestions.append(title);
            const Answer a = saveAnswers.empty() ? Answer::cancel : saveAnswers.front();
            if (!saveAnswers.empty()) saveAnswers.pop_front();
            return a;
        });
    }
    void cleanup() {
        CloseFrame();
        dir.reset();
    }

    void newOnAModifiedDocumentAsksAndCancelKeepsIt() {
        MakeModified();
        frame->action(kFileNew)->trigger();
        QCOMPARE(saveQuestions, QStringList{QStringLiteral("新規ﾌｧｲﾙ")});
        QCOMPARE(doc->records.dayMemoList.GetCount(), 1);
        QVERIFY(doc->IsModified());
        QCOMPARE(frame->memoView()->toPlainText(), QStringLiteral("大事なメモ"));
    }

    void newAfterDiscardingEmptiesTheDocumentAndTheMemo() {
        MakeModified();
        saveAnswers = {Answer::discard};
        frame->action(kFileNew)->trigger();
        QVERIFY(doc->records.dayMemoList.IsEmpty());
        QVERIFY(!doc->IsModified());
        QCOMPARE(frame->memoView()->toPlainText(), QString());

        // An unmodified document is replaced without asking.
        frame->action(kFileNew)->trigger();
        // Still the one question from the first New.
        QCOMPARE(saveQuestions.size(), 1);
    }

    // One row for each button of the message box. Saving does not replace the document here,
    // because no file name is scripted and the save is therefore given up.
    void savePromptMessageBoxAnswers_data() {
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<bool>("askedForName");
        QTest::newRow("はい: save first") << int(QMessageBox::YesRole) << false << true; // name dialog cancelled
        QTest::newRow("いいえ: discard") << int(QMessageBox::NoRole) << true << false;
        QTest::newRow("キャンセル: keep") << int(QMessageBox::RejectRole) << false << false;
    }
    void savePromptMessageBoxAnswers() {
        QFETCH(int, role);
        QFETCH(bool, replaced);
        QFETCH(bool, askedForName);
        MakeModified();
        // A second command object on the same document. The scripted question was set only on the
        // window's own object, so this one shows the real box.
        CFileCommands commands(*doc, *recent, frame); // with the program's own message box
        // Must exist before OnFileNew, which blocks in the modal box until a button is pressed.
        MessageBoxAnswer box(static_cast<QMessageBox::ButtonRole>(role));
        QCOMPARE(commands.OnFileNew(), replaced);
        QCOMPARE(box.texts, QStringList{QStringLiteral("「新規ﾌｧｲﾙ」は変更されています。保存しますか？")});
        QCOMPARE(box.caption, QStringLiteral("暦丸"));
        // The document starts with one memo and its modified flag set, so a replaced document is
        // empty and unmodified, and a kept one is neither.
        QCOMPARE(doc->records.dayMemoList.IsEmpty(), replaced);
        QCOMPARE(doc->IsModified(), !replaced);
        QCOMPARE(Asked(t->prompt, "save:"), askedForName);
    }

    void savingAtThePromptAsksForANameAndAddsTheExtension() {
        MakeModified();
        saveAnswers = {Answer::save};
        // The name is given without an extension; both the file on disk and the recent entry must
        // carry ".vmr".
        t->prompt.fileAnswers = {PathIn("手帳").toStdString()};
        frame->action(kFileNew)->trigger();
        QVERIFY(QFile::exists(PathIn("手帳.vmr")));
        QVERIFY(doc->records.dayMemoList.IsEmpty()); // the New went on after the save
        QCOMPARE(recent->files(), QStringList{PathIn("手帳.vmr")});
    }

    void cancellingTheFileNameAtThePromptKeepsTheDocument() {
        MakeModified();
        saveAnswers = {Answer::save};
        frame->action(kFileNew)->trigger(); // no file answer: the name dialog is cancelled
        QVERIFY(Asked(t->prompt, "save:"));
        QCOMPARE(doc->records.dayMemoList.GetCount(), 1);
        QVERIFY(doc->IsModified());
    }

    void closingAModifiedDocumentAsksAndCancelKeepsTheWindow() {
        MakeModified();
        // No answer is queued, so the question is cancelled and close() is refused. The second
        // close is answered with discard and goes through.
        QVERIFY(!frame->close());
        QVERIFY(frame->isVisible());
        QCOMPARE(saveQuestions.size(), 1);
        saveAnswers = {Answer::discard};
        QVERIFY(frame->close());
    }

    void savedFileOpensAgainFromTheRecentList() {
        frame->memoView()->setFocus();
        QTest::keyClicks(frame->memoView(), "kept");
        // The document has no path yet, so Save asks for a name and takes this one.
        t->prompt.fileAnswers = {PathIn("memo.vmr").toStdString()};
        frame->action(kFileSave)->trigger();
        QVERIFY(!doc->IsModified());
        frame->action(kFileNew)->trigger();
        QCOMPARE(frame->memoView()->toPlainText(), QString());

        QAction* first = frame->recentFileAction(0);
        QVERIFY(first->isVisible());
        // With a single recent file only the first entry is shown; kRecentFile1 is a different
        // action and stays hidden.
        QVERIFY(!frame->action(kRecentFile1)->isVisible());
        QVERIFY(first->text().startsWith(QStringLiteral("&1 ")));
        first->trigger();
        QCOMPARE(QString::fromStdString(doc->GetPathName()), PathIn("memo.vmr"));
        QCOMPARE(frame->memoView()->toPlainText(), QStringLiteral("kept"));
        // The document was unmodified both at New and at the reopening, so neither step asked.
        QVERIFY(saveQuestions.isEmpty());
    }

    void openAddsTheExtensionToANameWithoutOne() {
        QFile::copy(QStringLiteral(VEMORA_TEST_DATA "/all-records.vmr"), PathIn("all.vmr"));
        t->prompt.fileAnswers = {PathIn("all").toStdString()};
        frame->action(kFileOpen)->trigger();
        QCOMPARE(QString::fromStdString(doc->GetPathName()), PathIn("all.vmr"));
        // The path alone would not prove a load; the title records can only have come from the
        // file.
        QVERIFY(!doc->records.dayTitleList.IsEmpty());
    }

    void lockCancelledLeavesTheDocumentAndItsModifiedFlag() {
        doc->settings.securityOn = 1;
        MakeModified();
        // The question is answered with discard, yet everything checked below stays as it was:
        // changes are dropped only once the new file is really opened, not at the answer.
        saveAnswers = {Answer::discard};
        t->prompt.fileAnswers = {std::string(VEMORA_TEST_DATA "/all-records.vmr")};
        t->prompt.lockAnswers = {{false, {}}};
        frame->action(kFileOpen)->trigger();

        QVERIFY(Asked(t->prompt, "lock:"));
        QVERIFY(Asked(t->prompt, "message:ｾｷｭﾘﾃｨ機能によりﾌｧｲﾙは開かれません！"));
        // The one memo made here and an empty title list show that no record of the chosen file
        // got in. The path and the recent list are untouched as well.
        QCOMPARE(doc->records.dayMemoList.GetCount(), 1);
        QVERIFY(doc->records.dayTitleList.IsEmpty());
        QVERIFY(doc->IsModified());
        QVERIFY(doc->GetPathName().empty());
        QVERIFY(recent->IsEmpty());
    }

    void damagedFileLeavesTheDocumentAndIsNamed() {
        MakeModified();
        // As with the lock, discard has been answered before the load fails, and the old records
        // must survive that failure.
        saveAnswers = {Answer::discard};
        t->prompt.fileAnswers = {std::string(VEMORA_TEST_DATA "/reject-ends-early.vmr")};
        frame->action(kFileOpen)->trigger();
        QVERIFY(Asked(t->prompt, "message:"));
        // The last prompt entry has to name the file, so the user knows which one was refused.
        QVERIFY(t->prompt.asked.back().find("reject-ends-early.vmr") != std::string::npos);
        QCOMPARE(doc->records.dayMemoList.GetCount(), 1);
        QVERIFY(recent->IsEmpty());
    }

    void oldFormatImportOfAModifiedDocumentAsksAndCancelKeepsIt() {
        MakeModified();
        // The file name is scripted although the import should stop at the question. If the
        // question were skipped, the import would go ahead and the checks below would fail.
        t->prompt.fileAnswers = {std::string(VEMORA_TEST_DATA "/old-one-per-list.vmo")};
        QVERIFY(!frame->fileCommands().OnOldFormatImport());
        QCOMPARE(saveQuestions, QStringList{QStringLiteral("新規ﾌｧｲﾙ")});
        QCOMPARE(doc->records.dayMemoList.GetCount(), 1);
        QCOMPARE(doc->records.dayMemoList.begin()->text, Sjis("大事なメモ"));
        QVERIFY(doc->records.mailEntryList.IsEmpty());
        QVERIFY(doc->IsModified());
    }

    void oldFormatImportPassesTheLockOfOpen() {
        doc->settings.securityOn = 1;
        MakeModified();
        // Two answers, because the import refused by the lock leaves the document modified and the
        // second attempt asks again.
        saveAnswers = {Answer::discard, Answer::discard};
        t->prompt.fileAnswers = {std::string(VEMORA_TEST_DATA "/old-one-per-list.vmo"),
                                 std::string(VEMORA_TEST_DATA "/old-one-per-list.vmo")};
        // The first attempt is turned away at the lock, the second is let through.
        t->prompt.lockAnswers = {{false, {}}, {true, {}}};
        QVERIFY(!frame->fileCommands().OnOldFormatImport());
        QVERIFY(Asked(t->prompt, "message:ｾｷｭﾘﾃｨ機能によりﾌｧｲﾙは開かれません！"));
        QCOMPARE(doc->records.dayMemoList.begin()->text, Sjis("大事なメモ"));
        QVERIFY(doc->records.mailEntryList.IsEmpty());

        // Past the lock the records are replaced and both panes show them.
        QVERIFY(frame->fileCommands().OnOldFormatImport());
        QCOMPARE(doc->records.mailEntryList.GetCount(), 1);
        QCOMPARE(doc->records.dayMemoList.begin()->text, Sjis("メモ"));
        QCOMPARE(saveQuestions.size(), 2);
    }

    void recentFileThatIsGoneLeavesTheList() {
        // Neither file is ever created. Only the entry that is opened gets checked and dropped, so
        // "kept.vmr" stays listed. The missing file is added last and is therefore index 0.
        const QString gone = PathIn("gone.vmr");
        recent->Add(PathIn("kept.vmr"));
        recent->Add(gone);
        QCOMPARE(recent->files().size(), 2);
        QVERIFY(!frame->fileCommands().OnOpenRecentFile(0));
        QCOMPARE(recent->files(), QStringList{PathIn("kept.vmr")});
    }

    void recentListKeepsFourNewestFirstInTheProfile() {
        // After the first five names the list is 5, 4, 3, 2, with 1 pushed out. Adding 3 again
        // moves it to the front without a duplicate, which gives 3, 5, 4, 2.
        for (const char* name : {"1.vmr", "2.vmr", "3.vmr", "4.vmr", "5.vmr", "3.vmr"}) recent->Add(PathIn(name));
        const QStringList expected = {PathIn("3.vmr"), PathIn("5.vmr"), PathIn("4.vmr"), PathIn("2.vmr")};
        QCOMPARE(recent->files(), expected);
        // A second list built on the same profile reads the same four names, so they were stored
        // and not just held in memory.
        QCOMPARE(CRecentFileList(t->profile).files(), expected);
    }
};

QTEST_MAIN(TestFileCommands)
#include "TestFileCommands.moc"
