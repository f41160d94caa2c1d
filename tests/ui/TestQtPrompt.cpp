// The Qt prompt: message boxes and their answers, the credential dialogs it
// runs for the document, and the translation of file-dialog filters.
#include "ModalAnswer.h"
#include "dialogs/DlgLock.h"
#include "dialogs/DlgLogin.h"
#include "dialogs/DlgWelcome.h"
#include "settings/Credentials.h"
#include "tests/Sjis.h"
#include "ui/QtPrompt.h"

#include <QLineEdit>
#include <QTest>

namespace {

// Fills the dialog's fields by object name, then presses OK or Cancel.
template <class Dialog>
ModalAnswer<Dialog> Answer(std::map<QString, QString> fields, bool ok = true) {
    // The fields and the flag are captured by value, so the callback stays usable after Answer has
    // returned and its parameters are gone.
    return ModalAnswer<Dialog>([fields, ok](Dialog& dialog) {
        // The map's keys must match the object names exactly: findChild gives null for an unknown
        // name, and setText would be called on it.
        for (const auto& [name, text] : fields) dialog.template findChild<QLineEdit*>(name)->setText(text);
        // accept() is a virtual call, so a dialog's own checks run as they do for a real OK. The
        // qualified reject() goes straight to QDialog and skips an override in the dialog class.
        ok ? dialog.accept() : dialog.QDialog::reject();
    });
}

} // namespace

class TestQtPrompt : public QObject {
    Q_OBJECT
private slots:
    void messageBoxAnswers_data() {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("role");
        QTest::addColumn<int>("answer");
        // The enum values travel as int columns, which QFETCH can read without the enums being
        // registered as Qt metatypes; the test casts them back.
        QTest::newRow("OK") << int(CPrompt::ok) << int(QMessageBox::AcceptRole) << int(CPrompt::answerOk);
        QTest::newRow("OK of two") << int(CPrompt::okCancel) << int(QMessageBox::AcceptRole) << int(CPrompt::answerOk);
        QTest::newRow("Cancel") << int(CPrompt::okCancel) << int(QMessageBox::RejectRole) << int(CPrompt::answerCancel);
    }
    void messageBoxAnswers() {
        QFETCH(int, buttons);
        QFETCH(int, role);
        QFETCH(int, answer);
        CQtPrompt prompt;
        // The answer has to stand before MessageBox is called, because a modal box does not return
        // until something has answered it.
        MessageBoxAnswer box(static_cast<QMessageBox::ButtonRole>(role));
        QCOMPARE(int(prompt.MessageBox("最初のページです。", static_cast<CPrompt::Buttons>(buttons))), answer);
        // Comparing the whole list also proves that exactly one box was shown.
        QCOMPARE(box.texts, QStringList{QStringLiteral("最初のページです。")});
        QCOMPARE(box.caption, QStringLiteral("暦丸"));
    }

    void loginTakesTheTypedName() {
        CQtPrompt prompt;
        // Login and Lock are handed the protected form of the password, while the dialog's field
        // gets the plain "pw".
        const CString stored = settings::ProtectPassword(CString("pw"));
        CString userName = Sjis("太郎");
        {
            // The inner block ends this answer's life before the next dialog needs one of its own.
            auto answer = Answer<CDlgLogin>({{"userName", "hanako"}, {"password", "pw"}});
            QVERIFY(prompt.Login(userName, stored));
        }
        QCOMPARE(userName, CString("hanako"));
        {
            // A name is typed and then cancelled: userName has to stay "hanako", so "jiro" must
            // not leak out of a refused dialog.
            auto answer = Answer<CDlgLock>({{"userName", "jiro"}}, false);
            QVERIFY(!prompt.Lock(userName, stored));
        }
        QCOMPARE(userName, CString("hanako"));
    }

    void welcomeGivesNameAndPassword() {
        CQtPrompt prompt;
        CString userName = Sjis("誰か");
        CString password;
        auto answer = Answer<CDlgWelcome>({{"userName", "花子"}, {"password", "abc"}, {"passwordAgain", "abc"}});
        prompt.Welcome(userName, password);
        // The typed Unicode name has to come back as Shift-JIS bytes, hence the comparison through
        // Sjis.
        QCOMPARE(userName, Sjis("花子"));
        QCOMPARE(password, CString("abc"));
    }

    void fileFilter_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("qt");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("name shows its pattern") << "暦丸 ﾌｧｲﾙ(*.vmr)|*.vmr||"
                                                << "暦丸 ﾌｧｲﾙ(*.vmr)"
                                                << "vmr";
        // A name that does not show its pattern gets it appended in brackets.
        QTest::newRow("name without pattern") << "ﾃｷｽﾄ|*.txt||"
                                              << "ﾃｷｽﾄ (*.txt)"
                                              << "txt";
        // The semicolons inside the brackets become the spaces Qt expects, and the first pattern
        // alone gives the suffix.
        QTest::newRow("two patterns") << "文書(*.txt;*.log)|*.txt;*.log||"
                                      << "文書(*.txt *.log)"
                                      << "txt";
        // Entries are joined by ";;", and "*.*" becomes "*", which in Qt also matches names
        // without a dot.
        QTest::newRow("two entries, all files") << "旧形式(*.vmo)|*.vmo|すべてのﾌｧｲﾙ (*.*)|*.*||"
                                                << "旧形式(*.vmo);;すべてのﾌｧｲﾙ (*)"
                                                << "vmo";
        QTest::newRow("no closing bars") << "暦丸|*.vmr"
                                         << "暦丸 (*.vmr)"
                                         << "vmr";
        // A wildcard names no extension, so there is no suffix to add.
        QTest::newRow("wildcard first") << "すべて|*.*||"
                                        << "すべて (*)"
                                        << "";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }
    void fileFilter() {
        QFETCH(QString, filter);
        QFETCH(QString, qt);
        QFETCH(QString, suffix);
        QCOMPARE(ui::QtFileFilter(filter.toStdString()), qt);
        QCOMPARE(ui::DefaultSuffix(filter.toStdString()), suffix);
    }
};

QTEST_MAIN(TestQtPrompt)
#include "TestQtPrompt.moc"
