// The page as a screen reader sees it: the items of each mode as children of
// the page view, their places, and what a screen reader is told as the arrow
// keys move the selection.
#include "tests/support/Records.h"
#include "tests/support/qt/ShownFrame.h"

#include "app/HelpWindow.h"
#include "app/MemoView.h"
#include "dialogs/DlgModeBar.h"
#include "ui/PageAccessible.h"
#include "ui/VemoraView.h"

#include <QAccessible>
#include <QTest>
#include <QTextBrowser>

namespace {

// Reads the names in index order, so position i in the list is the child that page->child(i)
// returns. The page must not be null.
QStringList ChildNames(QAccessibleInterface* page) {
    QStringList names;
    for (int i = 0; i < page->childCount(); ++i) names << page->child(i)->text(QAccessible::Name);
    return names;
}

} // namespace

// Each test gets a frame of its own: init opens it and puts the same records in, and cleanup
// closes it, also between the rows of a data-driven test. The tests then drive the real view by
// mode switches, keys and focus changes, and read the result back through the accessible interface
// that Qt returns for that view.
class TestPageAccessibility : public test_support::FrameTest {
    Q_OBJECT

private slots:
    void init() {
        OpenFrame();
        QVERIFY(QTest::qWaitForWindowExposed(&shown->frame));
        // The selection starts one day before the titled 24th, so a single Right key lands on a
        // day whose name carries a title.
        doc->view.calYear = 2026;
        doc->view.calMonth = 12;
        doc->view.calDay = 23;
        test_support::AddDayTitle(*doc, 2026, 12, 24, "ｸﾘｽﾏｽ会");
        test_support::AddMail(*doc, 0, 1, "山田太郎", {}, "090-1234-5678");
        CJikoku& timetable = test_support::AddTimetable(*doc, 1, "東京", "品川方面");
        timetable.lines[2] = SystemText("07 37");
        // One fill-up for the fuel mode. Its figures give the expected texts: 300 stands for 30.0
        // litres, so 408 km / 30.0 = 13.6 km/l and 160 * 30.0 = 4,800 yen.
        test_support::AddCar(*doc, 1, {{CDateTime(2026, 12, 1, 9, 0, 0), 160, 300, 408}});
        // Called after the date and the records are set, so that the first update of the views
        // already finds them.
        frame->InitialUpdateViews();
        view->setFocus();
        // Focus arrives through the event loop, so it is waited for. The arrow key tests need it,
        // because they expect the selected day to be reported as focused too.
        QTRY_VERIFY(view->hasFocus());
    }
    void cleanup() { CloseFrame(); }

    // One row for each mode: its number, the page's name, one item that must be among the
    // children, the number of items and the number of visible panes. In the calendar 32 items are
    // the month's title and the 31 days of December.
    void eachModeShowsItsItemsAndPanesAsChildren_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("panes");
        // One more child than the items: the viewport that holds the panes.
        QTest::newRow("予定表") << 0 << "予定表"
                                << "12月24日 木曜日 ｸﾘｽﾏｽ会" << 32 << 1;
        QTest::newRow("ﾒｰﾙ･携帯") << 1 << "ﾒｰﾙ･携帯"
                                  << "1行目 山田太郎 090-1234-5678" << 13 << 1;
        QTest::newRow("時刻表") << 2 << "時刻表"
                                << "7時 07 37" << 23 << 1;
        QTest::newRow("燃費") << 3 << "燃費"
                              << "燃費 13.6km/l 走行km 408km 費用 4,800円" << 2 << 3;
    }
    void eachModeShowsItsItemsAndPanesAsChildren() {
        QFETCH(int, mode);
        QFETCH(QString, name);
        QFETCH(QString, item);
        QFETCH(int, items);
        QFETCH(int, panes);
        // The mode is switched before the page is asked, since the name and the children checked
        // below depend on it.
        view->SwitchMode(static_cast<Mode>(mode));
        QAccessibleInterface* page = QAccessible::queryAccessibleInterface(view);
        QVERIFY(page);
        QCOMPARE(page->text(QAccessible::Name), name);
        QCOMPARE(page->childCount(), items + 1);
        // Only the presence of the item is checked, not its place. On failure the names of all
        // children are printed, separated by bars.
        QVERIFY2(ChildNames(page).contains(item), qPrintable(ChildNames(page).join(QLatin1Char('|'))));
        // Index and parent must lead back to where the child came from, or a screen reader walking
        // the tree would get lost. The loop includes the viewport, the last child.
        for (int i = 0; i < page->childCount(); ++i) {
            QAccessibleInterface* child = page->child(i);
            QCOMPARE(page->indexOfChild(child), i);
            QCOMPARE(child->parent(), page);
        }
        // The panes on the page follow the items, inside the page's viewport:
        // the mode bar always, the fuel panes in the fuel mode.
        QAccessibleInterface* viewport = page->child(items);
        QCOMPARE(viewport->object(), view->viewport());
        QCOMPARE(viewport->text(QAccessible::Name), QStringLiteral("ﾍﾟｰｼﾞ上の操作"));
        int shownPanes = 0;
        // Panes are counted by their state and not by childCount, so a hidden pane among the
        // children does not add to the number.
        for (int i = 0; i < viewport->childCount(); ++i) shownPanes += viewport->child(i)->state().invisible ? 0 : 1;
        QCOMPARE(shownPanes, panes);
        QCOMPARE(viewport->child(0)->object(), static_cast<QObject*>(view->modeBar()));
    }

    void arrowKeysMoveTheFocusedChild() {
        QAccessibleInterface* page = QAccessible::queryAccessibleInterface(view);
        QTest::keyClick(view, Qt::Key_Right);
        QCOMPARE(doc->view.calDay, 24);
        QAccessibleInterface* focused = page->focusChild();
        QVERIFY(focused);
        QCOMPARE(focused->text(QAccessible::Name), QStringLiteral("12月24日 木曜日 ｸﾘｽﾏｽ会"));
        QVERIFY(focused->state().selected && focused->state().focused);
        // Two weeks down, into the next month.
        QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Down);
        // 24 December plus 14 days is day 38, and 38 - 31 gives 7 January. That day has no title
        // record, so its name ends with the weekday.
        QCOMPARE(page->focusChild()->text(QAccessible::Name), QStringLiteral("1月7日 木曜日"));
    }

    // Works on snapshots: Current gives the state of the page at one moment, and Changes compares
    // two of them and lists the events in between. The test takes one after each step and compares
    // neighbours, so every list holds the events of that step alone.
    void eachMoveTellsTheScreenReaderOnce() {
        using Told = CPageAccessible::Told;
        auto* page = static_cast<CPageAccessible*>(QAccessible::queryAccessibleInterface(view));
        const CPageAccessible::Announcement start = page->Current();
        QCOMPARE(start.text, QStringLiteral("12月23日 水曜日"));
        QVERIFY(CPageAccessible::Changes(start, start).empty());

        QTest::keyClick(view, Qt::Key_Right);
        const CPageAccessible::Announcement moved = page->Current();
        // The title of the month is child 0, so the child index of a day equals its number: 24 is
        // the 24th. The vectors are compared in order, so the selection must come before the
        // focus.
        QCOMPARE(CPageAccessible::Changes(start, moved),
                 (std::vector<Told>{{QAccessible::Selection, 24}, {QAccessible::Focus, 24}}));

        // Another month: a new page of children, and its day told.
        QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Down);
        const CPageAccessible::Announcement nextMonth = page->Current();
        QCOMPARE(nextMonth.head, QStringLiteral("2027年1月 令和九年一月"));
        // The two events with -1 concern the page as a whole and come first, so the new children
        // are announced before index 7 refers to one of them, 7 January.
        QCOMPARE(CPageAccessible::Changes(moved, nextMonth), (std::vector<Told>{{QAccessible::ObjectReorder, -1},
                                                                                {QAccessible::NameChanged, -1},
                                                                                {QAccessible::Selection, 7},
                                                                                {QAccessible::Focus, 7}}));

        // The keyboard back on the page after the memo: the focus told again.
        frame->memoView()->setFocus();
        QTRY_VERIFY(!view->hasFocus());
        const CPageAccessible::Announcement inMemo = page->Current();
        // Losing the keyboard yields no event from the page, as the selected day is still the
        // same.
        QVERIFY(CPageAccessible::Changes(nextMonth, inMemo).empty());
        view->setFocus();
        QTRY_VERIFY(view->hasFocus());
        // Only the focus is told, since the selection did not move while the memo had the
        // keyboard.
        QCOMPARE(CPageAccessible::Changes(inMemo, page->Current()), (std::vector<Told>{{QAccessible::Focus, 7}}));
    }

    void theSelectionIsNotFocusedWhileTheMemoHasTheKeyboard() {
        frame->memoView()->setFocus();
        QTRY_VERIFY(!view->hasFocus());
        QAccessibleInterface* page = QAccessible::queryAccessibleInterface(view);
        QAccessibleInterface* day = page->child(23); // the 23rd, after the month's title
        QCOMPARE(day->text(QAccessible::Name), QStringLiteral("12月23日 水曜日"));
        // Selected and focused are separate states: the day stays selected without the keyboard,
        // but may be reported as focused only while the page has it.
        QVERIFY(day->state().selected);
        QVERIFY(!day->state().focused);
    }

    void childrenLieWhereThePageDrawsThem() {
        QAccessibleInterface* page = QAccessible::queryAccessibleInterface(view);
        // 24 December 2026 is a Thursday in the fourth week: cell (340, 215)-(420, 265).
        QAccessibleInterface* day = page->child(24);
        // The cell is given in page coordinates. Taking off the scroll position gives viewport
        // coordinates, and mapToGlobal turns those into the screen coordinates that rect and
        // childAt work in.
        const QPoint topLeft = view->viewport()->mapToGlobal(QPoint(340, 215) - view->scrollPosition());
        QCOMPARE(day->rect(), QRect(topLeft, QSize(80, 50)));
        // The reverse lookup uses the middle of the 80 by 50 cell, away from the borders it shares
        // with its neighbours.
        QCOMPARE(page->childAt(topLeft.x() + 40, topLeft.y() + 25), day);
    }

    void thePanesAroundThePageHaveNames() { QCOMPARE(frame->memoView()->accessibleName(), QStringLiteral("ﾒﾓ")); }
};

QTEST_MAIN(TestPageAccessibility)
#include "TestPageAccessibility.moc"
