// The day-title, rest-day and date dialogs driven through their widgets: what
// they start with, what OK hands back, the byte limit of the title, the ranges
// of the date fields, tab order and the names screen readers are given.
#include "DialogProbe.h"
#include "dialogs/DlgDayTitle.h"
#include "dialogs/DlgHoliday.h"
#include "dialogs/DlgJumpDate.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

using probe::ClickBox;
using probe::ClickOk;
using probe::Control;
using probe::ShowActive;
using probe::Sjis;
using probe::Type;

// Each test puts a dialog on the stack and shows it without a blocking exec(), so the test can
// send keys and clicks and then read result() and the getters directly. Shift-JIS bytes go in
// through the setters, appear as QString in child widgets found by object name, and come back as
// bytes or plain numbers after OK. ClickOk() yields the text of the message box that OK raised, so
// an empty QString means OK raised no complaint. A slot ending in _data fills the table for the
// slot of the same name, which then runs once per row with a fresh dialog.
class TestCalendarDialogs : public QObject {
    Q_OBJECT
private slots:
    // The title goes in as bytes, is edited as QString and comes out as bytes again. The typed
    // text takes 12 of the 24 bytes: three kanji at 2 each, a space and five letters.
    void dayTitleTakesTheTypedTitle() {
        CDlgDayTitle dialog;
        const QString prompt = QStringLiteral("2000年5月15日のﾀｲﾄﾙが、24文字以内で入力できるよーん。");
        dialog.setPrompt(Sjis(prompt));
        dialog.setTitle(Sjis(QStringLiteral("旧")));
        QVERIFY(ShowActive(dialog));
        QCOMPARE(Control<QLabel>(dialog, "prompt")->text(), prompt);
        auto* title = Control<QLineEdit>(dialog, "title");
        QCOMPARE(dialog.focusWidget(), title);
        QCOMPARE(title->text(), QStringLiteral("旧"));
        // Typing replaces a selection. Without this line the old title would stay in the field
        // next to the new one and the final comparison would fail.
        title->selectAll();
        Type(title, QStringLiteral("誕生日 party"));
        // The key goes to the line edit rather than to OK, so this also covers the way Enter
        // travels from the field up to the dialog.
        QTest::keyClick(title, Qt::Key_Return); // the default button
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.title(), Sjis(QStringLiteral("誕生日 party")));
    }

    // An empty title is a valid answer and means something other than cancelling. Callers have to
    // tell the two apart by result(), because title() is empty in both cases here.
    void dayTitleAcceptsEmptyAndCancelKeepsNothing() {
        CDlgDayTitle empty;
        empty.setTitle(Sjis(QStringLiteral("消す")));
        QVERIFY(ShowActive(empty));
        Control<QLineEdit>(empty, "title")->clear();
        QCOMPARE(ClickOk(empty), QString());
        QCOMPARE(empty.result(), int(QDialog::Accepted));
        QVERIFY(empty.title().IsEmpty());

        // No title is set on this dialog, so a non-empty title() after Escape could only be the
        // typed "abc" leaking out of a cancelled edit.
        CDlgDayTitle cancelled;
        QVERIFY(ShowActive(cancelled));
        Type(Control<QLineEdit>(cancelled, "title"), QStringLiteral("abc"));
        QTest::keyClick(&cancelled, Qt::Key_Escape);
        QCOMPARE(cancelled.result(), int(QDialog::Rejected));
        QVERIFY(cancelled.title().IsEmpty());
    }

    // The limit counts Shift-JIS bytes, not characters. Twelve full-width characters fill 12 x 2 =
    // 24 bytes, so the 13th is refused. Eleven of them and "a" make 23, and the next full-width
    // one would need byte 25, so it is dropped whole rather than split. Half-width kana take one
    // byte each, so 24 of them fit.
    void dayTitleTypingStopsAt24Bytes_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        const QString twelve = QStringLiteral("あいうえおかきくけこさし");
        QTest::newRow("13th full-width") << twelve + QStringLiteral("す") << twelve;
        QTest::newRow("25th half-width") << QString(25, QLatin1Char('x')) << QString(24, QLatin1Char('x'));
        QTest::newRow("full-width after 23 bytes")
            << twelve.left(11) + QStringLiteral("aい") << twelve.left(11) + QStringLiteral("a");
        QTest::newRow("half-width kana count 1") << QString(24, QChar(0xFF71)) << QString(24, QChar(0xFF71));
    }
    // Characters past the limit are dropped while typing, so OK then finds a text within the limit
    // and raises no message. Both the field and the returned bytes are compared, since they are
    // separate results.
    void dayTitleTypingStopsAt24Bytes() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        CDlgDayTitle dialog;
        QVERIFY(ShowActive(dialog));
        Type(Control<QLineEdit>(dialog, "title"), typed);
        QCOMPARE(Control<QLineEdit>(dialog, "title")->text(), kept);
        QCOMPARE(ClickOk(dialog), QString());
        QCOMPARE(dialog.title(), Sjis(kept));
    }

    // The two rows fail for different reasons and must give different messages. Thirteen
    // full-width characters need 26 bytes and break the length limit; the second text is short,
    // but its Hangul character has no Shift-JIS code, and the message names that character.
    void dayTitleRefusesTooLongOrUnmappableOnOk_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("13 full-width") << QStringLiteral("あいうえおかきくけこさしす")
                                       << QStringLiteral("半角24文字（全角12文字）以内で入力してください。");
        QTest::newRow("hangul") << QStringLiteral("日한") << QStringLiteral("「한」は暦丸では使えない文字です。");
    }
    void dayTitleRefusesTooLongOrUnmappableOnOk() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        CDlgDayTitle dialog;
        QVERIFY(ShowActive(dialog));
        auto* title = Control<QLineEdit>(dialog, "title");
        title->setText(text); // typing could not get it there
        QCOMPARE(ClickOk(dialog), message);
        // A refusal must leave the user able to correct the entry: the dialog stays open, the
        // focus is in the field, and the text is neither cut nor cleared.
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.focusWidget(), title);
        QCOMPARE(title->text(), text);
    }

    void holidayStartsOnWeekendsAndHolidays() {
        CDlgHoliday dialog;
        // Index 0 is Sunday and index 6 Saturday, so the two ones are the weekend. The extra
        // parentheses are required: the preprocessor would otherwise split the macro's arguments
        // at the commas inside the braces.
        QCOMPARE(dialog.weekdays(), (std::array<int, 7>{1, 0, 0, 0, 0, 0, 1}));
        QCOMPARE(dialog.holidays(), 1);
        // Going through every check box, rather than looking up the three expected ones, also
        // catches a box that is ticked but should not be.
        QStringList ticked;
        for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
            if (box->isChecked()) ticked << box->text();
        // Sorting makes the comparison independent of the order in which the boxes were created.
        // It goes by character code, which puts 土 (571F) before 日 (65E5) before 祝 (795D).
        ticked.sort();
        QCOMPARE(ticked, (QStringList{QStringLiteral("土曜日(&A)"), QStringLiteral("日曜日(&S)"),
                                      QStringLiteral("祝日休み(&H)")}));
    }

    // Follows the array through the boxes and back. Sunday starts as 1 and is clicked off, Monday
    // and Tuesday are ticked by keyboard, and Wednesday goes in as 2 but comes back as 1, because
    // a box only knows ticked or not. The result is {0, 1, 1, 1, 0, 0, 0}.
    void holidayMapsWeekdaysSundayFirst() {
        CDlgHoliday dialog;
        dialog.setWeekdays({1, 0, 0, 2, 0, 0, 0}); // any non-zero value is a rest day
        dialog.setHolidays(0);
        QVERIFY(ShowActive(dialog));
        QVERIFY(Control<QCheckBox>(dialog, "sunday")->isChecked());
        QVERIFY(Control<QCheckBox>(dialog, "wednesday")->isChecked());
        QVERIFY(!Control<QCheckBox>(dialog, "saturday")->isChecked());
        QVERIFY(!Control<QCheckBox>(dialog, "holidays")->isChecked());

        // Monday has the focus; Space ticks it, then Tab on to Tuesday and tick that.
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Space);
        // focusWidget() is asked again for each key, because Tab moves the focus and the next
        // Space has to reach the new box.
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Space);
        // A click toggles: Sunday was ticked and goes off, while the holiday box was clear and
        // goes on.
        ClickBox(Control<QCheckBox>(dialog, "sunday"));
        ClickBox(Control<QCheckBox>(dialog, "holidays"));
        QCOMPARE(ClickOk(dialog), QString());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.weekdays(), (std::array<int, 7>{0, 1, 1, 1, 0, 0, 0}));
        QCOMPARE(dialog.holidays(), 1);
    }

    // Clicking OK without touching anything must hand back the date that was set, so reading the
    // three fields loses nothing.
    void jumpDateOpensOnTheGivenDate() {
        CDlgJumpDate dialog;
        dialog.setDate(2000, 5, 15);
        QVERIFY(ShowActive(dialog));
        QCOMPARE(dialog.focusWidget(), Control(dialog, "year"));
        QCOMPARE(Control<QAbstractSpinBox>(dialog, "year")->text(), QStringLiteral("2000"));
        QCOMPARE(Control<QAbstractSpinBox>(dialog, "month")->text(), QStringLiteral("5"));
        QCOMPARE(Control<QAbstractSpinBox>(dialog, "day")->text(), QStringLiteral("15"));
        QCOMPARE(ClickOk(dialog), QString());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE((std::array{dialog.year(), dialog.month(), dialog.day()}), (std::array{2000, 5, 15}));
    }

    // The arrows run from 1950 to 2100 for the year, 1 to 12 for the month and 1 to 31 for the
    // day, and extra presses stay at the end: 2098 goes to 2099, 2100, 2100, 2100. Page Up moves
    // by ten, so 2095 would reach 2105 and is held at 2100. A typed number outside the range steps
    // to the nearer end, 2200 down to 2100 and 1900 up to 1950.
    void jumpDateArrowsStopAtTheEnds_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("start");
        // QTest checks that a streamed value has the type of its column, hence the int() casts on
        // the key codes below and the cast back to Qt::Key where they are sent.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("presses");
        QTest::addColumn<int>("expected");
        QTest::newRow("year up to 2100") << "year" << 2098 << int(Qt::Key_Up) << 4 << 2100;
        QTest::newRow("year down to 1950") << "year" << 1952 << int(Qt::Key_Down) << 4 << 1950;
        QTest::newRow("year page up") << "year" << 2095 << int(Qt::Key_PageUp) << 1 << 2100;
        QTest::newRow("typed year above, down") << "year" << 2200 << int(Qt::Key_Down) << 1 << 2100;
        QTest::newRow("typed year below, up") << "year" << 1900 << int(Qt::Key_Up) << 1 << 1950;
        QTest::newRow("month up to 12") << "month" << 11 << int(Qt::Key_Up) << 3 << 12;
        QTest::newRow("month down to 1") << "month" << 2 << int(Qt::Key_Down) << 3 << 1;
        QTest::newRow("day up to 31") << "day" << 30 << int(Qt::Key_Up) << 3 << 31;
        QTest::newRow("day down to 1") << "day" << 1 << int(Qt::Key_Down) << 1 << 1;
    }
    void jumpDateArrowsStopAtTheEnds() {
        QFETCH(QString, field);
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, presses);
        QFETCH(int, expected);
        CDlgJumpDate dialog;
        // June has 30 days, yet the day row expects 31: the day's arrows follow a fixed range, not
        // the length of the month shown.
        dialog.setDate(2000, 6, 15);
        QVERIFY(ShowActive(dialog));
        // The temporary byte array lives until the end of this statement, so the pointer is valid
        // for the lookup but must not be kept.
        auto* spin = Control<QAbstractSpinBox>(dialog, field.toLatin1().constData());
        // The dialog opens with the focus on the year, so the month and day rows have to move it
        // first.
        spin->setFocus();
        spin->selectAll();
        Type(spin, QString::number(start));
        for (int i = 0; i < presses; ++i) QTest::keyClick(spin, Qt::Key(key));
        QCOMPARE(spin->text(), QString::number(expected));
    }

    // What OK accepts is wider than what the arrows reach: 2200 lies beyond 2100 but within the 1
    // to 9999 the refusal message allows. Up must leave such a year alone instead of pulling it
    // back to 2100.
    void jumpDateAcceptsATypedYearBeyondTheArrows() {
        CDlgJumpDate dialog;
        dialog.setDate(2000, 5, 15);
        QVERIFY(ShowActive(dialog));
        auto* year = Control<QAbstractSpinBox>(dialog, "year");
        year->selectAll();
        Type(year, QStringLiteral("2200"));
        QTest::keyClick(year, Qt::Key_Up); // the arrows stop at 2100 ...
        QCOMPARE(year->text(), QStringLiteral("2200"));
        QTest::keyClick(year, Qt::Key_Return); // ... but the typed year is taken
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.year(), 2200);
    }

    // The calendar can show neither month 13 nor day 0 nor year 10000: OK says
    // which numbers the field takes and stays in the dialog.
    void jumpDateRefusesWhatTheCalendarCannotShow_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // Each row lies one step outside the range its message states, for example month 13
        // against 1 to 12 and year 10000 against 1 to 9999.
        const QString year = QStringLiteral("年は1から9999までの数字で入力してね。");
        const QString month = QStringLiteral("月は1から12までの数字で入力してね。");
        const QString day = QStringLiteral("日は1から31までの数字で入力してね。");
        QTest::newRow("month 13") << "month"
                                  << "13" << month;
        QTest::newRow("month 0") << "month"
                                 << "0" << month;
        QTest::newRow("day 32") << "day"
                                << "32" << day;
        QTest::newRow("day 0") << "day"
                               << "0" << day;
        QTest::newRow("year 0") << "year"
                                << "0" << year;
        QTest::newRow("year 10000") << "year"
                                    << "10000" << year;
    }
    void jumpDateRefusesWhatTheCalendarCannotShow() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        CDlgJumpDate dialog;
        dialog.setDate(2000, 5, 15);
        QVERIFY(ShowActive(dialog));
        auto* spin = Control<QAbstractSpinBox>(dialog, field.toLatin1().constData());
        spin->setFocus();
        spin->selectAll();
        // Emptying the field first means the digits arrive in an empty field, so the text is
        // exactly what was typed.
        QTest::keyClick(spin, Qt::Key_Delete);
        Type(spin, typed);
        // The answer has to exist before Enter is sent. The key click does not return until the
        // box is closed, and it is the answer's timer, running in the box's own event loop, that
        // closes it.
        MessageBoxAnswer answer;
        QTest::keyClick(spin, Qt::Key_Return);
        // Comparing the whole list also requires that exactly one box came up.
        QCOMPARE(answer.texts, QStringList{message});
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.focusWidget(), spin);
        QCOMPARE(spin->text(), typed);
    }

    // Letters cannot be typed, and a field left empty goes back to its number
    // before OK reads it, so neither reaches the calendar.
    void jumpDateFieldsHoldOnlyNumbers() {
        CDlgJumpDate dialog;
        dialog.setDate(2000, 5, 15);
        QVERIFY(ShowActive(dialog));
        auto* day = Control<QAbstractSpinBox>(dialog, "day");
        day->setFocus();
        day->selectAll();
        // Neither a Latin letter nor a kanji numeral is taken, and a refused key does not delete
        // the selection either, so 15 remains.
        Type(day, QStringLiteral("x十"));
        QCOMPARE(day->text(), QStringLiteral("15"));
        auto* month = Control<QAbstractSpinBox>(dialog, "month");
        month->setFocus();
        month->selectAll();
        QTest::keyClick(month, Qt::Key_Delete);
        QCOMPARE(month->text(), QString());
        MessageBoxAnswer answer;
        QTest::keyClick(month, Qt::Key_Return);
        // The month was empty when Enter was pressed, yet no box appears: the 5 is put back before
        // the check.
        QCOMPARE(answer.texts, QStringList());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE((std::array{dialog.year(), dialog.month(), dialog.day()}), (std::array{2000, 5, 15}));
    }

    // Without setDate() the year does not pass the check, so OK refuses and complains about the
    // year. A caller has to set a date before showing the dialog.
    void jumpDateOpenedWithoutADateRefusesIt() {
        CDlgJumpDate dialog;
        QVERIFY(ShowActive(dialog));
        QCOMPARE(ClickOk(dialog), QStringLiteral("年は1から9999までの数字で入力してね。"));
        QVERIFY(dialog.isVisible());
    }

    void captionsAndTabOrder() {
        CDlgDayTitle title;
        CDlgHoliday holiday;
        CDlgJumpDate date;
        date.setDate(2000, 5, 15);
        // Each order lists object names, starting with the control that has the focus when the
        // dialog opens. The table holds plain pointers to the dialogs declared above.
        const std::tuple<QDialog*, QString, QStringList> expected[] = {
            {&title, QStringLiteral("この日は何の日？"), {"title", "ok", "cancel"}},
            {&holiday,
             QStringLiteral("休日の設定"),
             {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday", "holidays", "ok",
              "cancel"}},
            {&date, QStringLiteral("指定日の表示"), {"year", "month", "day", "ok", "cancel"}},
        };
        for (const auto& [dialog, caption, order] : expected) {
            QVERIFY(ShowActive(*dialog));
            QCOMPARE(dialog->windowTitle(), caption);
            QCOMPARE(probe::TabCycle(*dialog), order);
            QVERIFY(Control<QPushButton>(*dialog, "ok")->isDefault());
            QCOMPARE(Control<QPushButton>(*dialog, "cancel")->text(), QStringLiteral("ｷｬﾝｾﾙ"));
            // Hidden before the next round, so that the next dialog can become the active window.
            dialog->hide();
        }
    }

    // The expected entries read "object name=accessible name" and are sorted by object name, not
    // by tab order. The title field takes its prompt as its name, so a screen reader announces
    // which day is being edited.
    void everyControlHasAnAccessibleName() {
        CDlgDayTitle title;
        title.setPrompt(Sjis(QStringLiteral("2000年5月16日のﾀｲﾄﾙが、24文字以内で入力できるよーん。")));
        QCOMPARE(probe::FocusableNames(title),
                 (QStringList{"cancel=ｷｬﾝｾﾙ", "ok=OK", "title=2000年5月16日のﾀｲﾄﾙが、24文字以内で入力できるよーん。"}));
        // The names leave out the access key: a box labelled 土曜日(&A) is announced as 土曜日.
        CDlgHoliday holiday;
        QCOMPARE(
            probe::FocusableNames(holiday),
            (QStringList{"cancel=ｷｬﾝｾﾙ", "friday=金曜日", "holidays=祝日休み", "monday=月曜日", "ok=OK",
                         "saturday=土曜日", "sunday=日曜日", "thursday=木曜日", "tuesday=火曜日", "wednesday=水曜日"}));
        CDlgJumpDate date;
        QCOMPARE(probe::FocusableNames(date), (QStringList{"cancel=ｷｬﾝｾﾙ", "day=日", "month=月", "ok=OK", "year=年"}));
    }
};

// QTEST_MAIN supplies main() and the application object. The .moc include after it is needed
// because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TestCalendarDialogs)
#include "TestCalendarDialogs.moc"
