// The fuel page in the real main window: its list pane, the car-name dialog on
// the head, the refuelling dialog, and the settings sheet behind "ﾌﾟﾛﾊﾟﾃｨ".
#include "tests/support/Records.h"
#include "tests/support/qt/ShownFrame.h"

#include "dialogs/DlgCarName.h"
#include "dialogs/DlgModeBar.h"
#include "dialogs/DlgNenpiList.h"
#include "dialogs/DlgNenpiRecord.h"
#include "dialogs/DlgPropertySheet.h"
#include "res/CommandTable.h"
#include "tests/ui/DialogProbe.h"
#include "ui/VemoraView.h"
#include "widgets/CheckedSpinBox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>

namespace {

using probe::Control;
using probe::Retype;

// Searches all descendants, not just direct children, and returns the first whose object name,
// accessible name or "text" property equals name. That lets a button be found by its caption. A
// widget without a text property yields an empty string there. The result is nullptr when nothing
// matches.
template <class T>
T* Child(const QWidget& parent, const QString& name) {
    for (T* child : parent.findChildren<T*>())
        if (child->objectName() == name || child->accessibleName() == name ||
            child->property("text").toString() == name)
            return child;
    return nullptr;
}

} // namespace

// The tests use the page as a user would: init switches the window to the fuel page through the
// mode bar, and clicks and retyped fields do the rest. Modal dialogs are answered by a ModalAnswer
// set up before the click that opens them. Results are read from the document's records, from the
// model behind the list pane or from the in-memory profile.
class TestFuelPage : public test_support::FrameTest {
    Q_OBJECT

private slots:
    void init() {
        OpenFrame();
        // The mouse events below need a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&shown->frame));
        QTest::mouseClick(Child<QPushButton>(*view->modeBar(), QStringLiteral("燃費計算")), Qt::LeftButton);
        QCOMPARE(doc->view.mode, Mode::fuel);
    }
    void cleanup() { CloseFrame(); }

    void headNamesTheCarAndTheListShowsANewRefuelling() {
        QVERIFY(view->nenpiListPane()->isVisible());
        ModalAnswer<CDlgCarName> carName([](CDlgCarName& dialog) {
            Retype(Child<QLineEdit>(dialog, QStringLiteral("carName")), QStringLiteral("軽トラ"));
            QTest::mouseClick(Child<QRadioButton>(dialog, QStringLiteral("ﾊｲｵｸ")), Qt::LeftButton);
            QTest::mouseClick(Control<QPushButton>(dialog, "ok"), Qt::LeftButton);
        });
        // The point is given in page coordinates; subtracting the scroll position turns it into
        // the viewport coordinates that mouseDClick expects.
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, QPoint(300, 30) - view->scrollPosition());
        // The page had no car before, so accepting the dialog has created the record.
        QCOMPARE(doc->records.nenpiList.GetCount(), 1);
        const CNenpi& car = *doc->records.nenpiList.begin();
        QCOMPARE(car.carName, probe::Sjis(QStringLiteral("軽トラ")));
        // The ﾊｲｵｸ button is stored as 2.
        QCOMPARE(car.fuelType, 2);

        ModalAnswer<CDlgNenpiRecord> record([](CDlgNenpiRecord& dialog) {
            Retype(Control<CCheckedSpinBox>(dialog, "yen"), QStringLiteral("150"));
            Retype(Control<CCheckedSpinBox>(dialog, "ryou"), QStringLiteral("30.5"));
            Retype(Control<CCheckedSpinBox>(dialog, "kyori"), QStringLiteral("400"));
            QTest::mouseClick(Control<QPushButton>(dialog, "ok"), Qt::LeftButton);
        });
        QTest::mouseClick(Child<QPushButton>(*view->nenpiListPane(), QStringLiteral("追加")), Qt::LeftButton);
        const auto* list = Child<QTreeView>(*view->nenpiListPane(), QStringLiteral("nenpiList"));
        const QAbstractItemModel& rows = *list->model();
        // Polls with the event loop running until a row arrives, and fails if none does in time.
        QTRY_VERIFY(rows.rowCount() >= 1);
        bool found = false;
        // The row is looked for, not assumed to be at a fixed place. Column 1 shows the yen and
        // column 3 the kyori typed above.
        for (int i = 0; i < rows.rowCount(); ++i)
            found = found || (rows.index(i, 1).data().toString() == QStringLiteral("150") &&
                              rows.index(i, 3).data().toString() == QStringLiteral("400"));
        QVERIFY(found);
    }

    void theListFollowsThePage() {
        // The refuelling belongs to page 2 while another page is showing, so the list stays empty
        // until the page is turned. The amount 255 is in tenths and appears as "25.5".
        test_support::AddCar(*doc, 2, {{CDateTime(2026, 12, 1, 9, 30, 0), 160, 255, 300}});
        const auto* list = Child<QTreeView>(*view->nenpiListPane(), QStringLiteral("nenpiList"));
        QCOMPARE(list->model()->rowCount(), 0);
        QTest::mouseClick(Child<QPushButton>(*view->modeBar(), QStringLiteral("次へ")), Qt::LeftButton);
        QCOMPARE(doc->view.s_nenpipage, 2);
        QCOMPARE(list->model()->rowCount(), 1);
        QCOMPARE(list->model()->index(0, 2).data().toString(), QStringLiteral("25.5"));
    }

    void propertiesWaitForTheLockWhileSecurityIsOn() {
        doc->settings.securityOn = 1;
        // The single lock answer is a refusal, so the command must end in the message and no sheet
        // may be open afterwards.
        shown->t.prompt.lockAnswers.push_back({false, {}});
        shown->frame.action(res::cmd::kProperties)->trigger();
        QCOMPARE(shown->t.prompt.asked.back(), std::string("message:ｾｷｭﾘﾃｨ機能により設定変更はできません！"));
        QVERIFY(!QApplication::activeModalWidget());
    }

    void propertiesOkAppliesTheSettings() {
        ModalAnswer<CDlgPropertySheet> sheet(
            [](CDlgPropertySheet& dialog) { QTest::mouseClick(Control<QPushButton>(dialog, "ok"), Qt::LeftButton); });
        shown->frame.action(res::cmd::kProperties)->trigger();
        // The default of -1 would come back if the key were absent, so reading 0 proves that
        // pressing ok wrote the setting.
        QCOMPARE(shown->t.profile.GetProfileInt("Settings", "cursor", -1), 0);
        QCOMPARE(shown->t.profile.GetProfileInt("Settings", "shukujitsu", -1), 0);
    }
};

QTEST_MAIN(TestFuelPage)
#include "TestFuelPage.moc"
