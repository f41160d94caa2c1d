// Editing on the page in the real main window: mouse and keys on the page
// view, the entry and calendar dialogs answered through their widgets.
#include "tests/support/qt/ShownFrame.h"

#include "app/MemoView.h"

#include "dialogs/DlgContact.h"
#include "dialogs/DlgDayTitle.h"
#include "dialogs/DlgHoliday.h"
#include "dialogs/DlgHourLine.h"
#include "dialogs/DlgJumpDate.h"
#include "dialogs/DlgStation.h"
#include "model/VemoraDoc.h"
#include "res/CommandTable.h"
#include "tests/ui/DialogProbe.h"
#include "ui/VemoraView.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>

namespace {

using namespace res::cmd;
using probe::ClickBox;
using probe::Control;
using probe::Retype;
using probe::Sjis;

// The centre of the cell of day d in May 2000 (1 May is a Monday).
QPoint May2000Cell(int day) { return {20 + 80 * (day % 7) + 40, 65 + 50 * (day / 7) + 25}; }

// A real mouse press on the button, so the dialog runs its own checks on OK and may stay open, as
// the contact dialog does without a name.
void ClickOk(QDialog& dialog) { QTest::mouseClick(Control<QPushButton>(dialog, "ok"), Qt::LeftButton); }

} // namespace

// The frame, its document and its view come from FrameTest and are new for each test, so no test
// sees the records or settings of another.
class TestPageEditing : public test_support::FrameTest {
    Q_OBJECT

    QWidget* page() const { return view->viewport(); }
    // Tests give points on the whole page, while mouse events need points in the viewport. With
    // the page scrolled by (100, 60), the page point (300, 190) becomes (200, 130).
    QPoint OnScreen(QPoint pagePoint) const { return pagePoint - view->scrollPosition(); }
    void Click(QPoint pagePoint) { QTest::mouseClick(page(), Qt::LeftButton, {}, OnScreen(pagePoint)); }
    void DoubleClick(QPoint pagePoint) { QTest::mouseDClick(page(), Qt::LeftButton, {}, OnScreen(pagePoint)); }

    // Puts the date straight into the document, without the date dialog. The views are told
    // afterwards, so that they lay out the month May2000Cell counts on. Day 3 is the starting
    // selection.
    void ShowMay2000() {
        doc->view.calYear = 2000;
        doc->view.calMonth = 5;
        doc->view.calDay = 3;
        shown->frame.InitialUpdateViews();
    }

private slots:
    // Runs before each test. Events are sent only once the window is exposed, and the view needs
    // the focus because the keys go to it.
    void init() {
        OpenFrame();
        QVERIFY(QTest::qWaitForWindowExposed(&shown->frame));
        view->setFocus();
    }
    void cleanup() { CloseFrame(); }

    void dateDialogThenClickDoubleClickAndKeysTitleTwoDays() {
        // The answer must exist before the action is triggered: the trigger returns only when the
        // modal dialog has closed, and the check below it relies on that.
        ModalAnswer<CDlgJumpDate> date([](CDlgJumpDate& dialog) {
            Retype(Control(dialog, "year"), QStringLiteral("2000"));
            Retype(Control(dialog, "month"), QStringLiteral("5"));
            Retype(Control(dialog, "day"), QStringLiteral("1"));
            ClickOk(dialog);
        });
        shown->frame.action(kCalendarGoTo)->trigger();
        QCOMPARE(std::tuple(doc->view.calYear, doc->view.calMonth, doc->view.calDay), std::tuple(2000, 5, 1));

        // Day 15 lies in column 1 (15 % 7) and row 2 (15 / 7), which gives the point (140, 190).
        Click(May2000Cell(15));
        QCOMPARE(doc->view.calDay, 15);
        QCOMPARE(shown->frame.memoView()->toPlainText(), QString());
        int titles = 0;
        // One answer serves both dialogs of this test, and the counter tells them apart: 0 for the
        // 15th, 1 for the 16th. It goes up only after the prompt has been compared. A failing
        // check leaves just the lambda, before OK is pressed.
        ModalAnswer<CDlgDayTitle> title([&titles](CDlgDayTitle& dialog) {
            const QString prompt = Control<QLabel>(dialog, "prompt")->text();
            QCOMPARE(prompt, titles == 0 ? QStringLiteral("2000年5月15日のﾀｲﾄﾙが、24文字以内で入力できるよーん。")
                                         : QStringLiteral("2000年5月16日のﾀｲﾄﾙが、24文字以内で入力できるよーん。"));
            Retype(Control(dialog, "title"), titles++ == 0 ? QStringLiteral("歯医者") : QStringLiteral("会議 10:00"));
            ClickOk(dialog);
        });
        DoubleClick(May2000Cell(15));
        // The arrow moves the selection from 15 to 16, and Return then opens the title dialog for
        // the selected day, as the double click did for the 15th.
        QTest::keyClick(view, Qt::Key_Right);
        QCOMPARE(doc->view.calDay, 16);
        QTest::keyClick(view, Qt::Key_Return);

        QCOMPARE(doc->records.dayTitleList.GetCount(), 2);
        // The keys are year, month and day, and the 15th comes before the 16th. Expected texts
        // pass through Sjis because the records hold encoded bytes, not QStrings.
        auto it = doc->records.dayTitleList.begin();
        QCOMPARE(std::tuple(it->key1, it->key2, it->key3), std::tuple(2000, 5, 15));
        QCOMPARE(it->text, Sjis(QStringLiteral("歯医者")));
        ++it;
        QCOMPARE(it->key3, 16);
        QCOMPARE(it->text, Sjis(QStringLiteral("会議 10:00")));
        QVERIFY(doc->IsModified());
    }

    void restDaysDialogStartsFromTheDocumentAndOkStores() {
        ModalAnswer<CDlgHoliday> restDays([](CDlgHoliday& dialog) {
            // These states come from the untouched document: Saturday, Sunday and the holidays are
            // rest days, Wednesday is not.
            QVERIFY(Control<QCheckBox>(dialog, "saturday")->isChecked());
            QVERIFY(Control<QCheckBox>(dialog, "sunday")->isChecked());
            QVERIFY(Control<QCheckBox>(dialog, "holidays")->isChecked());
            QVERIFY(!Control<QCheckBox>(dialog, "wednesday")->isChecked());
            ClickBox(Control<QCheckBox>(dialog, "wednesday"));
            ClickBox(Control<QCheckBox>(dialog, "holidays"));
            ClickOk(dialog);
        });
        // A disabled action ignores trigger(), so the dialog would never open and its checks would
        // never run.
        QVERIFY(shown->frame.action(kRestDays)->isEnabled());
        shown->frame.action(kRestDays)->trigger();
        // The array runs from Sunday at 0 to Saturday at 6. Wednesday, index 3, joins the two
        // weekend days, and the holidays are kept in a field of their own.
        QCOMPARE(doc->records.restDays, (std::array<int32_t, 7>{1, 0, 0, 1, 0, 0, 1}));
        QCOMPARE(doc->records.holidayRest, 0);
        QVERIFY(doc->IsModified());
    }

    void mailRowRefusesAnEmptyNameThenStoresTheEntry() {
        shown->frame.action(kModeMail)->trigger();
        // Rows are 25 high and start at y = 45, counted from 0. The 12 puts the point near the
        // middle of the row: y = 157 falls in row 4.
        const QPoint row4(60, 45 + 25 * 4 + 12);
        Click(row4);
        QCOMPARE(doc->view.mailRow, 4);
        QStringList refusals;
        ModalAnswer<CDlgContact> contact([&refusals](CDlgContact& dialog) {
            // The refusal is a second modal box inside the contact dialog, so its answer has to be
            // in place before OK is clicked. Its texts are copied out because it ends with the
            // lambda.
            MessageBoxAnswer answer;
            ClickOk(dialog); // no name yet
            refusals = answer.texts;
            // A refused OK keeps the dialog open, so the same one can be filled in and accepted.
            QVERIFY(dialog.isVisible());
            Retype(Control(dialog, "name"), QStringLiteral("山田花子"));
            Retype(Control(dialog, "email"), QStringLiteral("hanako@example.jp"));
            Retype(Control(dialog, "phone"), QStringLiteral("090-1234-5678"));
            Retype(Control(dialog, "other"), QStringLiteral("大学の友達"));
            ClickOk(dialog);
        });
        DoubleClick(row4);
        QCOMPARE(refusals, QStringList{QStringLiteral("名前だけでも入力してね。")});
        QCOMPARE(doc->records.mailEntryList.GetCount(), 1);
        const CMail& entry = *doc->records.mailEntryList.begin();
        // The row is the one clicked, counted from 0, while the page shown at the start is number
        // 1.
        QCOMPARE(std::tuple(entry.row, entry.page), std::tuple(4, 1));
        QCOMPARE(entry.name, Sjis(QStringLiteral("山田花子")));
        QCOMPARE(entry.email, Sjis(QStringLiteral("hanako@example.jp")));
        QCOMPARE(entry.phone, Sjis(QStringLiteral("090-1234-5678")));
        QCOMPARE(entry.other, Sjis(QStringLiteral("大学の友達")));
    }

    void timetableHeadAndHourDialogs() {
        shown->frame.action(kModeJikoku)->trigger();
        ModalAnswer<CDlgStation> station([](CDlgStation& dialog) {
            QVERIFY(Control<QRadioButton>(dialog, "weekday")->isChecked());
            Retype(Control(dialog, "station"), QStringLiteral("高尾"));
            Retype(Control(dialog, "direction"), QStringLiteral("東京方面"));
            ClickBox(Control<QRadioButton>(dialog, "holiday"));
            ClickOk(dialog);
        });
        // This point lies above the hour rows, in the head of the timetable, and so opens the
        // station dialog instead of the hour dialog.
        DoubleClick({300, 40});
        // y = 155 selects slot 3, which stands for 8 o'clock, as the prompt below confirms.
        const QPoint hour8(150, 80 + 25 * 3);
        Click(hour8);
        QCOMPARE(doc->view.jikokuSlot, 3);
        ModalAnswer<CDlgHourLine> hour([](CDlgHourLine& dialog) {
            QCOMPARE(Control<QLabel>(dialog, "prompt")->text(), QStringLiteral("8時の時刻を入力してね。"));
            Retype(Control(dialog, "hourLine"), QStringLiteral("05 25 45"));
            ClickOk(dialog);
        });
        DoubleClick(hour8);

        // Both dialogs wrote to one record: the hour line went into the timetable whose head was
        // entered first, with day type 1 for the holiday button.
        QCOMPARE(doc->records.jikokuList.GetCount(), 1);
        const CJikoku& timetable = *doc->records.jikokuList.begin();
        QCOMPARE(timetable.station, Sjis(QStringLiteral("高尾")));
        QCOMPARE(timetable.direction, Sjis(QStringLiteral("東京方面")));
        QCOMPARE(timetable.dayType, 1);
        QCOMPARE(timetable.lines[3], Sjis(QStringLiteral("05 25 45")));
    }

    void aScrolledViewActsOnTheCellUnderThePointer() {
        ShowMay2000();
        shown->frame.resize(420, 420);
        // The scroll range grows only once the resize has been handled, hence the waiting check.
        // Below 100, setValue would be cut short and the test would scroll less than it means to.
        QTRY_VERIFY(view->horizontalScrollBar()->maximum() > 100);
        view->horizontalScrollBar()->setValue(100);
        view->verticalScrollBar()->setValue(qMin(60, view->verticalScrollBar()->maximum()));
        QVERIFY(view->scrollPosition().x() == 100);
        // Day 17 is at x = 300 on the page but at 200 in the viewport. A view that forgot the
        // horizontal scroll would find column 2 there instead of 3, and so another day.
        Click(May2000Cell(17));
        QCOMPARE(doc->view.calDay, 17);
        ModalAnswer<CDlgDayTitle> title([](CDlgDayTitle& dialog) {
            Retype(Control(dialog, "title"), QStringLiteral("x"));
            ClickOk(dialog);
        });
        DoubleClick(May2000Cell(17));
        QCOMPARE(doc->records.dayTitleList.GetCount(), 1);
        QCOMPARE(doc->records.dayTitleList.begin()->key3, 17);
    }

    void theDeleteKeyOnThePageDoesNothing() {
        ShowMay2000();
        int deletes = 0;
        QAction* del = shown->frame.action(kEditDelete);
        // Enabled by hand, since a disabled action would keep the count at 0 even if the key
        // reached it.
        del->setEnabled(true);
        connect(del, &QAction::triggered, this, [&deletes] { ++deletes; });
        QTest::keyClick(view, Qt::Key_Delete);
        QTest::keyClick(view, Qt::Key_Space);
        QCOMPARE(deletes, 0);
        QCOMPARE(doc->view.calDay, 3);
        QVERIFY(!doc->IsModified());
    }

    void pointerShapeFollowsTheSetting() {
        // Each setting with the hot spot its pointer must have, which tells the three shapes
        // apart, as all their pictures are 32 by 32.
        const std::pair<int, QPoint> shapes[] = {{0, {2, 4}}, {1, {2, 3}}, {2, {0, 0}}};
        for (const auto& [setting, hotSpot] : shapes) {
            doc->settings.cursorShape = setting;
            view->UpdatePointerShape();
            QVERIFY(page()->testAttribute(Qt::WA_SetCursor));
            QCOMPARE(page()->cursor().hotSpot(), hotSpot);
            QCOMPARE(page()->cursor().pixmap().size(), QSize(32, 32));
        }
        // A value outside 0 to 2 takes the page's own cursor away again, even though the loop has
        // just set one.
        doc->settings.cursorShape = 7;
        view->UpdatePointerShape();
        QVERIFY(!page()->testAttribute(Qt::WA_SetCursor));
    }

    void menuActionsNameThemselvesWithoutTheirKeys() {
        // The text keeps its mnemonic but carries no key name; the key is held in the action's
        // shortcut alone.
        QAction* cut = shown->frame.action(kEditCut);
        QCOMPARE(cut->text(), QStringLiteral("切り取り(&T)"));
        QCOMPARE(cut->shortcut(), QKeySequence(QStringLiteral("Ctrl+X")));
    }
};

QTEST_MAIN(TestPageEditing)
#include "TestPageEditing.moc"
