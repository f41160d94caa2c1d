// The welcome, login and lock dialogs: their checks on OK, where the focus
// goes after a refusal, their tab order, and that only OK leaves the welcome.
#include "ModalAnswer.h"
#include "dialogs/DlgLock.h"
#include "dialogs/DlgLogin.h"
#include "dialogs/DlgWelcome.h"
#include "settings/Credentials.h"
#include "tests/Sjis.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// Drives three password dialogs through their widgets: fields are found by object name, buttons by
// their visible text. A test gives a dialog its stored name and password as CString, fills the
// fields as QString, and sends OK through ClickOk(), which hands back the refusal if there was
// one. The dialogs are shown without exec(), so their state can be read after each step and a
// refused dialog can be corrected and confirmed again. The login and lock tests compare against
// one protected password prepared before the first test.
QLineEdit* Edit(QDialog& dialog, const char* name) { return dialog.findChild<QLineEdit*>(name); }

// The text has to match exactly, including half-width kana and any access key. Without a match the
// result is null, and the callers use it unchecked, so a changed caption has to be changed here as
// well.
QPushButton* Button(QDialog& dialog, const QString& text) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == text) return button;
    return nullptr;
}

// Clicks OK; returns the text of the message box it brought up, if any.
QString ClickOk(QDialog& dialog) {
    // Must exist before the click: click() returns only after the message box is closed, and this
    // object is what closes it.
    MessageBoxAnswer answer;
    Button(dialog, QStringLiteral("OK"))->click();
    // value(0) gives an empty QString when no box came up, which the tests read as "no refusal".
    // With several boxes, only the first text is returned.
    return answer.texts.value(0);
}

// The tab stops from the first one on, as the focus chain visits them.
QStringList TabStops(QWidget* first) {
    QStringList order;
    QWidget* w = first;
    // The focus chain is a ring, so the walk ends on coming back to the first widget; the test
    // stands at the end because the walk also starts there. The count of 10 stops a walk that does
    // not come back to its start.
    do {
        // The chain also holds widgets that Tab passes over, such as labels and the dialog itself;
        // they are left out here.
        if (w->focusPolicy() & Qt::TabFocus) {
            auto* button = qobject_cast<QPushButton*>(w);
            order << (button ? button->text() : w->objectName());
        }
        w = w->nextInFocusChain();
    } while (w != first && order.size() < 10);
    return order;
}

} // namespace

class TestCredentialDialogs : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the other tests. The dialogs are given the protected form, while the tests
    // type the plain "secret".
    void initTestCase() { m_secret = settings::ProtectPassword(CString("secret")); }

    // Two empty password fields agree with each other, so the welcome accepts them and a user can
    // go without a password.
    void welcomeAcceptsEmptyPasswordsWithPresetName() {
        CDlgWelcome dialog;
        dialog.setUserName(Sjis("誰か"));
        dialog.show();
        QCOMPARE(Edit(dialog, "userName")->text(), QStringLiteral("誰か"));
        QCOMPARE(ClickOk(dialog), QString());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.userName(), Sjis("誰か"));
        QVERIFY(dialog.password().IsEmpty());
    }

    // Only the repetition is corrected after the refusal. That the second OK succeeds with "abc"
    // shows that the first password field was kept.
    void welcomeMismatchKeepsDialogWithFocusOnRepetition() {
        CDlgWelcome dialog;
        dialog.show();
        Edit(dialog, "password")->setText("abc");
        Edit(dialog, "passwordAgain")->setText("abd");
        QCOMPARE(ClickOk(dialog), QStringLiteral("再入力が違います！"));
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.focusWidget(), Edit(dialog, "passwordAgain"));

        Edit(dialog, "passwordAgain")->setText("abc");
        QCOMPARE(ClickOk(dialog), QString());
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.password(), CString("abc"));
    }

    // The name may take 24 bytes: twelve full-width characters fill it, and one more letter makes
    // 25. The last row reaches 24 with single-byte letters, so a limit of twelve characters would
    // fail it.
    void welcomeUserNameLimit_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("24 bytes, twelve full-width") << QStringLiteral("あいうえおかきくけこさし") << true;
        QTest::newRow("25 bytes") << QStringLiteral("あいうえおかきくけこさしA") << false;
        QTest::newRow("24 half-width") << QString(24, QLatin1Char('a')) << true;
    }
    void welcomeUserNameLimit() {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        CDlgWelcome dialog;
        dialog.show();
        Edit(dialog, "userName")->setText(name); // typing could not get this far
        const QString message = ClickOk(dialog);
        // A dialog that has not been closed still reports Rejected, so this one line covers both
        // outcomes.
        QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
        if (!accepted) {
            QCOMPARE(message, QStringLiteral("半角24文字（全角12文字）以内で入力してください。"));
            QVERIFY(dialog.isVisible());
            QCOMPARE(dialog.focusWidget(), Edit(dialog, "userName"));
        }
    }

    // The two fields have different limits: of 30 letters typed 24 stay in the name, and of 20
    // typed 12 stay in the password.
    void welcomeTypingStopsAtTheLimit() {
        CDlgWelcome dialog;
        dialog.show();
        QLineEdit* name = Edit(dialog, "userName");
        name->setFocus();
        QTest::keyClicks(name, QString(30, QLatin1Char('x')));
        QCOMPARE(name->text().size(), 24);
        QLineEdit* password = Edit(dialog, "password");
        QTest::keyClicks(password, QString(20, QLatin1Char('p')));
        QCOMPARE(password->text().size(), 12);
    }

    // Escape, the cancel button and closing the window are three separate ways out, and each is
    // tried while the dialog is still up from the one before.
    void welcomeLeavesOnlyWithOk() {
        CDlgWelcome dialog;
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        Button(dialog, QStringLiteral("ｷｬﾝｾﾙ"))->click();
        QVERIFY(dialog.isVisible());
        dialog.close();
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("暦丸へようこそ！"));
    }

    void loginAndLockCheckThePassword_data() {
        QTest::addColumn<bool>("lock");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        // Two dialogs with three entries each give six rows. The wrong entry differs from the
        // right one in the case of a single letter, so the check has to be case-sensitive.
        for (bool lock : {false, true}) {
            const char* dialog = lock ? "lock" : "login";
            QTest::addRow("%s right", dialog) << lock << QStringLiteral("secret") << true;
            QTest::addRow("%s wrong", dialog) << lock << QStringLiteral("secreT") << false;
            QTest::addRow("%s empty", dialog) << lock << QString() << false;
        }
    }
    void loginAndLockCheckThePassword() {
        QFETCH(bool, lock);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        // Login and lock share this base class, so one test body covers both. It takes the name
        // and the protected password in the constructor, unlike the welcome dialog.
        std::unique_ptr<CDlgCredentials> dialog;
        if (lock)
            dialog = std::make_unique<CDlgLock>(Sjis("太郎"), m_secret);
        else
            dialog = std::make_unique<CDlgLogin>(Sjis("太郎"), m_secret);
        dialog->show();
        QCOMPARE(Edit(*dialog, "userName")->text(), QStringLiteral("太郎"));
        QVERIFY(Edit(*dialog, "password")->text().isEmpty());
        // The name is changed in each row, including the accepted ones: the password alone
        // decides, and typedUserName() returns the new name rather than the stored one.
        Edit(*dialog, "userName")->setText(QStringLiteral("花子"));
        Edit(*dialog, "password")->setText(typed);
        const QString message = ClickOk(*dialog);
        QCOMPARE(dialog->result() == QDialog::Accepted, accepted);
        if (accepted) {
            QCOMPARE(dialog->typedUserName(), Sjis("花子"));
        } else {
            QCOMPARE(message, QStringLiteral("ﾊﾟｽﾜｰﾄﾞが違います！"));
            QVERIFY(dialog->isVisible());
            QCOMPARE(dialog->focusWidget(), Edit(*dialog, "password"));
        }
    }

    // An empty stored password means that none is set, but it does not let everything through: "x"
    // is refused and only the empty field is accepted.
    void emptyStoredPasswordAcceptsOnlyEmpty() {
        // The braces matter. With parentheses this line would declare a function instead of
        // creating a dialog.
        CDlgLogin refused{CString(), CString()};
        refused.show();
        Edit(refused, "password")->setText("x");
        QCOMPARE(ClickOk(refused), QStringLiteral("ﾊﾟｽﾜｰﾄﾞが違います！"));
        Edit(refused, "password")->clear();
        QCOMPARE(ClickOk(refused), QString());
        QCOMPARE(refused.result(), int(QDialog::Accepted));
    }

    // The login allows 12 bytes for the name, but a stored name goes into the field uncut. Seven
    // full-width characters make 14 bytes and are refused; without the last one they make 12 and
    // pass.
    void loginRefusesLongStoredNameUntilShortened() {
        CDlgLogin dialog(Sjis("あいうえおかき"), CString()); // 14 bytes
        dialog.show();
        QCOMPARE(ClickOk(dialog), QStringLiteral("半角12文字（全角6文字）以内で入力してください。"));
        QCOMPARE(dialog.focusWidget(), Edit(dialog, "userName"));
        QLineEdit* name = Edit(dialog, "userName");
        // Puts the cursor at the end and drops any selection, so that Backspace removes exactly
        // one character and not the whole name.
        name->setCursorPosition(name->text().size());
        QTest::keyClick(name, Qt::Key_Backspace);
        QCOMPARE(ClickOk(dialog), QString());
        QCOMPARE(dialog.typedUserName(), Sjis("あいうえおか"));
    }

    // Fifteen full-width characters are 30 bytes, more than the login's 12 or the welcome's 24,
    // and the lock still returns them whole.
    void lockHasNoLengthLimit() {
        CDlgLock dialog(Sjis("あいうえおかきくけこさしすせそ"), CString());
        dialog.show();
        QCOMPARE(ClickOk(dialog), QString());
        QCOMPARE(dialog.typedUserName(), Sjis("あいうえおかきくけこさしすせそ"));
    }

    // Tab goes round the fields and then the buttons, as they stand; the
    // login and the lock open on the password, so Enter answers with it.
    void tabOrderFollowsTheFieldsThenTheButtons() {
        CDlgWelcome welcome;
        CDlgLogin login{CString(), CString()};
        CDlgLock lock{CString(), CString()};
        const QString ok = QStringLiteral("OK"), cancel = QStringLiteral("ｷｬﾝｾﾙ");
        // The walk starts at OK because the welcome opens there. The other two start at the
        // password, so the user name, the first field, comes last in their round.
        QCOMPARE(TabStops(Button(welcome, ok)), (QStringList{ok, cancel, "userName", "password", "passwordAgain"}));
        QCOMPARE(TabStops(Edit(login, "password")), (QStringList{"password", ok, cancel, "userName"}));
        QCOMPARE(TabStops(Edit(lock, "password")), (QStringList{"password", ok, cancel, "userName"}));
        for (QDialog* dialog : std::initializer_list<QDialog*>{&welcome, &login, &lock}) {
            dialog->show();
            // QApplication::focusWidget() is null until one of the application's windows is
            // active, so the wait has to come before the lookup.
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            const QString opensOn = dialog == &welcome ? ok : QStringLiteral("password");
            QWidget* focused = QApplication::focusWidget();
            QVERIFY(focused);
            // The buttons have no object name, so they are recognised by their text.
            QCOMPARE(focused->objectName().isEmpty() ? focused->property("text").toString() : focused->objectName(),
                     opensOn);
            // Shift+Tab retraces Tab: from OK back to the last field.
            Button(*dialog, ok)->setFocus();
            // Qt reports Shift+Tab as its own key, Key_Backtab, with the Shift modifier set.
            QTest::keyClick(Button(*dialog, ok), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget()->objectName(),
                     dialog == &welcome ? QStringLiteral("passwordAgain") : QStringLiteral("password"));
            // Hidden so that the next dialog in the loop can become active.
            dialog->hide();
        }
        QCOMPARE(login.windowTitle(), QStringLiteral("暦丸ﾛｸﾞｲﾝ"));
        QCOMPARE(lock.windowTitle(), QStringLiteral("ｼｰｸﾚｯﾄ"));
        QCOMPARE(Edit(login, "password")->echoMode(), QLineEdit::Password);
    }

    // Names are what a screen reader says, and labels are the visible text with the access key
    // after the ampersand. Both lists follow the order in which the dialog creates its fields,
    // because the test matches them by index.
    void fieldsHaveNamesAndAccessKeys_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("welcome") << "welcome" << QStringList{"ﾕｰｻﾞｰ名", "ﾊﾟｽﾜｰﾄﾞ入力", "ﾊﾟｽﾜｰﾄﾞ再入力"}
                                 << QStringList{"ﾕｰｻﾞｰ名(&U)", "ﾊﾟｽﾜｰﾄﾞ入力(&P)", "ﾊﾟｽﾜｰﾄﾞ再入力(&A)"};
        QTest::newRow("login") << "login" << QStringList{"ﾕｰｻﾞｰ名", "ﾊﾟｽﾜｰﾄﾞ"}
                               << QStringList{"ﾕｰｻﾞｰ名(&U)", "ﾊﾟｽﾜｰﾄﾞ(&P)"};
        QTest::newRow("lock") << "lock" << QStringList{"ﾕｰｻﾞｰ名", "ﾊﾟｽﾜｰﾄﾞ"}
                              << QStringList{"ﾕｰｻﾞｰ名(&U)", "ﾊﾟｽﾜｰﾄﾞ(&P)"};
    }
    void fieldsHaveNamesAndAccessKeys() {
        QFETCH(QString, dialog);
        QFETCH(QStringList, names);
        QFETCH(QStringList, labels);
        std::unique_ptr<QDialog> shown;
        // The row's first column has to be one of these three words; with another one the pointer
        // stays null and the next lines would fail.
        if (dialog == QLatin1String("welcome")) shown = std::make_unique<CDlgWelcome>();
        if (dialog == QLatin1String("login")) shown = std::make_unique<CDlgLogin>(CString(), CString());
        if (dialog == QLatin1String("lock")) shown = std::make_unique<CDlgLock>(CString(), CString());
        const QList<QLineEdit*> edits = shown->findChildren<QLineEdit*>();
        const QList<QLabel*> allLabels = shown->findChildren<QLabel*>();
        // Checked before the loop, which uses one index for the fields, the names and the labels.
        QCOMPARE(edits.size(), names.size());
        for (qsizetype i = 0; i < edits.size(); ++i) {
            QCOMPARE(edits[i]->accessibleName(), names[i]);
            // The access key of a label moves the focus to its buddy, so each field needs a label
            // that points to it, not merely one that stands beside it.
            const auto label = std::ranges::find_if(allLabels, [&](const QLabel* l) { return l->buddy() == edits[i]; });
            QVERIFY2(label != allLabels.end(), qPrintable(names[i]));
            QCOMPARE((*label)->text(), labels[i]);
        }
        // Alt and the key of the last field put the keyboard there.
        shown->show();
        QVERIFY(QTest::qWaitForWindowActive(shown.get()));
        // Takes the character after the ampersand: "ﾊﾟｽﾜｰﾄﾞ再入力(&A)" gives A. For the welcome,
        // which opens on OK, Alt+A then has to move the focus to the repeated password.
        const QChar key = labels.last().at(labels.last().indexOf(QLatin1Char('&')) + 1);
        QTest::keyClick(shown.get(), key.toLatin1(), Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), edits.last());
    }

private:
    // Set once by initTestCase() and only read afterwards, so the order of the tests does not
    // matter to it.
    CString m_secret;
};

QTEST_MAIN(TestCredentialDialogs)
#include "TestCredentialDialogs.moc"
