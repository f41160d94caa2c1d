// Every dialog by keyboard: each field's label carries an access key that
// puts the keyboard in the field, no key is taken twice in one window, and
// every field has a name a screen reader reads. The settings sheet is one
// window over its three pages: its letters are unique over all of them.
#include "dialogs/DlgCarName.h"
#include "dialogs/DlgContact.h"
#include "dialogs/DlgDayTitle.h"
#include "dialogs/DlgFileInfo.h"
#include "dialogs/DlgHoliday.h"
#include "dialogs/DlgHourLine.h"
#include "dialogs/DlgJumpDate.h"
#include "dialogs/DlgLock.h"
#include "dialogs/DlgLogin.h"
#include "dialogs/DlgNenpiRecord.h"
#include "dialogs/DlgPassChange.h"
#include "dialogs/DlgPropertyCalendar.h"
#include "dialogs/DlgPropertyGeneral.h"
#include "dialogs/DlgPropertyNenpi.h"
#include "dialogs/DlgPropertySheet.h"
#include "dialogs/DlgStation.h"
#include "dialogs/DlgWelcome.h"
#include "model/Settings.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using Make = std::function<std::unique_ptr<QWidget>()>;

template <class Dialog, class... Args>
Make Maker(Args... args) {
    return [=] { return std::make_unique<Dialog>(args...); };
}

// The access key of a text ("ﾕｰｻﾞｰ名(&U)" → U), or nothing.
QChar AccessKey(const QString& text) {
    const qsizetype amp = text.indexOf(QLatin1Char('&'));
    return amp >= 0 && amp + 1 < text.size() ? text.at(amp + 1).toUpper() : QChar();
}

} // namespace

Q_DECLARE_METATYPE(Make)

class TestDialogKeys : public QObject {
    Q_OBJECT
private slots:
    void labelsHaveKeysOfTheirOwnAndFieldsHaveNames_data() {
        QTest::addColumn<Make>("make");
        QTest::addColumn<int>("labelled"); // fields with a label that has a key
        QTest::newRow("車の名前") << Maker<CDlgCarName>() << 1;
        QTest::newRow("連絡先") << Maker<CDlgContact>() << 4;
        QTest::newRow("この日は何の日？") << Maker<CDlgDayTitle>() << 0; // one field, named by its prompt
        QTest::newRow("ﾌｧｲﾙの情報") << Maker<CDlgFileInfo>() << 5;
        QTest::newRow("休日の設定") << Maker<CDlgHoliday>() << 0; // check boxes with keys of their own
        QTest::newRow("時刻を入力してね。") << Maker<CDlgHourLine>() << 0;
        QTest::newRow("指定日の表示") << Maker<CDlgJumpDate>() << 1;
        QTest::newRow("ﾛｯｸ") << Maker<CDlgLock>(CString(), CString()) << 2;
        QTest::newRow("ﾛｸﾞｲﾝ") << Maker<CDlgLogin>(CString(), CString()) << 2;
        QTest::newRow("燃費記録") << Maker<CDlgNenpiRecord>() << 4;
        QTest::newRow("ﾊﾟｽﾜｰﾄﾞの変更") << Maker<CDlgPassChange>(CString()) << 3;
        QTest::newRow("ﾌﾟﾛﾊﾟﾃｨ 全般") << Maker<CDlgProAll>() << 1;
        QTest::newRow("ﾌﾟﾛﾊﾟﾃｨ ｶﾚﾝﾀﾞｰ") << Maker<CDlgProCare>() << 0;
        QTest::newRow("ﾌﾟﾛﾊﾟﾃｨ 燃費") << Maker<CDlgProNenpi>() << 3;
        QTest::newRow("ﾌﾟﾛﾊﾟﾃｨ") << Maker<CDlgPropertySheet>(CSettings{}) << 4;
        QTest::newRow("駅") << Maker<CDlgStation>() << 2;
        QTest::newRow("ようこそ") << Maker<CDlgWelcome>() << 3;
    }
    void labelsHaveKeysOfTheirOwnAndFieldsHaveNames() {
        QFETCH(Make, make);
        QFETCH(int, labelled);
        const std::unique_ptr<QWidget> dialog = make();
        QStringList texts; // of every label with a field, and of the buttons with a key
        int withKey = 0;
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            if (!label->buddy()) continue;
            QVERIFY2(!AccessKey(label->text()).isNull(), qPrintable(label->text()));
            texts << label->text();
            ++withKey;
        }
        QCOMPARE(withKey, labelled);
        for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
            // A check box or radio button is reached by its own key.
            QVERIFY2(!button->isCheckable() || !AccessKey(button->text()).isNull(), qPrintable(button->text()));
            if (!AccessKey(button->text()).isNull()) texts << button->text();
        }
        QSet<QChar> keys;
        for (const QString& text : texts) {
            QVERIFY2(!keys.contains(AccessKey(text)), qPrintable(QStringLiteral("taken twice: ") + text));
            keys.insert(AccessKey(text));
        }

        // Every field has a name, from its label or its own.
        QList<QWidget*> fields;
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
            if (!qobject_cast<QAbstractSpinBox*>(edit->parentWidget())) fields << edit;
        for (QAbstractSpinBox* spin : dialog->findChildren<QAbstractSpinBox*>()) fields << spin;
        for (const QWidget* field : fields)
            QVERIFY2(!field->accessibleName().isEmpty(), qPrintable(field->objectName()));

        // Alt and each key put the keyboard in its label's field, and on its
        // check box or radio button. Those of the sheet's hidden pages wait
        // for their page.
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        const auto press = [&dialog](const QString& text) {
            QTest::keyClick(dialog.get(), AccessKey(text).toLower().toLatin1(), Qt::AltModifier);
        };
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            if (!label->buddy() || !label->buddy()->isEnabled() || !label->buddy()->isVisible()) continue;
            press(label->text());
            QVERIFY2(label->buddy()->hasFocus(), qPrintable(label->text()));
        }
        for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
            if (!button->isCheckable() || !button->isVisible() || AccessKey(button->text()).isNull()) continue;
            press(button->text());
            QVERIFY2(button->hasFocus(), qPrintable(button->text()));
        }
    }
};

QTEST_MAIN(TestDialogKeys)
#include "TestDialogKeys.moc"
