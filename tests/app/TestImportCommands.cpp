// The imports through the main window's File menu: the summary may be
// cancelled, OK adds the records as one step the window offers to undo, and
// Ctrl+Z on the page takes the whole import back.
#include "tests/support/PromptLog.h"
#include "tests/support/qt/ShownFrame.h"
#include "app/MainFrame.h"
#include "res/CommandTable.h"
#include "ui/VemoraView.h"

#include <QTest>

using namespace res::cmd;
using test_support::Asked;

class TestImportCommands : public test_support::FrameTest {
    Q_OBJECT

private slots:
    void init() { OpenFrame(); }
    void cleanup() { CloseFrame(); }

    void menuImportAsksForTheSummaryAndUndoTakesItBack() {
        const std::string vcf = VEMORA_TEST_DATA "/import/phone-contacts.vcf";
        t->prompt.fileAnswers = {vcf, vcf};
        t->prompt.messageAnswers = {CPrompt::answerCancel, CPrompt::answerOk};

        frame->action(kVCardImport)->trigger();
        QVERIFY(Asked(t->prompt, "message:連絡先 3件を追加"));
        QVERIFY(doc->records.mailEntryList.IsEmpty());
        QVERIFY(!frame->action(kEditUndo)->isEnabled());

        frame->action(kVCardImport)->trigger();
        QCOMPARE(doc->records.mailEntryList.GetCount(), 3);
        QVERIFY(doc->IsModified());
        QVERIFY(frame->action(kEditUndo)->isEnabled());
        QCOMPARE(frame->action(kEditUndo)->statusTip(), QStringLiteral("vCard形式の読み込みを元に戻します"));

        frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame));
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(doc->records.mailEntryList.IsEmpty());
        QVERIFY(doc->records.mailMemoList.IsEmpty());
        QVERIFY(!doc->IsModified());
    }
};

QTEST_MAIN(TestImportCommands)
#include "TestImportCommands.moc"
