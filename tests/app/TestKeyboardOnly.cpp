// The window by keyboard alone: Tab and Shift+Tab through the controls of the
// fuel mode in the order they stand, a refuelling recorded without the mouse,
// out of the memo pane with Ctrl+Tab, and back to the page with Escape.
#include "tests/support/qt/ShownFrame.h"

#include "app/MemoView.h"
#include "dialogs/DlgGraphKind.h"
#include "dialogs/DlgModeBar.h"
#include "dialogs/DlgNenpiList.h"
#include "dialogs/DlgNenpiRecord.h"
#include "tests/ui/ModalAnswer.h"
#include "ui/VemoraView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QTreeView>

#include <utility>

namespace {

template <class T>
T* Named(const QWidget& parent, const QString& name) {
    for (T* child : parent.findChildren<T*>())
        if (child->objectName() == name || child->accessibleName() == name ||
            child->property("text").toString() == name)
            return child;
    return nullptr;
}

QString NameOf(const QWidget* widget) {
    if (!widget) return QStringLiteral("(none)");
    const QString text =
        !widget->accessibleName().isEmpty() ? widget->accessibleName() : widget->property("text").toString();
    return !text.isEmpty()                   ? text
           : !widget->objectName().isEmpty() ? widget->objectName()
                                             : widget->metaObject()->className();
}

// Where the focus goes from the page, one key at a time.
QStringList Walk(Qt::Key key, Qt::KeyboardModifiers modifiers, int steps) {
    QStringList path;
    for (int i = 0; i < steps; ++i) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        path << NameOf(QApplication::focusWidget());
    }
    return path;
}

} // namespace

class TestKeyboardOnly : public test_support::FrameTest {
    Q_OBJECT

private slots:
    void init() {
        OpenFrame();
        QVERIFY(QTest::qWaitForWindowExposed(&shown->frame));
        view->SwitchMode(Mode::fuel);
        view->setFocus();
        QTRY_VERIFY(view->hasFocus());
    }
    void cleanup() { CloseFrame(); }

    void fuelModeTabsThroughEveryControlInVisualOrder() {
        const QStringList forward = {QStringLiteral("予定表"),   QStringLiteral("ﾒｰﾙ・携帯"),  QStringLiteral("時刻表"),
                                     QStringLiteral("燃費計算"), QStringLiteral("前へ"),       QStringLiteral("■"),
                                     QStringLiteral("次へ"),     QStringLiteral("給油の記録"), QStringLiteral("追加"),
                                     QStringLiteral("編集"),     QStringLiteral("削除"),       QStringLiteral("給油量"),
                                     QStringLiteral("CMemoView")};
        QCOMPARE(Walk(Qt::Key_Tab, Qt::NoModifier, 12), forward.mid(0, 12));
        // The memo takes Tab as a character; Ctrl+Tab leaves it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), frame->memoView());

        view->setFocus();
        QStringList backward = forward.mid(0, 12);
        std::reverse(backward.begin(), backward.end());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // onto 予定表
        const QStringList back = Walk(Qt::Key_Backtab, Qt::ShiftModifier, 1);
        QCOMPARE(back, QStringList{QStringLiteral("CVemoraView")});
        // From the graph kind back to the mode bar, Shift+Tab retraces Tab.
        Named<QRadioButton>(*view->graphKindBar(), QStringLiteral("給油量"))->setFocus();
        QCOMPARE(Walk(Qt::Key_Backtab, Qt::ShiftModifier, 12), backward.mid(1) << QStringLiteral("CVemoraView"));
    }

    void graphKindIsChosenByArrowKeysAndRedrawn() {
        QRadioButton* litres = Named<QRadioButton>(*view->graphKindBar(), QStringLiteral("給油量"));
        litres->setFocus();
        QTest::keyClick(litres, Qt::Key_Right);
        QCOMPARE(doc->view.graphKind, 1);
        QRadioButton* distance = Named<QRadioButton>(*view->graphKindBar(), QStringLiteral("走行距離"));
        QVERIFY(distance->isChecked());
        QVERIFY(distance->hasFocus());
        // Tab and Shift+Tab enter the row on the chosen kind.
        QTest::keyClick(distance, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), frame->memoView());
        QTest::keyClick(frame->memoView(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), distance);
    }

    void aRefuellingIsRecordedWithoutTheMouse() {
        bool opened = false;
        ModalAnswer<CDlgNenpiRecord> record([&opened](CDlgNenpiRecord& dialog) {
            if (std::exchange(opened, true)) return; // the keys below let the answer come round again
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            // The dialog opens on the year; the date stays today's.
            for (int field = 0; field < 5; ++field) QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
            for (const char* typed : {"150", "30.5", "400"}) {
                QTest::keyClick(dialog.focusWidget(), Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(dialog.focusWidget(), typed);
                QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
            }
            QTest::keyClick(&dialog, Qt::Key_Return);
        });
        for (int i = 0; i < 9; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(NameOf(QApplication::focusWidget()), QStringLiteral("追加"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(opened);
        const QAbstractItemModel& rows =
            *Named<QTreeView>(*view->nenpiListPane(), QStringLiteral("nenpiList"))->model();
        QTRY_COMPARE(rows.rowCount(), 1);
        QCOMPARE(rows.index(0, 1).data().toString(), QStringLiteral("150"));
        QCOMPARE(rows.index(0, 3).data().toString(), QStringLiteral("400"));
    }

    // Alt and a letter opens a menu or presses a button of the window: no
    // letter may stand for two of them, or Alt only cycles between them.
    void everyLetterOfTheWindowIsItsOwn() {
        QStringList texts;
        for (const QAction* menu : frame->menuBar()->actions()) texts << menu->text();
        for (const QAbstractButton* button : frame->findChildren<QAbstractButton*>())
            if (button->isVisible()) texts << button->text();
        QSet<QChar> letters;
        int withLetter = 0;
        for (const QString& text : texts) {
            const qsizetype amp = text.indexOf(QLatin1Char('&'));
            if (amp < 0 || amp + 1 >= text.size()) continue;
            const QChar letter = text.at(amp + 1).toUpper();
            QVERIFY2(!letters.contains(letter), qPrintable(QStringLiteral("taken twice: ") + text));
            letters.insert(letter);
            ++withLetter;
        }
        QVERIFY(withLetter >= 9); // the six menus and the fuel list's three buttons

        // From the page, Alt+A records a refuelling.
        bool opened = false;
        ModalAnswer<CDlgNenpiRecord> record([&opened](CDlgNenpiRecord& dialog) {
            opened = true;
            dialog.reject();
        });
        QTest::keyClick(view, Qt::Key_A, Qt::AltModifier);
        QTRY_VERIFY(opened);
    }

    void ctrlTabLeavesTheMemoBothWays() {
        CMemoView* memo = frame->memoView();
        memo->setFocus();
        QTest::keyClicks(memo, "a");
        QTest::keyClick(memo, Qt::Key_Tab, Qt::ControlModifier);
        QVERIFY(!memo->hasFocus());
        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(NameOf(QApplication::focusWidget()), QStringLiteral("給油量"));
        QCOMPARE(memo->toPlainText(), QStringLiteral("a")); // no tab was typed
    }

    void escapeBringsTheFocusBackToThePage_data() {
        QTest::addColumn<QString>("from");
        QTest::newRow("memo") << QStringLiteral("CMemoView");
        QTest::newRow("mode bar") << QStringLiteral("次へ");
        QTest::newRow("list") << QStringLiteral("nenpiList");
        QTest::newRow("graph kind") << QStringLiteral("燃費");
    }
    void escapeBringsTheFocusBackToThePage() {
        QFETCH(QString, from);
        QWidget* start = from == QStringLiteral("CMemoView") ? frame->memoView() : Named<QWidget>(*view, from);
        QVERIFY(start);
        start->setFocus();
        QTRY_VERIFY(start->hasFocus());
        QTest::keyClick(start, Qt::Key_Escape);
        QVERIFY(view->hasFocus());
        QCOMPARE(doc->view.viewFocused, 1); // the selection fill is back
    }
};

QTEST_MAIN(TestKeyboardOnly)
#include "TestKeyboardOnly.moc"
