// Paging, the mode bar and the graph-kind bar, the page's Edit commands and
// the calendar jumps in the real main window.
#include "tests/support/Records.h"
#include "tests/support/qt/ShownFrame.h"

#include "app/MemoView.h"
#include "dialogs/DlgGraphKind.h"
#include "dialogs/DlgModeBar.h"
#include "res/CommandTable.h"
#include "ui/VemoraView.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using namespace res::cmd;

} // namespace

// Drives the main window as a user would, with clicks on the bars, menu actions and keys, and then
// reads the outcome from the document's view state, its records, the enabled and checked states of
// the actions and the messages the test prompt has collected. Each test starts from a new frame
// with 5 December 2000 selected.
class TestPageCommands : public test_support::FrameTest {
    Q_OBJECT

    QPushButton* Button(const char* text) const {
        // The lookup goes by object name, which must match the given text exactly, half-width kana
        // included. Without a match the result is null, and Press passes it on unchecked.
        return view->modeBar()->findChild<QPushButton*>(QString::fromUtf8(text));
    }
    void Press(const char* text) { QTest::mouseClick(Button(text), Qt::LeftButton); }

private slots:
    void init() {
        OpenFrame();
        // Shortcuts and keyboard focus need an active window, so being exposed would not be enough
        // here.
        QVERIFY(QTest::qWaitForWindowActive(&shown->frame));
        view->setFocus();
        // December makes the next month fall into another year, which the paging test relies on.
        doc->view.calYear = 2000;
        doc->view.calMonth = 12;
        doc->view.calDay = 5;
    }
    void cleanup() { CloseFrame(); }

    void barButtonsTurnMonthsAndGoHome() {
        Press("次へ");
        // The month goes from 12 to 1 and carries into 2001, while the day stays 5.
        QCOMPARE(std::tuple(doc->view.calYear, doc->view.calMonth, doc->view.calDay), std::tuple(2001, 1, 5));
        Press("前へ");
        Press("前へ");
        // Two steps back from January 2001 pass December and end in November 2000, across the
        // year's end again.
        QCOMPARE(std::tuple(doc->view.calYear, doc->view.calMonth), std::tuple(2000, 11));
        Press("■");
        // Compared with the document's own idea of today, so the test holds on whatever date it
        // runs.
        QCOMPARE(std::tuple(doc->view.calYear, doc->view.calMonth, doc->view.calDay),
                 std::tuple(doc->view.todayYear, doc->view.todayMonth, doc->view.todayDay));
        QVERIFY(view->hasFocus()); // the page keeps the keyboard
    }

    void menuForwardIsTheBarsNextAndTheLimitsAreTold() {
        Press("時刻表");
        QCOMPARE(doc->view.mode, Mode::timetable);
        doc->view.jikokuPage = 3;
        shown->frame.action(kPageForward)->trigger();
        QCOMPARE(doc->view.jikokuPage, 4);
        // One step back from the menu and one from the bar: 4 to 3 to 2. If either did nothing,
        // the page would still be 3.
        shown->frame.action(kPageBack)->trigger();
        Press("前へ");
        QCOMPARE(doc->view.jikokuPage, 2);

        // Both ends are tried: a step forward from 49 and a step back from 1 must each give a
        // message.
        doc->view.jikokuPage = 49;
        Press("次へ");
        doc->view.jikokuPage = 1;
        Press("前へ");
        // The whole list is compared, so the paging steps before the limits must not have asked
        // anything.
        QCOMPARE(shown->t.prompt.asked, (std::vector<std::string>{"message:これ以上のデータは作成できません。",
                                                                  "message:最初のページです。"}));
        QCOMPARE(doc->view.jikokuPage, 1);
    }

    void modeButtonsSwitchAndShowTheFuelBarsOnlyInTheFuelMode() {
        // The fuel mode comes first, so the modes after it also prove that the graph-kind bar is
        // hidden again.
        const std::pair<const char*, int> buttons[] = {{"燃費計算", 3}, {"ﾒｰﾙ・携帯", 1}, {"予定表", 0}};
        for (const auto& [text, mode] : buttons) {
            Press(text);
            QCOMPARE(ModeNumber(doc->view.mode), mode);
            // The default -1 is no mode number, so a setting that was never written fails the
            // comparison.
            QCOMPARE(shown->t.profile.GetProfileInt("Settings", "joutai", -1), mode);
            QCOMPARE(view->graphKindBar()->isVisible(), mode == 3);
            QCOMPARE(shown->frame.action(kModeNenpi)->isChecked(), mode == 3);
        }
    }

    void graphKindClicksRedrawAndTheChoiceOutlivesAModeChange() {
        Press("燃費計算");
        QTest::mouseClick(view->graphKindBar()->findChild<QRadioButton*>(QStringLiteral("燃費")), Qt::LeftButton);
        QCOMPARE(doc->view.graphKind, 3);
        Press("予定表");
        Press("燃費計算");
        // Both the button and the document are checked after the trip through the calendar, so
        // neither may fall back to another kind on return.
        QVERIFY(view->graphKindBar()->findChild<QRadioButton*>(QStringLiteral("燃費"))->isChecked());
        QCOMPARE(doc->view.graphKind, 3);
    }

    void enterAndEscapeInsideTheBarsDoNothing() {
        QPushButton* next = Button("次へ");
        next->setFocus(Qt::TabFocusReason);
        QVERIFY(next->hasFocus());
        // The keys go straight to the focused button. Next would turn December 2000 into January
        // 2001, so an unchanged month shows that Return did not press it.
        QTest::keyClick(next, Qt::Key_Return);
        QTest::keyClick(next, Qt::Key_Escape);
        QVERIFY(view->modeBar()->isVisible());
        QCOMPARE(std::tuple(doc->view.calYear, doc->view.calMonth), std::tuple(2000, 12)); // no page step, no dialog
        QVERIFY(!QApplication::activeModalWidget());
    }

    void pageEditCommandsCopyAndPasteTitlesWithTheQuestion() {
        test_support::AddDayTitle(*doc, 2000, 12, 5, "忘年会");
        // Paste stays disabled until something has been copied from the page.
        QVERIFY(!shown->frame.action(kEditPaste)->isEnabled());
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier); // the shortcut reaches the page's copy
        QVERIFY(shown->frame.action(kEditPaste)->isEnabled());
        // Copying changes no record and so leaves nothing to undo.
        QVERIFY(!shown->frame.action(kEditUndo)->isEnabled());

        QTest::keyClick(view, Qt::Key_Right);
        // The 6th has no title yet, so this paste goes through without a question.
        shown->frame.action(kEditPaste)->trigger();
        // The answer has to be queued before the paste that asks for it. Back on the 5th, which
        // has a title, the paste asks first, and cancelling leaves the records alone.
        shown->t.prompt.messageAnswers.push_back(CPrompt::answerCancel);
        QTest::keyClick(view, Qt::Key_Left);
        shown->frame.action(kEditPaste)->trigger();
        // One question for two pastes: only the one onto the occupied day asked.
        QCOMPARE(shown->t.prompt.asked, std::vector<std::string>{"message:現在のﾃﾞｰﾀに上書きしますか？"});
        QCOMPARE(doc->records.dayTitleList.GetCount(), 2);
        shown->frame.action(kEditDelete)->trigger();
        QCOMPARE(doc->records.dayTitleList.GetCount(), 1);
        // The delete took the title of the selected 5th, so the one left is the pasted copy on the
        // 6th.
        QCOMPARE(doc->records.dayTitleList.begin()->key3, 6);
    }

    void undoAndRedoKeysTakeAPasteBackWhereItWasMade() {
        test_support::AddDayTitle(*doc, 2000, 12, 5, "忘年会");
        // Adding the title directly is preparation. With the undo list and the modified flag
        // cleared, the paste below is the only step to undo, and undoing it must bring the
        // document back to unmodified.
        doc->undo.Clear(); // as opened
        doc->SetModifiedFlag(false);
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(view, Qt::Key_Right);
        shown->frame.action(kEditPaste)->trigger();
        QCOMPARE(doc->records.dayTitleList.GetCount(), 2);
        QCOMPARE(shown->frame.action(kEditUndo)->statusTip(), QStringLiteral("貼り付けを元に戻します"));
        // Moves away from the place of the paste in both mode and day, so that the undo has to
        // bring both back.
        Press("ﾒｰﾙ・携帯");
        doc->view.calDay = 20;

        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        // The count goes from 2 back to 1, leaving the title on the 5th that was there before the
        // paste.
        QCOMPARE(doc->records.dayTitleList.GetCount(), 1);
        QCOMPARE(doc->view.mode, Mode::schedule);
        QCOMPARE(doc->view.calDay, 6); // where the paste went
        QVERIFY(shown->frame.action(kModeSchedule)->isChecked());
        QVERIFY(!doc->IsModified());
        QVERIFY(!shown->frame.action(kEditUndo)->isEnabled());
        QVERIFY(shown->frame.action(kEditRedo)->isEnabled());
        QCOMPARE(shown->frame.action(kEditRedo)->statusTip(), QStringLiteral("貼り付けをやり直します"));

        // Redo mirrors the undo: the second title returns, the document counts as modified again
        // and no further redo is left.
        QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(doc->records.dayTitleList.GetCount(), 2);
        QVERIFY(doc->IsModified());
        QVERIFY(!shown->frame.action(kEditRedo)->isEnabled());
    }

    // Neither init nor this test adds a record, so the jump to the first entry finds nothing and
    // has to say so through the prompt.
    void calendarJumpsSayWhenThereIsNothingToFind() {
        shown->frame.action(kCalendarFirst)->trigger();
        QCOMPARE(shown->t.prompt.asked, std::vector<std::string>{"message:探したいけどデータがないっすよ。"});
    }
};

QTEST_MAIN(TestPageCommands)
#include "TestPageCommands.moc"
