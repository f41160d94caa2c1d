// The contact, station and hour-line dialogs driven through their widgets:
// what OK hands back, the refusals that keep the dialog open, the byte limits
// while typing, tab order and accessible names; and the desktop program's
// entry dialogs answering page editing's questions.
#include "DialogProbe.h"
#include "dialogs/DlgCarName.h"
#include "dialogs/DlgContact.h"
#include "dialogs/DlgHourLine.h"
#include "dialogs/DlgJumpDate.h"
#include "dialogs/DlgStation.h"
#include "ui/QtEntryDialogs.h"

#include <QAbstractSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using probe::ClickOk;
using probe::Control;
using probe::ShowActive;
using probe::Sjis;
using probe::Type;

namespace {

// Fixes the widget type, so a test names a line edit by its string alone. Radio buttons, labels,
// spin boxes and push buttons go through Control with their own type.
QLineEdit* Edit(const QDialog& dialog, const char* name) { return Control<QLineEdit>(dialog, name); }

} // namespace

// Each test builds its dialogs as locals and the class holds no members, so the tests share no
// state and can run in any order. The usual path is to set the start values, show the dialog,
// type, press OK, then read the getters. ShowActive comes before any typing or focus check,
// because Qt hands keyboard focus only to widgets of an active window. An empty string from
// ClickOk stands for acceptance, any other text is the refusal message.
class TestEntryDialogs : public QObject {
    Q_OBJECT
private slots:
    void contactTakesTheTypedFields() {
        CDlgContact dialog;
        QVERIFY(ShowActive(dialog));
        QCOMPARE(dialog.focusWidget(), Edit(dialog, "name"));
        // Mixes full-width, ASCII and half-width text, since the getters hand back Shift_JIS bytes
        // and not the QString. ｻｯｶｰ部 for instance is four one-byte kana and one two-byte kanji,
        // six bytes in all.
        Type(Edit(dialog, "name"), QStringLiteral("山田太郎"));
        Type(Edit(dialog, "email"), QStringLiteral("taro@example.jp"));
        Type(Edit(dialog, "phone"), QStringLiteral("090-1234-5678"));
        Type(Edit(dialog, "other"), QStringLiteral("ｻｯｶｰ部"));
        QCOMPARE(ClickOk(dialog), QString());
        // QCOMPARE wants both sides of one type and result() is an int, hence the cast of the
        // enumerator.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.name(), Sjis(QStringLiteral("山田太郎")));
        QCOMPARE(dialog.email(), CString("taro@example.jp"));
        QCOMPARE(dialog.phone(), CString("090-1234-5678"));
        QCOMPARE(dialog.other(), Sjis(QStringLiteral("ｻｯｶｰ部")));
    }

    void contactStartsWithTheEntryAndCancelKeepsIt() {
        CDlgContact dialog;
        dialog.setName(Sjis(QStringLiteral("花子")));
        dialog.setEmail(CString("h@example.jp"));
        dialog.setPhone(CString("080"));
        dialog.setOther(Sjis(QStringLiteral("同級生")));
        QVERIFY(ShowActive(dialog));
        QCOMPARE(Edit(dialog, "name")->text(), QStringLiteral("花子"));
        QCOMPARE(Edit(dialog, "email")->text(), QStringLiteral("h@example.jp"));
        QCOMPARE(Edit(dialog, "phone")->text(), QStringLiteral("080"));
        QCOMPARE(Edit(dialog, "other")->text(), QStringLiteral("同級生"));
        Type(Edit(dialog, "name"), QStringLiteral("x"));
        QTest::mouseClick(Control<QPushButton>(dialog, "cancel"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // After a cancel name() is empty, neither the typed x nor the 花子 given to setName. The
        // getters therefore hold an answer only after OK, and a caller has to look at the result
        // before reading them.
        QVERIFY(dialog.name().IsEmpty());
    }

    // Qt Test runs the function of the same name without _data once per row, and QFETCH finds a
    // column by its name, so the names here and there must stay equal. The limits come from the
    // dialog's own constants, so a changed limit is followed without touching the rows.
    void contactFieldsStopAtTheirBytes_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("bytes");
        QTest::newRow("name") << "name" << CDlgContact::kNameBytes;
        QTest::newRow("e-mail") << "email" << CDlgContact::kEmailBytes;
        QTest::newRow("phone") << "phone" << CDlgContact::kPhoneBytes;
        QTest::newRow("other") << "other" << CDlgContact::kOtherBytes;
    }
    void contactFieldsStopAtTheirBytes() {
        QFETCH(QString, field);
        QFETCH(int, bytes);
        CDlgContact dialog;
        QVERIFY(ShowActive(dialog));
        // The temporary byte array lives to the end of this statement, long enough for the lookup
        // to read the name.
        QLineEdit* edit = Edit(dialog, field.toLatin1().constData());
        // One character more than the limit is typed, and the last one must be dropped while the
        // earlier ones stay.
        Type(edit, QString(bytes + 1, QLatin1Char('a')));
        QCOMPARE(edit->text(), QString(bytes, QLatin1Char('a')));
        edit->clear();
        Type(edit, QString(bytes, QChar(0x3042))); // あ, two bytes each
        // The limit counts bytes, not characters. An odd limit leaves one byte unused: with 29,
        // fourteen characters fill 28 bytes and a fifteenth would need 30, and the integer
        // division gives the same 14.
        QCOMPARE(edit->text(), QString(bytes / 2, QChar(0x3042)));
    }

    // Guards the upper edge of the check made on OK: a field filled to the brim has to pass, so
    // that check must not be stricter than the one made while typing.
    void contactWithFullFieldsIsAccepted() {
        CDlgContact dialog;
        QVERIFY(ShowActive(dialog));
        Type(Edit(dialog, "name"), QString(16, QLatin1Char('n')));
        Type(Edit(dialog, "email"), QString(29, QLatin1Char('e')));
        QCOMPARE(ClickOk(dialog), QString());
        QCOMPARE(dialog.name(), CString(std::string(16, 'n')));
        QCOMPARE(dialog.email(), CString(std::string(29, 'e')));
    }

    void contactWithoutNameIsRefused() {
        CDlgContact dialog;
        QVERIFY(ShowActive(dialog));
        Type(Edit(dialog, "phone"), QStringLiteral("090-0000-0000"));
        QCOMPARE(ClickOk(dialog), QStringLiteral("名前だけでも入力してね。"));
        QVERIFY(dialog.isVisible());
        // A refusal moves the focus to the field at fault and leaves the other fields as typed, so
        // the user can go on from there.
        QCOMPARE(dialog.focusWidget(), Edit(dialog, "name"));
        QCOMPARE(Edit(dialog, "phone")->text(), QStringLiteral("090-0000-0000"));

        // Goes on in the same dialog: a refusal must not leave anything behind that stops a later
        // OK, and the phone typed before it still has to come out.
        Type(Edit(dialog, "name"), QStringLiteral("Ken"));
        QCOMPARE(ClickOk(dialog), QString());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.name(), CString("Ken"));
        QCOMPARE(dialog.phone(), CString("090-0000-0000"));
    }

    void contactRefusesWhatCannotBeStored_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("unmappable e-mail")
            << "email" << QStringLiteral("한@example.jp") << QStringLiteral("「한」は暦丸では使えない文字です。");
        // One byte over the limit of 26 that the message names. The same message gives 13
        // full-width characters, which is 26 / 2.
        QTest::newRow("long other") << "other" << QString(27, QLatin1Char('o'))
                                    << QStringLiteral("半角26文字（全角13文字）以内で入力してください。");
    }
    void contactRefusesWhatCannotBeStored() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        CDlgContact dialog;
        // A missing name is a reason for refusal of its own, so it is filled in to let the tested
        // field be the one that fails.
        dialog.setName(CString("Ken"));
        QVERIFY(ShowActive(dialog));
        QLineEdit* edit = Edit(dialog, field.toLatin1().constData());
        // QLineEdit::setText passes by a validator but is cut by a maxLength. The comparison of
        // the whole text at the end thus also shows that the 27 characters got in uncut, and that
        // the refusal did not alter them.
        edit->setText(text); // typing could not get it there
        QCOMPARE(ClickOk(dialog), message);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.focusWidget(), edit);
        QCOMPARE(edit->text(), text);
    }

    void stationStartsOnWeekdays() {
        CDlgStation dialog;
        QVERIFY(ShowActive(dialog));
        QVERIFY(Control<QRadioButton>(dialog, "weekday")->isChecked());
        QVERIFY(!Control<QRadioButton>(dialog, "holiday")->isChecked());
        Type(Edit(dialog, "station"), QStringLiteral("東京"));
        Type(Edit(dialog, "direction"), QStringLiteral("新宿方面"));
        QCOMPARE(ClickOk(dialog), QString());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.station(), Sjis(QStringLiteral("東京")));
        QCOMPARE(dialog.direction(), Sjis(QStringLiteral("新宿方面")));
        QCOMPARE(dialog.dayType(), CDlgStation::kWeekday);
    }

    void stationDayTypeByKeyboard() {
        CDlgStation dialog;
        // The station name is the one field the dialog insists on. Without it the Return below
        // would be refused and the result would not be Accepted.
        dialog.setStation(Sjis(QStringLiteral("大阪")));
        QVERIFY(ShowActive(dialog));
        auto* weekday = Control<QRadioButton>(dialog, "weekday");
        weekday->setFocus();
        // In a group of exclusive radio buttons an arrow key moves both the focus and the check
        // mark, so no further key is needed to choose the holiday.
        QTest::keyClick(weekday, Qt::Key_Right);
        QVERIFY(Control<QRadioButton>(dialog, "holiday")->isChecked());
        // Sent to the radio button that now has the focus: it leaves Return unhandled, the key
        // travels up to the dialog, and QDialog presses its default button.
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.dayType(), CDlgStation::kHoliday);
    }

    void stationShowsTheGivenDayType_data() {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("returned");
        QTest::newRow("weekday") << 0 << 0;
        QTest::newRow("holiday") << 1 << 1;
        // The day type is read back from the two buttons, so the given number does not survive: 7
        // checks the holiday button and comes back as 1.
        QTest::newRow("any other value is a holiday") << 7 << 1;
    }
    void stationShowsTheGivenDayType() {
        QFETCH(int, given);
        QFETCH(int, returned);
        CDlgStation dialog;
        dialog.setStation(CString("A"));
        dialog.setDayType(given);
        QVERIFY(ShowActive(dialog));
        QCOMPARE(Control<QRadioButton>(dialog, "holiday")->isChecked(), returned == 1);
        QCOMPARE(ClickOk(dialog), QString());
        QCOMPARE(dialog.dayType(), returned);
    }

    void stationWithoutNameIsRefused() {
        CDlgStation dialog;
        QVERIFY(ShowActive(dialog));
        Type(Edit(dialog, "direction"), QStringLiteral("up"));
        QCOMPARE(ClickOk(dialog), QStringLiteral("駅名だけでも入力してね。"));
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.focusWidget(), Edit(dialog, "station"));
        QCOMPARE(Edit(dialog, "direction")->text(), QStringLiteral("up"));
    }

    void stationHasNoLengthLimitButRefusesUnmappable() {
        CDlgStation dialog;
        QVERIFY(ShowActive(dialog));
        const QString longName = QString(60, QChar(0x99C5)); // 駅, 120 bytes
        // The typed 한 is dropped on its own while the 60 characters before it stay, so what stops
        // it is the character and not a length.
        Type(Edit(dialog, "station"), longName + QStringLiteral("한"));
        QCOMPARE(Edit(dialog, "station")->text(), longName);
        // setText puts in what typing would have dropped, which leaves the check on OK as the one
        // to catch it. The station is valid by now, so the focus must land on the direction.
        Edit(dialog, "direction")->setText(QStringLiteral("한"));
        QCOMPARE(ClickOk(dialog), QStringLiteral("「한」は暦丸では使えない文字です。"));
        QCOMPARE(dialog.focusWidget(), Edit(dialog, "direction"));
    }

    void hourLineIsKeptAsTyped_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("minutes") << QStringLiteral("05 25 45") << QStringLiteral("05 25 45");
        // The blanks at both ends have to come back too: the line is neither trimmed nor read as a
        // list of minutes.
        QTest::newRow("free text") << QStringLiteral(" 快速07  ") << QStringLiteral(" 快速07  ");
        // An empty line is a valid answer here, unlike an empty name in the contact and station
        // dialogs.
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("41st byte") << QString(41, QLatin1Char('1')) << QString(40, QLatin1Char('1'));
    }
    void hourLineIsKeptAsTyped() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        CDlgHourLine dialog;
        dialog.setPrompt(Sjis(QStringLiteral("8時の時刻を入力してね。")));
        QVERIFY(ShowActive(dialog));
        QCOMPARE(Control<QLabel>(dialog, "prompt")->text(), QStringLiteral("8時の時刻を入力してね。"));
        QCOMPARE(dialog.focusWidget(), Edit(dialog, "hourLine"));
        Type(Edit(dialog, "hourLine"), typed);
        QCOMPARE(ClickOk(dialog), QString());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.hourLine(), Sjis(kept));
    }

    void hourLineStartsWithTheGivenLine() {
        CDlgHourLine dialog;
        dialog.setHourLine(CString("00 30"));
        QVERIFY(ShowActive(dialog));
        QCOMPARE(Edit(dialog, "hourLine")->text(), QStringLiteral("00 30"));
        QCOMPARE(Control<QLabel>(dialog, "hint")->text(),
                 QStringLiteral("01 11 21 31 41 51 というように入力するといいよ。（入らなかったら工夫してね）"));
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    void captionsAndTabOrder() {
        CDlgContact contact;
        CDlgStation station;
        CDlgHourLine hourLine;
        // Tab visits the checked one of the radio buttons only; the arrows move between them.
        const std::tuple<QDialog*, QString, QStringList> expected[] = {
            {&contact,
             QStringLiteral("お友達の連絡先を入力できます。"),
             {"name", "email", "phone", "other", "ok", "cancel"}},
            {&station, QStringLiteral("駅の情報"), {"station", "direction", "weekday", "ok", "cancel"}},
            {&hourLine, QStringLiteral("時刻を入力してね。"), {"hourLine", "ok", "cancel"}},
        };
        for (const auto& [dialog, caption, order] : expected) {
            QVERIFY(ShowActive(*dialog));
            QCOMPARE(dialog->windowTitle(), caption);
            QCOMPARE(probe::TabCycle(*dialog), order);
            QVERIFY(Control<QPushButton>(*dialog, "ok")->isDefault());
            QCOMPARE(Control<QPushButton>(*dialog, "cancel")->text(), QStringLiteral("ｷｬﾝｾﾙ"));
            // Hidden before the next round, so that one dialog at a time is on screen and the next
            // can become the active window.
            dialog->hide();
        }
    }

    void everyControlHasAnAccessibleName() {
        CDlgContact contact;
        // Each entry is an object name and the accessible name, in alphabetical order of the
        // former and not in tab order. Both radio buttons appear for the station, although Tab
        // stops at just one of them.
        QCOMPARE(probe::FocusableNames(contact),
                 (QStringList{"cancel=ｷｬﾝｾﾙ", "email=e-mail", "name=name", "ok=OK", "other=その他", "phone=携帯"}));
        CDlgStation station;
        QCOMPARE(probe::FocusableNames(station), (QStringList{"cancel=ｷｬﾝｾﾙ", "direction=何処の方面？", "holiday=休日",
                                                              "ok=OK", "station=何処の駅？", "weekday=平日"}));
        CDlgHourLine hourLine;
        // The field takes its accessible name from the prompt, so the prompt has to be set before
        // the names are gathered.
        hourLine.setPrompt(Sjis(QStringLiteral("5時の時刻を入力してね。")));
        QCOMPARE(probe::FocusableNames(hourLine),
                 (QStringList{"cancel=ｷｬﾝｾﾙ", "hourLine=5時の時刻を入力してね。", "ok=OK"}));
    }

    // Each Ask call gets a struct that is both the start value and the answer. The call blocks
    // while its dialog is open, so the ModalAnswer that will work the dialog has to exist
    // beforehand, and the braces end it before the next question is asked.
    void qtEntryDialogsFillAndReadBackTheDialogs() {
        CQtEntryDialogs dialogs;
        CEntryDialogs::Contact contact{Sjis(QStringLiteral("花子")), CString("h@example.jp"), CString(), CString()};
        QString shownName;
        {
            ModalAnswer<CDlgContact> answer([&shownName](CDlgContact& dialog) {
                shownName = Edit(dialog, "name")->text();
                Type(Edit(dialog, "phone"), QStringLiteral("080-1"));
                QTest::mouseClick(Control<QPushButton>(dialog, "ok"), Qt::LeftButton);
            });
            QVERIFY(dialogs.AskContact(contact));
        }
        // Compared out here because a QCOMPARE inside the lambda would return from the lambda
        // alone and let the test run on.
        QCOMPARE(shownName, QStringLiteral("花子"));
        QCOMPARE(contact, (CEntryDialogs::Contact{Sjis(QStringLiteral("花子")), CString("h@example.jp"),
                                                  CString("080-1"), CString()}));
        {
            ModalAnswer<CDlgContact> answer([](CDlgContact& dialog) {
                Edit(dialog, "name")->clear();
                QTest::keyClick(&dialog, Qt::Key_Escape);
            });
            QVERIFY(!dialogs.AskContact(contact));
        }
        // The name was cleared before Escape, yet the struct still has 花子: a refused question
        // leaves the caller's values alone.
        QCOMPARE(contact.name, Sjis(QStringLiteral("花子")));

        CEntryDialogs::Date date{2024, 2, 29};
        QString shown;
        {
            ModalAnswer<CDlgJumpDate> answer([&shown](CDlgJumpDate& dialog) {
                for (const char* field : {"year", "month", "day"})
                    shown += Control<QAbstractSpinBox>(dialog, field)->text() + QLatin1Char('/');
                QTest::keyClick(Control<QAbstractSpinBox>(dialog, "day"), Qt::Key_Up);
                QTest::keyClick(&dialog, Qt::Key_Return);
            });
            QVERIFY(dialogs.AskDate(date));
        }
        QCOMPARE(shown, QStringLiteral("2024/2/29/"));
        // Up takes the day from 29 to 30 although February 2024 ends on the 29th. The day is not
        // held to the month's length, so whoever asks for a date must be ready for one that does
        // not exist.
        QCOMPARE(date, (CEntryDialogs::Date{2024, 2, 30}));

        CEntryDialogs::CarName car{probe::Sjis(QStringLiteral("軽トラ")), 0};
        {
            ModalAnswer<CDlgCarName> answer([&shown](CDlgCarName& dialog) {
                shown = dialog.findChild<QLineEdit*>(QStringLiteral("carName"))->text();
                QTest::keyClick(&dialog, Qt::Key_Return);
            });
            QVERIFY(dialogs.AskCarName(car));
        }
        QCOMPARE(shown, QStringLiteral("軽トラ"));
        // Confirmed without a change, the name must survive the way into the field and back to
        // Shift_JIS byte for byte, and the number beside it must stay 0.
        QCOMPARE(car, (CEntryDialogs::CarName{probe::Sjis(QStringLiteral("軽トラ")), 0}));
    }
};

// Supplies a main with a QApplication, which widgets need. The moc output is included after it
// because a Q_OBJECT class defined in a .cpp file has no header through which its meta-object code
// could be compiled separately.
QTEST_MAIN(TestEntryDialogs)
#include "TestEntryDialogs.moc"
