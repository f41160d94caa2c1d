// The find window over the main window: Ctrl+F opens it, the list follows the
// query as it is typed, Enter shows a result on the page with its memo, and
// F3 and Shift+F3 step through the results from the page.
#include "app/MainFrame.h"
#include "app/MemoView.h"
#include "dialogs/DlgFind.h"
#include "res/CommandTable.h"
#include "tests/support/Records.h"
#include "tests/support/qt/ShownFrame.h"
#include "ui/VemoraView.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

namespace {

// Types text as the keyboard would (QTest::keyClicks handles Latin-1 only).
void Type(QWidget* widget, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
}

} // namespace

class TestFindWindow : public test_support::FrameTest {
    Q_OBJECT

    CDlgFind* find = nullptr;

    // Ctrl+F on the page, as the user presses it.
    void OpenFind() {
        QVERIFY(QTest::qWaitForWindowActive(frame));
        QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
        find = frame->findWindow();
        QVERIFY(find);
        QVERIFY(find->isVisible());
        QVERIFY(!find->isModal());
        QVERIFY(QTest::qWaitForWindowActive(find));
        QCOMPARE(find->focusWidget(), find->queryField());
    }

    QString Row(int row, int column) const { return find->resultList()->topLevelItem(row)->text(column); }

private slots:
    void init() {
        OpenFrame();
        using namespace test_support;
        AddDayTitle(*doc, 2023, 11, 20, "ｶｲｷﾞ");
        AddMail(*doc, 2, 3, "佐藤", "sato@kaigi.example.jp");
        AddText(doc->records.mailMemoList, 2, 3, kMailMemoKey3, "一行目\r\n二行目\r\n三行目は会議とカイギ室");
        AddTimetable(*doc, 4, "会議所前");
        view->setFocus();
    }
    void cleanup() {
        find = nullptr;
        CloseFrame();
    }

    void typingListsWhatIsFound() {
        OpenFind();
        Type(find->queryField(), QStringLiteral("かいぎ"));
        QTreeWidget* list = find->resultList();
        QCOMPARE(list->topLevelItemCount(), 2);
        QCOMPARE(Row(0, 0), QStringLiteral("予定表"));
        QCOMPARE(Row(0, 1), QStringLiteral("2023年11月20日"));
        QCOMPARE(Row(0, 3), QStringLiteral("ｶｲｷﾞ"));
        QCOMPARE(Row(1, 1), QStringLiteral("3ﾍﾟｰｼﾞ 3行目"));
        QCOMPARE(Row(1, 2), QStringLiteral("ﾒﾓ"));
        QCOMPARE(Row(1, 3), QStringLiteral("三行目は会議とカイギ室"));
        QCOMPARE(find->countText(), QStringLiteral("2件"));
        // Another word narrows the list at once; a word found nowhere empties it.
        Type(find->queryField(), QStringLiteral(" 室"));
        QCOMPARE(list->topLevelItemCount(), 1);
        Type(find->queryField(), QStringLiteral("x"));
        QCOMPARE(list->topLevelItemCount(), 0);
        QCOMPARE(find->countText(), QStringLiteral("見つかりません"));
    }

    void enterShowsTheResultWithItsMemo() {
        OpenFind();
        Type(find->queryField(), QStringLiteral("かいぎ"));
        QTest::keyClick(find->queryField(), Qt::Key_Tab); // to the list, through the keyboard
        QCOMPARE(find->focusWidget(), find->resultList());
        QTest::keyClick(find->resultList(), Qt::Key_Down);
        QSignalSpy shown(find, &CDlgFind::showRequested);
        QTest::keyClick(find->resultList(), Qt::Key_Return);
        QCOMPARE(shown.count(), 1);
        QCOMPARE(doc->view.mode, Mode::mail);
        QCOMPARE(doc->view.mailPage, 3);
        QCOMPARE(doc->view.mailRow, 2);
        // The memo of the row, with the match (its first word where it first
        // occurs) selected on its third line.
        QCOMPARE(frame->memoView()->toPlainText(), QStringLiteral("一行目\n二行目\n三行目は会議とカイギ室"));
        QCOMPARE(frame->memoView()->textCursor().selectedText(), QStringLiteral("カイギ"));
        QVERIFY(frame->action(res::cmd::kModeMail)->isChecked());
    }

    void f3StepsThroughTheResultsFromThePage() {
        OpenFind();
        Type(find->queryField(), QStringLiteral("会議"));
        QCOMPARE(find->resultList()->topLevelItemCount(), 2);
        frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame));
        view->setFocus();
        QTest::keyClick(view, Qt::Key_F3);
        QCOMPARE(doc->view.mode, Mode::mail);
        QTest::keyClick(view, Qt::Key_F3);
        QCOMPARE(doc->view.mode, Mode::timetable);
        QCOMPARE(doc->view.jikokuPage, 4);
        QTest::keyClick(view, Qt::Key_F3); // round to the first again
        QCOMPARE(doc->view.mode, Mode::mail);
        QTest::keyClick(view, Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(doc->view.mode, Mode::timetable);
    }

    void theListFollowsAChangedDocument() {
        OpenFind();
        Type(find->queryField(), QStringLiteral("ｶｲｷﾞ"));
        QCOMPARE(find->resultList()->topLevelItemCount(), 2);
        {
            CUndoStack::Step step(doc->undo, "ﾀｲﾄﾙの入力", doc->view);
            doc->records.AddDayTitle(test_support::Keyed(2024, 1, 5, "新年のかいぎ"));
        }
        // A step from the page finds the list again first.
        QVERIFY(find->Step(true));
        QCOMPARE(find->resultList()->topLevelItemCount(), 3);
        QCOMPARE(doc->view.calYear, 2023);
        QVERIFY(find->Step(true));
        QCOMPARE(doc->view.calYear, 2024);
        QCOMPARE(doc->view.calDay, 5);
        // Keystrokes in one memo after its first tell nobody; the next step
        // still finds what they wrote.
        frame->memoView()->setFocus();
        for (const QString& key : {QStringLiteral("ｶ"), QStringLiteral("ｲ"), QStringLiteral("ｷﾞ")})
            Type(frame->memoView(), key);
        QVERIFY(find->Step(true));
        QCOMPARE(find->resultList()->topLevelItemCount(), 4);
        QCOMPARE(find->resultList()->currentItem()->text(2), QStringLiteral("ﾒﾓ"));
        QCOMPARE(frame->memoView()->textCursor().selectedText(), QStringLiteral("ｶｲｷﾞ"));
    }

    void f3WithoutResultsOpensTheWindow() {
        QVERIFY(QTest::qWaitForWindowActive(frame));
        QTest::keyClick(view, Qt::Key_F3);
        QVERIFY(frame->findWindow());
        QVERIFY(frame->findWindow()->isVisible());
    }

    void everyFieldIsNamedAndHasAMnemonic() {
        OpenFind();
        for (QWidget* field : {static_cast<QWidget*>(find->queryField()), static_cast<QWidget*>(find->resultList())}) {
            const QLabel* named = nullptr;
            for (const QLabel* label : find->findChildren<QLabel*>())
                if (label->buddy() == field) named = label;
            QVERIFY2(named, qPrintable(field->objectName()));
            QVERIFY(named->text().contains(QLatin1Char('&')));
            QVERIFY(field->focusPolicy() & Qt::TabFocus);
        }
    }
};

QTEST_MAIN(TestFindWindow)
#include "TestFindWindow.moc"
