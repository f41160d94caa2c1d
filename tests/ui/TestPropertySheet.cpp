// The property command and its sheet driven through their widgets: the lock
// before it, the profile values written in their order on OK and nothing on
// Cancel, the reference price, the password kept only in its protected form,
// the password change and file information dialogs, the holiday rules page
// and the window kept on top.
#include "DialogProbe.h"
#include "dialogs/DlgFileInfo.h"
#include "dialogs/DlgPassChange.h"
#include "dialogs/DlgPropertySheet.h"
#include "model/SettingsStore.h"
#include "model/VemoraDoc.h"
#include "platform/ScriptedPrompt.h"
#include "settings/Credentials.h"
#include "widgets/CheckedSpinBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include <functional>

using probe::ClickOk;
using probe::Control;
using probe::ShowActive;
using probe::Sjis;

namespace {

// Finds a child by its visible text or accessible name, for controls the tests do not address by
// object name. The search goes through all descendants, hidden tab pages included, and returns the
// first match, or null if there is none. The text must match exactly, half-width kana included.
template <class T>
T* ByText(const QWidget& parent, const QString& text) {
    for (T* widget : parent.findChildren<T*>())
        if (widget->text() == text || widget->accessibleName() == text) return widget;
    return nullptr;
}

// Shows the sheet's page with this tab title, as a click on its tab does.
void ShowTab(CDlgPropertySheet& sheet, const QString& title) {
    // The click goes to the bar in its own coordinates, so the switch takes the route a user's
    // click takes and the page being left can refuse it. Callers that care check CurrentTab
    // afterwards; a title that matches no tab clicks nothing.
    QTabBar* bar = sheet.findChild<QTabWidget*>()->tabBar();
    for (int i = 0; i < bar->count(); ++i)
        if (bar->tabText(i) == title) QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(i).center());
}

QString CurrentTab(const CDlgPropertySheet& sheet) {
    const QTabWidget* tabs = sheet.findChild<QTabWidget*>();
    return tabs->tabText(tabs->currentIndex());
}

// Replaces a field's content by key events instead of setText, so that the widget's own input
// handling sees each step. The old content is selected and deleted first; without that the new
// text would be added to it, for example 100 typed into a field that already shows a price.
void TypeInto(QWidget* field, const QString& text) {
    field->setFocus();
    // selectAll is not a QWidget method, so the two field types need their own casts. Another kind
    // of widget would get the keys without a selection.
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
    else if (auto* box = qobject_cast<CCheckedSpinBox*>(field))
        box->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    probe::Type(field, text);
}

using SheetAction = std::function<void(CDlgPropertySheet&)>;

} // namespace

// Most tests follow one path: init builds a fresh profile store, prompt and document, Run opens
// the sheet and hands it to a lambda that works its widgets, and the test then compares the store,
// the document's settings and the prompt's record. Checks inside a lambda return only from that
// lambda, so the test body goes on after one fails. The password and file information dialogs,
// ApplySheetSettings and ApplyAlwaysOnTop are also tested without the sheet.
class TestPropertySheet : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and each data row, so no setting carries over
    // from one to the next.
    void init() {
        m_profile = std::make_unique<CMemoryProfileStore>();
        SkipFirstRun(*m_profile);
        // The name and the password must be in the store before the document is made, because the
        // document takes its settings from the profile when it is constructed.
        m_profile->WriteProfileString(profile_names::kSettings, profile_names::kName, Sjis(QStringLiteral("太郎")));
        m_profile->WriteProfileString(profile_names::kSettings, profile_names::kFile,
                                      settings::ProtectPassword(CString("secret")));
        m_prompt = std::make_unique<CScriptedPrompt>();
        m_doc = std::make_unique<CVemoraDoc>(*m_profile, *m_prompt);
    }

    void okWritesEverySettingInOrder() {
        // The store's log already holds the writes made by init; the count taken here separates
        // them from those made by OK.
        const std::size_t before = m_profile->writes().size();
        int sheets = 0;
        const bool confirmed = Run([&](CDlgPropertySheet& sheet) {
            // Counts the sheets, because the checks in the lambda would be skipped without notice
            // if no sheet opened.
            ++sheets;
            QCOMPARE(sheet.windowTitle(), QStringLiteral("ﾌﾟﾛﾊﾟﾃｨ"));
            QCOMPARE(Control<QLineEdit>(sheet, "userName")->text(), QStringLiteral("太郎"));
            TypeInto(Control<QLineEdit>(sheet, "userName"), QStringLiteral("花子"));
            // A click toggles the box, so the 1 expected below for this entry and for the double
            // start relies on both boxes being off at first.
            QTest::mouseClick(ByText<QCheckBox>(sheet, QStringLiteral("起動時のﾊﾟｽﾜｰﾄﾞを有効にする")), Qt::LeftButton);
            QTest::mouseClick(ByText<QCheckBox>(sheet, QStringLiteral("２重起動の防止")), Qt::LeftButton);
            QTest::mouseClick(ByText<QRadioButton>(sheet, QStringLiteral("えんぴつ")), Qt::LeftButton);
            ShowTab(sheet, QStringLiteral("燃費計算"));
            TypeInto(Control<CCheckedSpinBox>(sheet, "priceHaioku"), QStringLiteral("100"));
            QTest::mouseClick(ByText<QRadioButton>(sheet, QStringLiteral("ﾊｲｵｸ")), Qt::LeftButton);
            QCOMPARE(ClickOk(sheet), QString());
        });
        QVERIFY(confirmed);
        QCOMPARE(sheets, 1);

        using namespace profile_names;
        std::vector<std::string> written;
        // Takes only the entry names written after the sheet was opened, in the order of writing.
        // A missing, extra or repeated entry then fails the comparison as surely as a changed
        // order.
        for (auto it = m_profile->writes().begin() + long(before); it != m_profile->writes().end(); ++it)
            written.push_back(it->second);
        // All fourteen entries are expected, including those the lambda did not touch: OK writes
        // the whole set, not only the changes. A new setting on the sheet has to be added here at
        // its place in the order.
        QCOMPARE(written, (std::vector<std::string>{kName, kPass, kTemae, kFile, kNijuukidou, kCursor, kSettei,
                                                    kNenpiKind, kNenpiGasorin, kNenpiKeiyu, kNenpiHaioku, kNenpiNedan,
                                                    kShukujitsu, kBackup}));
        QCOMPARE(ProfileString(kName), Sjis(QStringLiteral("花子")));
        // The choices are stored as numbers: えんぴつ gives cursor 2 and ﾊｲｵｸ gives fuel kind 2. The
        // reference price kNenpiNedan is not typed anywhere; it is 100 because fuel kind 2 takes
        // the high-octane price, which was just set to 100.
        const std::pair<const char*, int> ints[] = {
            {kPass, 1},          {kTemae, 0},        {kNijuukidou, 1},    {kCursor, 2},
            {kSettei, 0},        {kNenpiKind, 2},    {kNenpiGasorin, 85}, {kNenpiKeiyu, 70},
            {kNenpiHaioku, 100}, {kNenpiNedan, 100}, {kShukujitsu, 0},    {kBackup, 1},
        };
        for (const auto& [entry, value] : ints) QCOMPARE(ProfileInt(entry), value);
        // The document holds the same values at once.
        QCOMPARE(m_doc->settings.userName, Sjis(QStringLiteral("花子")));
        QCOMPARE(m_doc->settings.startPassword, 1);
        QCOMPARE(m_doc->settings.noDoubleStart, 1);
        QCOMPARE(m_doc->settings.cursorShape, 2);
        QCOMPARE(m_doc->settings.refKind, 2);
        QCOMPARE(m_doc->settings.priceHaioku, 100);
        QCOMPARE(m_doc->settings.refPrice, 100);
        // The password is checked through CheckPassword, since the settings hold its protected
        // form and not the text "secret".
        QVERIFY(settings::CheckPassword(CString("secret"), m_doc->settings.password));
        QVERIFY(!m_doc->IsModified()); // settings are no part of the file
    }

    void backupIsSwitchedOnTheFirstPageByItsKey() {
        QCOMPARE(m_doc->settings.backup, 1);
        const bool confirmed = Run([](CDlgPropertySheet& sheet) {
            QCOMPARE(CurrentTab(sheet), QStringLiteral("暦丸全般"));
            auto* box = Control<QCheckBox>(sheet, "backup");
            QVERIFY(box->isVisible());
            QVERIFY(box->isChecked());
            QCOMPARE(box->accessibleName(), QStringLiteral("保存前のﾌｧｲﾙをﾊﾞｯｸｱｯﾌﾟする"));
            // Shortcuts reach only the active window, so Alt+B sent before the sheet is active
            // could be lost.
            QVERIFY(QTest::qWaitForWindowActive(&sheet));
            QTest::keyClick(&sheet, Qt::Key_B, Qt::AltModifier);
            // Waits for the box to change while events are processed, instead of expecting it
            // right after the key.
            QTRY_VERIFY(!box->isChecked());
            QVERIFY(box->hasFocus());
            QCOMPARE(ClickOk(sheet), QString());
        });
        QVERIFY(confirmed);
        QCOMPARE(ProfileInt(profile_names::kBackup), 0);
        QCOMPARE(m_doc->settings.backup, 0);
    }

    void cancelWritesNothing() {
        const std::size_t before = m_profile->writes().size();
        const bool confirmed = Run([](CDlgPropertySheet& sheet) {
            TypeInto(Control<QLineEdit>(sheet, "userName"), QStringLiteral("花子"));
            QTest::mouseClick(Control<QPushButton>(sheet, "cancel"), Qt::LeftButton);
        });
        QVERIFY(!confirmed);
        // The number of writes is compared, not the values, so that even rewriting the same values
        // on Cancel would fail.
        QCOMPARE(m_profile->writes().size(), before);
        QCOMPARE(m_doc->settings.userName, Sjis(QStringLiteral("太郎")));
    }

    void lockComesFirstWhileSecurityIsOn_data() {
        QTest::addColumn<bool>("unlocked");
        QTest::newRow("lock passed") << true;
        QTest::newRow("lock cancelled") << false;
    }
    void lockComesFirstWhileSecurityIsOn() {
        QFETCH(bool, unlocked);
        m_doc->settings.securityOn = 1;
        // Queues the answer the scripted prompt gives to the lock: whether it was passed, and the
        // user name.
        m_prompt->lockAnswers.push_back({unlocked, Sjis(QStringLiteral("太郎"))});
        const std::size_t before = m_profile->writes().size();
        int sheets = 0;
        const bool confirmed = Run([&](CDlgPropertySheet& sheet) {
            ++sheets;
            QCOMPARE(ClickOk(sheet), QString());
        });
        // The lock is the first thing asked in both rows, and it is given the stored user name.
        QCOMPARE(m_prompt->asked.front(), std::string("lock:太郎"));
        QCOMPARE(confirmed, unlocked);
        // With the lock cancelled the sheet must not open at all, so the lambda with its OK click
        // never runs and the refusal message is the last thing asked.
        QCOMPARE(sheets, unlocked ? 1 : 0);
        if (unlocked) {
            QCOMPARE(m_prompt->asked.size(), std::size_t(1));
            // A passed lock leads to an ordinary sheet whose OK writes; the cancelled row below
            // must leave the log at its old length.
            QVERIFY(m_profile->writes().size() > before);
        } else {
            QCOMPARE(m_prompt->asked.back(), std::string("message:ｾｷｭﾘﾃｨ機能により設定変更はできません！"));
            QCOMPARE(m_profile->writes().size(), before);
        }
    }

    void noLockWhileSecurityIsOff() {
        Run([](CDlgPropertySheet& sheet) { QCOMPARE(ClickOk(sheet), QString()); });
        QVERIFY(m_prompt->asked.empty());
    }

    void referencePriceFollowsTheComparisonFuel_data() {
        QTest::addColumn<int>("refKind");
        QTest::addColumn<int>("refPrice");
        QTest::newRow("diesel") << 0 << 71;
        QTest::newRow("petrol") << 1 << 86;
        QTest::newRow("high-octane") << 2 << 96;
        // 7 stands for no known fuel. The reference price then stays at the 55 set in the test,
        // although the three fuel prices are 71, 86 and 96.
        QTest::newRow("unknown keeps it") << 7 << 55;
    }
    void referencePriceFollowsTheComparisonFuel() {
        QFETCH(int, refKind);
        QFETCH(int, refPrice);
        // Set before the copy is taken, so the current settings and the new values both start at
        // 55. A result other than 55 can then only come from the choice of fuel.
        m_doc->settings.refPrice = 55;
        CSettings values = m_doc->settings;
        values.refKind = refKind;
        values.priceKeiyu = 71;
        values.priceGasorin = 86;
        values.priceHaioku = 96;
        // Calls the step that applies the sheet's values directly, which allows a fuel kind that
        // the radio buttons cannot produce. With kind 1, for example, the petrol price 86 must
        // arrive in both the document and the profile.
        ApplySheetSettings(m_doc->profile(), m_doc->settings, values);
        QCOMPARE(m_doc->settings.refPrice, refPrice);
        QCOMPARE(ProfileInt(profile_names::kNenpiNedan), refPrice);
        QCOMPARE(m_doc->settings.refKind, refKind);
    }

    void sheetShowsTheDocumentsFuelSettings() {
        // Changed in the document only, not in the profile, so the sheet can show these values
        // only if it takes them from the document.
        m_doc->settings.refKind = 0;
        m_doc->settings.priceGasorin = 123;
        Run([](CDlgPropertySheet& sheet) {
            ShowTab(sheet, QStringLiteral("燃費計算"));
            QVERIFY(ByText<QRadioButton>(sheet, QStringLiteral("軽油"))->isChecked());
            QCOMPARE(Control<CCheckedSpinBox>(sheet, "priceGasorin")->text(), QStringLiteral("123"));
            // A new petrol price while diesel is compared leaves the reference at diesel.
            TypeInto(Control<CCheckedSpinBox>(sheet, "priceGasorin"), QStringLiteral("150"));
            QCOMPARE(ClickOk(sheet), QString());
        });
        QCOMPARE(m_doc->settings.priceGasorin, 150);
        // Fuel kind 0 compares with diesel, so the reference equals priceKeiyu and does not follow
        // the petrol price raised from 123 to 150.
        QCOMPARE(m_doc->settings.refPrice, m_doc->settings.priceKeiyu);
    }

    void pricesOutsideTheirRangeKeepThePage_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("leaveByOk");
        // The two rows try one value just below and one just above the range of 10 to 500, each
        // with a different way of leaving the page, so that both ways are seen to check the price.
        QTest::newRow("9, leaving the page") << "9" << false;
        QTest::newRow("501, pressing OK") << "501" << true;
    }
    void pricesOutsideTheirRangeKeepThePage() {
        QFETCH(QString, typed);
        QFETCH(bool, leaveByOk);
        const std::size_t before = m_profile->writes().size();
        const bool confirmed = Run([&](CDlgPropertySheet& sheet) {
            ShowTab(sheet, QStringLiteral("燃費計算"));
            auto* price = Control<CCheckedSpinBox>(sheet, "priceKeiyu");
            TypeInto(price, typed);
            // Has to be in place before the click that raises the message. The list comparison
            // below also requires exactly one message.
            MessageBoxAnswer boxes;
            if (leaveByOk)
                QTest::mouseClick(Control<QPushButton>(sheet, "ok"), Qt::LeftButton);
            else
                ShowTab(sheet, QStringLiteral("暦丸全般"));
            QCOMPARE(boxes.texts, (QStringList{"10 から 500 までの整数を入力してください。"}));
            // After the refusal the sheet is still open on the same page with the focus in the
            // faulty field, so the user can correct it at once.
            QVERIFY(sheet.isVisible());
            QCOMPARE(CurrentTab(sheet), QStringLiteral("燃費計算"));
            QCOMPARE(sheet.focusWidget(), price);
            // 10 is the lower limit itself and must be accepted, which shows that the range
            // includes its ends.
            TypeInto(price, QStringLiteral("10"));
            QCOMPARE(ClickOk(sheet), QString());
        });
        QVERIFY(confirmed);
        QVERIFY(m_profile->writes().size() > before);
        QCOMPARE(m_doc->settings.priceKeiyu, 10);
    }

    void userNameHoldsTwentyFourBytes() {
        Run([](CDlgPropertySheet& sheet) {
            auto* name = Control<QLineEdit>(sheet, "userName");
            // The limit counts Shift-JIS bytes, not characters: 名 takes two, so 13 of them make 26
            // and are refused, while 12 make exactly 24 and pass. setText puts the text in without
            // going through keyboard input.
            name->setText(QString(13, QChar(u'名'))); // 26 bytes, as a stored name could be
            QCOMPARE(ClickOk(sheet), QStringLiteral("半角24文字（全角12文字）以内で入力してください。"));
            QVERIFY(sheet.isVisible());
            QCOMPARE(sheet.focusWidget(), name);
            name->setText(QString(12, QChar(u'名')));
            QCOMPARE(ClickOk(sheet), QString());
        });
        QCOMPARE(m_doc->settings.userName, Sjis(QString(12, QChar(u'名'))));
    }

    void plainStoredPasswordIsWrittenProtected() {
        m_profile->WriteProfileString(profile_names::kSettings, profile_names::kFile, CString("oldplain"));
        // A second document is needed because m_doc read its settings in init, before the plain
        // password was stored.
        CVemoraDoc doc(*m_profile, *m_prompt);
        QCOMPARE(doc.settings.password, CString("oldplain"));
        // OK alone, with no password change, is enough to turn a plain stored password into its
        // protected form.
        QVERIFY(RunOn(doc, [](CDlgPropertySheet& sheet) { QCOMPARE(ClickOk(sheet), QString()); }));
        const CString stored = ProfileString(profile_names::kFile);
        QVERIFY(settings::IsProtected(stored));
        QVERIFY(settings::CheckPassword(CString("oldplain"), stored));
        // The document must take over the very string that was written, not keep the plain text
        // until the next start.
        QCOMPARE(doc.settings.password, stored);
    }

    void protectedPasswordIsWrittenAsItWas() {
        const CString stored = m_doc->settings.password;
        QVERIFY(Run([](CDlgPropertySheet& sheet) { QCOMPARE(ClickOk(sheet), QString()); }));
        // Compares the stored string itself, not just whether the password still matches: a value
        // that is already protected must pass through OK unchanged.
        QCOMPARE(ProfileString(profile_names::kFile), stored);
    }

    void passwordChangeTakesEffectOnOk_data() {
        QTest::addColumn<bool>("confirmSheet");
        QTest::newRow("sheet confirmed") << true;
        QTest::newRow("sheet cancelled") << false;
    }
    void passwordChangeTakesEffectOnOk() {
        QFETCH(bool, confirmSheet);
        const CString old = m_doc->settings.password;
        int changes = 0;
        Run([&](CDlgPropertySheet& sheet) {
            // Must exist before the button is clicked, because the change dialog is modal and
            // opens inside that click. Its lambda fills in and confirms the dialog while the sheet
            // waits beneath it.
            ModalAnswer<CDlgPassChange> change([&](CDlgPassChange& dialog) {
                ++changes;
                QCOMPARE(dialog.windowTitle(), QStringLiteral("ﾊﾟｽﾜｰﾄﾞの変更"));
                probe::Type(Control<QLineEdit>(dialog, "oldPassword"), QStringLiteral("secret"));
                probe::Type(Control<QLineEdit>(dialog, "newPassword"), QStringLiteral("neu"));
                probe::Type(Control<QLineEdit>(dialog, "newPasswordAgain"), QStringLiteral("neu"));
                QCOMPARE(ClickOk(dialog), QString());
            });
            QTest::mouseClick(ByText<QPushButton>(sheet, QStringLiteral("ﾊﾟｽﾜｰﾄﾞの変更")), Qt::LeftButton);
            // Confirming the change dialog only hands the new password to the sheet; this second
            // click decides whether it is kept or dropped.
            QTest::mouseClick(Control<QPushButton>(sheet, confirmSheet ? "ok" : "cancel"), Qt::LeftButton);
        });
        QCOMPARE(changes, 1);
        if (confirmSheet) {
            const CString stored = ProfileString(profile_names::kFile);
            QVERIFY(settings::IsProtected(stored));
            QVERIFY(settings::CheckPassword(CString("neu"), stored));
            QVERIFY(settings::CheckPassword(CString("neu"), m_doc->settings.password));
        } else {
            // After Cancel both places must still hold the old password: the document has the
            // identical string, and the profile still accepts "secret".
            QCOMPARE(m_doc->settings.password, old);
            QVERIFY(settings::CheckPassword(CString("secret"), ProfileString(profile_names::kFile)));
        }
    }

    void passwordChangeRefusals_data() {
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("again");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // "Secret" differs from "secret" only in its first letter, so this row also shows that
        // case counts. "neU" in the next row does the same for the repetition.
        QTest::newRow("wrong old") << "Secret"
                                   << "neu"
                                   << "古いﾊﾟｽﾜｰﾄﾞが違います！"
                                   << "oldPassword";
        QTest::newRow("repetition differs") << "secret"
                                            << "neU"
                                            << "再入力が違います！"
                                            << "newPasswordAgain";
        // With both entries wrong only one message appears, and it concerns the old password,
        // which fixes the order of the checks.
        QTest::newRow("both: the old one is told") << "x"
                                                   << "y"
                                                   << "古いﾊﾟｽﾜｰﾄﾞが違います！"
                                                   << "oldPassword";
    }
    void passwordChangeRefusals() {
        QFETCH(QString, old);
        QFETCH(QString, again);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        CDlgPassChange dialog(settings::ProtectPassword(CString("secret")));
        QVERIFY(ShowActive(dialog));
        probe::Type(Control<QLineEdit>(dialog, "oldPassword"), old);
        probe::Type(Control<QLineEdit>(dialog, "newPassword"), QStringLiteral("neu"));
        probe::Type(Control<QLineEdit>(dialog, "newPasswordAgain"), again);
        QCOMPARE(ClickOk(dialog), message);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.focusWidget()->objectName(), focus);
        // A refused dialog must not give out the new password, even though one has been typed.
        QVERIFY(dialog.newPassword().IsEmpty());
    }

    void passwordChangeAcceptsAnEmptyNewPassword() {
        CDlgPassChange dialog(CString("plain")); // an old plain value is compared as it is
        QVERIFY(ShowActive(dialog));
        probe::Type(Control<QLineEdit>(dialog, "oldPassword"), QStringLiteral("plain"));
        // Both new fields are left empty and so agree with each other; an empty new password is
        // allowed and raises no message.
        QCOMPARE(ClickOk(dialog), QString());
        // newPassword() is empty after a refusal as well, so only the dialog's result shows that
        // the change was accepted.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(dialog.newPassword().IsEmpty());
    }

    void passwordChangeFieldsAndOrder() {
        CDlgPassChange dialog{CString()};
        QVERIFY(ShowActive(dialog));
        // TabCycle gives the order in which Tab visits the controls, whereas the FocusableNames
        // list further down is in alphabetical order and says nothing about the sequence.
        QCOMPARE(probe::TabCycle(dialog),
                 (QStringList{"oldPassword", "newPassword", "newPasswordAgain", "ok", "cancel"}));
        for (const char* name : {"oldPassword", "newPassword", "newPasswordAgain"})
            QCOMPARE(Control<QLineEdit>(dialog, name)->echoMode(), QLineEdit::Password);
        // More characters are typed than fit: of 30 the old password field keeps 24, and of 20 the
        // new one keeps 12. The old field is longer than the new one, so the two limits must not
        // be merged.
        probe::Type(Control<QLineEdit>(dialog, "oldPassword"), QString(30, QLatin1Char('o')));
        probe::Type(Control<QLineEdit>(dialog, "newPassword"), QString(20, QLatin1Char('n')));
        QCOMPARE(Control<QLineEdit>(dialog, "oldPassword")->text().size(), 24);
        QCOMPARE(Control<QLineEdit>(dialog, "newPassword")->text().size(), 12);
        QCOMPARE(probe::FocusableNames(dialog),
                 (QStringList{"cancel=ｷｬﾝｾﾙ", "newPassword=新しいﾊﾟｽﾜｰﾄﾞの入力",
                              "newPasswordAgain=新しいﾊﾟｽﾜｰﾄﾞの再入力", "ok=OK", "oldPassword=古いﾊﾟｽﾜｰﾄﾞ"}));
    }

    void fileInformationShowsEmptyFields() {
        int shown = 0;
        Run([&](CDlgPropertySheet& sheet) {
            // Answers the dialog opened by the button click below, so it has to be created first,
            // as with the password change.
            ModalAnswer<CDlgFileInfo> info([&](CDlgFileInfo& dialog) {
                ++shown;
                QCOMPARE(dialog.windowTitle(), QStringLiteral("開いているﾌｧｲﾙの情報"));
                for (const char* name : {"fileName", "author", "password", "created", "updated"})
                    QVERIFY(Control<QLineEdit>(dialog, name)->text().isEmpty());
                QVERIFY(Control<QLineEdit>(dialog, "fileName")->isReadOnly());
                QCOMPARE(Control<QLineEdit>(dialog, "password")->echoMode(), QLineEdit::Password);
                QVERIFY(!ByText<QPushButton>(dialog, QStringLiteral("このﾌｧｲﾙのﾊﾟｽﾜｰﾄﾞを変更"))->isEnabled());
                QCOMPARE(ClickOk(dialog), QString());
            });
            QTest::mouseClick(ByText<QPushButton>(sheet, QStringLiteral("開いているﾌｧｲﾙの情報")), Qt::LeftButton);
            // The information dialog is closed by now; the sheet itself still has to be closed,
            // and Cancel does so without writing.
            QTest::mouseClick(Control<QPushButton>(sheet, "cancel"), Qt::LeftButton);
        });
        QCOMPARE(shown, 1);
    }

    void calendarPageChoosesTheHolidayRules() {
        QVERIFY(Run([](CDlgPropertySheet& sheet) {
            const QTabWidget* tabs = sheet.findChild<QTabWidget*>();
            QCOMPARE((QStringList{tabs->tabText(0), tabs->tabText(1), tabs->tabText(2)}),
                     (QStringList{"暦丸全般", "ｶﾚﾝﾀﾞｰ", "燃費計算"}));
            ShowTab(sheet, QStringLiteral("ｶﾚﾝﾀﾞｰ"));
            // The default follows the holiday law in force on each date. Choosing the other rule
            // must store 1.
            QVERIFY(ByText<QRadioButton>(sheet, QStringLiteral("その日に施行されていた祝日法に従う"))->isChecked());
            QTest::mouseClick(ByText<QRadioButton>(sheet, QStringLiteral("2000年当時の祝日の決まりをすべての年に使う")),
                              Qt::LeftButton);
            QCOMPARE(ClickOk(sheet), QString());
        }));
        QCOMPARE(m_doc->settings.shukujitsu, 1);
        QCOMPARE(ProfileInt(profile_names::kShukujitsu), 1);
        // The sheet opens again with the choice made.
        Run([](CDlgPropertySheet& sheet) {
            ShowTab(sheet, QStringLiteral("ｶﾚﾝﾀﾞｰ"));
            QVERIFY(
                ByText<QRadioButton>(sheet, QStringLiteral("2000年当時の祝日の決まりをすべての年に使う"))->isChecked());
            QTest::mouseClick(Control<QPushButton>(sheet, "cancel"), Qt::LeftButton);
        });
    }

    void unknownValuesShowNoChoiceAndAreKept() {
        // Neither number belongs to a choice on the sheet. Such a value must survive OK as it is,
        // not be replaced by a default because no button is selected.
        m_doc->settings.cursorShape = 5;
        m_doc->settings.shukujitsu = 9;
        QVERIFY(Run([](CDlgPropertySheet& sheet) {
            for (const QString& text : {QStringLiteral("標準"), QStringLiteral("ﾍﾟﾝ"), QStringLiteral("えんぴつ")})
                QVERIFY(!ByText<QRadioButton>(sheet, text)->isChecked());
            QCOMPARE(ClickOk(sheet), QString());
        }));
        QCOMPARE(ProfileInt(profile_names::kCursor), 5);
        QCOMPARE(ProfileInt(profile_names::kShukujitsu), 9);
    }

    void everyControlIsNamed() {
        CDlgPropertySheet sheet(m_doc->settings);
        QStringList unnamed;
        // Looks only at widgets that can take the focus themselves: a focus proxy passes it on to
        // another widget, which is then checked in its own right, and tab bars are left out.
        // Collecting the offenders makes a failure list all of them at once.
        for (QWidget* widget : sheet.findChildren<QWidget*>())
            if (widget->focusPolicy() != Qt::NoFocus && !widget->focusProxy() && !qobject_cast<QTabBar*>(widget) &&
                probe::AccessibleName(widget).isEmpty())
                unnamed << widget->metaObject()->className() + QStringLiteral(" ") + widget->objectName();
        QCOMPARE(unnamed, QStringList());
        CDlgFileInfo info;
        QCOMPARE(
            probe::FocusableNames(info),
            (QStringList{"author=作成者", "cancel=ｷｬﾝｾﾙ", "changePassword=このﾌｧｲﾙのﾊﾟｽﾜｰﾄﾞを変更",
                         "created=新規作成日", "fileName=ﾌｧｲﾙ名", "ok=OK", "password=ﾊﾟｽﾜｰﾄﾞ", "updated=最終更新日"}));
    }

    void alwaysOnTopChangesWithoutMovingTheWindow() {
        QMainWindow window;
        window.setGeometry(120, 80, 400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Size and position are read once the window is exposed, because the window system may not
        // grant exactly the geometry asked for.
        const QSize size = window.size();
        const QPoint place = window.pos();
        // Qt hides a window when its flags change, so the function has to show it again and keep
        // its place; the checks for visibility, size and position cover that.
        ApplyAlwaysOnTop(window, true);
        QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(window.isVisible());
        QCOMPARE(window.size(), size);
        QCOMPARE(window.pos(), place);
        ApplyAlwaysOnTop(window, false);
        QVERIFY(!window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(window.isVisible());
        QCOMPARE(window.pos(), place);
    }

private:
    // Runs the property command on the document made by init. The result is true when the sheet
    // was confirmed, and false when it was cancelled or the lock kept it from opening.
    bool Run(const SheetAction& action) { return RunOn(*m_doc, action); }

    // A failed check inside action leaves the sheet open; it is then cancelled.
    static bool RunOn(CVemoraDoc& doc, const SheetAction& action) {
        // Must be created before RunPropertySheet, which returns only once the sheet is closed. If
        // no sheet opens, action is never called, which is why some tests count their calls.
        ModalAnswer<CDlgPropertySheet> answer([&action](CDlgPropertySheet& sheet) {
            action(sheet);
            if (sheet.isVisible()) sheet.reject();
        });
        return RunPropertySheet(doc, nullptr);
    }

    int ProfileInt(const char* entry) const {
        // The default is a number no test expects, so a missing entry shows up as a failure
        // instead of passing for a stored 0. ProfileString uses "(missing)" in the same way.
        return m_profile->GetProfileInt(profile_names::kSettings, entry, -12345);
    }
    CString ProfileString(const char* entry) const {
        return m_profile->GetProfileString(profile_names::kSettings, entry, CString("(missing)"));
    }

    // The document is built on the store and the prompt, so both are declared before it: members
    // are destroyed in reverse order, and the document goes first.
    std::unique_ptr<CMemoryProfileStore> m_profile;
    std::unique_ptr<CScriptedPrompt> m_prompt;
    std::unique_ptr<CVemoraDoc> m_doc;
};

QTEST_MAIN(TestPropertySheet)
#include "TestPropertySheet.moc"
