// The refuelling record dialog and the car-name dialog driven through their
// widgets: the check ranges and their messages, the years accepted, the
// litres cut to tenths, the arrows' ranges, the name's byte limit and the
// fuel type.
#include "DialogProbe.h"
#include "dialogs/DlgCarName.h"
#include "dialogs/DlgNenpiRecord.h"
#include "widgets/CheckedSpinBox.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

using probe::ClickOk;
using probe::Control;
using probe::ShowActive;
using probe::Sjis;

namespace {

// The names passed here are the same strings that the data tables carry in their "field" column,
// so a table row picks its widget by text.
CCheckedSpinBox* Field(const QDialog& dialog, const char* name) { return Control<CCheckedSpinBox>(dialog, name); }

// Replaces the field's text by typing.
void TypeInto(const QDialog& dialog, const char* name, const QString& text) {
    CCheckedSpinBox* field = Field(dialog, name);
    field->setFocus();
    field->selectAll();
    // Emptying the field first keeps the typed text from joining what setValues put there. With an
    // empty text the field simply stays blank, which the "year empty" and "empty steps from the
    // bottom" rows rely on.
    QTest::keyClick(field, Qt::Key_Delete);
    probe::Type(field, text);
}

// A refuelling every check accepts.
CDlgNenpiRecord::Values Valid() { return {2024, 5, 3, 12, 34, 150, 30.5, 400}; }

// Searches by accessible name because the radios have no object name. The text must match exactly,
// half-width kana included: with no match the result is null, and the callers use it unchecked.
QRadioButton* Radio(const QDialog& dialog, const QString& text) {
    for (QRadioButton* radio : dialog.findChildren<QRadioButton*>())
        if (radio->accessibleName() == text) return radio;
    return nullptr;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table for the
// slot it is named after, which then runs once per row. Every test builds its own dialog on the
// stack, so no state passes from one to the next and their order does not matter.
class TestFuelDialogs : public QObject {
    Q_OBJECT
private slots:
    void recordTakesTheTypedRefuelling() {
        CDlgNenpiRecord dialog;
        QVERIFY(ShowActive(dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("燃費記録の追加"));
        const std::pair<const char*, QString> typed[] = {
            {"year", "2024"}, {"month", "5"}, {"day", "3"},     {"hour", "7"},
            {"minute", "5"},  {"yen", "150"}, {"ryou", "30.5"}, {"kyori", "400"},
        };
        // This dialog got no setValues, so all eight fields are typed: the date fields start at 0,
        // and a year, month or day of 0 would be refused.
        for (const auto& [name, text] : typed) TypeInto(dialog, name, text);
        // ClickOk gives back the text of the message that OK brought up, so an empty string means
        // that nothing was refused.
        QCOMPARE(ClickOk(dialog), QString());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // values() keeps the litres as a number, 30.5, while entry() below holds them as whole
        // tenths, 305. Code that compares the two must scale by ten.
        QCOMPARE(dialog.values(), (CDlgNenpiRecord::Values{2024, 5, 3, 7, 5, 150, 30.5, 400}));
        const fuel::CNenpiEntry entry = dialog.entry();
        // The dialog has no field for seconds, so the entry's time ends in 0 seconds.
        QCOMPARE(entry.date, CDateTime(2024, 5, 3, 7, 5, 0));
        QCOMPARE(entry.yen, 150);
        QCOMPARE(entry.ryou, 305);
        QCOMPARE(entry.kyori, 400);
    }

    // Each row spoils one field of an otherwise valid refuelling, mostly with the first value past
    // a limit. The hour's check ends at 24, not 23, so 25 is the first hour refused.
    void recordRefusesValuesOutsideTheirChecks_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString years = QStringLiteral("1950 から 2500 までの整数を入力してください。");
        QTest::newRow("year below") << "year"
                                    << "1949" << years;
        QTest::newRow("year above") << "year"
                                    << "2501" << years;
        // An empty field gets the same range message as a number out of range; there is no
        // separate text for a missing value.
        QTest::newRow("year empty") << "year"
                                    << "" << years;
        QTest::newRow("month 0") << "month"
                                 << "0" << QStringLiteral("1 から 12 までの整数を入力してください。");
        QTest::newRow("month 13") << "month"
                                  << "13" << QStringLiteral("1 から 12 までの整数を入力してください。");
        QTest::newRow("day 32") << "day"
                                << "32" << QStringLiteral("1 から 31 までの整数を入力してください。");
        QTest::newRow("hour 25") << "hour"
                                 << "25" << QStringLiteral("0 から 24 までの整数を入力してください。");
        QTest::newRow("minute 60") << "minute"
                                   << "60" << QStringLiteral("0 から 59 までの整数を入力してください。");
        QTest::newRow("yen 0") << "yen"
                               << "0" << QStringLiteral("1 から 180 までの整数を入力してください。");
        QTest::newRow("yen 181") << "yen"
                                 << "181" << QStringLiteral("1 から 180 までの整数を入力してください。");
        QTest::newRow("litres 200.1") << "ryou"
                                      << "200.1" << QStringLiteral("0 から 200 までの数値を入力してください。");
        // A lone point can be typed into the litres field but is not a number, so it is only
        // caught on OK, with the range message.
        QTest::newRow("litres point") << "ryou"
                                      << "." << QStringLiteral("0 から 200 までの数値を入力してください。");
        QTest::newRow("km 200001") << "kyori"
                                   << "200001" << QStringLiteral("0 から 200000 までの整数を入力してください。");
    }
    void recordRefusesValuesOutsideTheirChecks() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        CDlgNenpiRecord dialog;
        // Starting from valid values makes the typed field the only possible cause of a refusal,
        // and gives the last comparison a known state to hold against.
        dialog.setValues(Valid());
        QVERIFY(ShowActive(dialog));
        // Kept in a variable because constData() points into it and is used again after TypeInto
        // returns.
        const QByteArray name = field.toLatin1();
        TypeInto(dialog, name.constData(), typed);
        QCOMPARE(ClickOk(dialog), message);
        QVERIFY(dialog.isVisible());
        // After a refusal the dialog stays open and the focus goes to the field at fault, ready to
        // be corrected.
        QCOMPARE(dialog.focusWidget(), Field(dialog, name.constData()));
        QCOMPARE(dialog.values(), Valid()); // nothing taken from a refused OK
    }

    // The ends of the ranges belong to them. Price and distance also accept typed values which the
    // arrows never reach: 1 yen lies under the arrows' lowest 50, and 200000 km lies over their
    // highest 1000.
    void recordAcceptsTheWholeCheckRanges_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::newRow("year 1950") << "year"
                                   << "1950";
        QTest::newRow("year 2016, refused before") << "year"
                                                   << "2016";
        // Read from the clock when the table is built, so the current year is tested in whichever
        // year the test runs.
        QTest::newRow("this year") << "year" << QString::number(CDateTime::GetCurrentTime().GetYear());
        QTest::newRow("year 2500") << "year"
                                   << "2500";
        QTest::newRow("yen 1 below the arrows") << "yen"
                                                << "1";
        QTest::newRow("km 200000 beyond the arrows") << "kyori"
                                                     << "200000";
        QTest::newRow("litres 0") << "ryou"
                                  << "0";
        QTest::newRow("litres 200") << "ryou"
                                    << "200";
    }
    void recordAcceptsTheWholeCheckRanges() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        CDlgNenpiRecord dialog;
        dialog.setValues(Valid());
        QVERIFY(ShowActive(dialog));
        TypeInto(dialog, field.toLatin1().constData(), typed);
        QCOMPARE(ClickOk(dialog), QString());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // Both rows pass the check of each single field, since 31 is a possible day and 24 an accepted
    // hour, yet together with the rest they name no real time.
    void recordStoresImpossibleDatesAsInvalid_data() {
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("hour");
        QTest::newRow("31 April") << 31 << 12;
        QTest::newRow("hour 24") << 30 << 24;
    }
    void recordStoresImpossibleDatesAsInvalid() {
        QFETCH(int, day);
        QFETCH(int, hour);
        CDlgNenpiRecord dialog;
        // The month is fixed at April, which has 30 days. Day 31 is therefore impossible, while
        // day 30 is fine and leaves hour 24 as the only fault of the second row.
        dialog.setValues({2024, 4, day, hour, 0, 150, 30.5, 400});
        QVERIFY(ShowActive(dialog));
        QCOMPARE(ClickOk(dialog), QString());
        // OK does not check the fields against each other. The entry is still made, with its date
        // marked invalid and its price kept, so whoever takes an entry must allow for an invalid
        // date.
        QVERIFY(!dialog.entry().date.IsValid());
        QCOMPARE(dialog.entry().yen, 150);
    }

    void litresAreCutToTenths_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("tenths");
        QTest::newRow("12.34") << "12.34" << 123;
        // This row tells cutting from rounding: 9.99 litres are 99.9 tenths, which rounding would
        // make 100 and cutting makes 99. The 12.34 row gives 123 either way.
        QTest::newRow("9.99") << "9.99" << 99;
        // The nearest double to 2.3 is slightly smaller, so cutting its exact tenfold would give
        // 22. The cut has to allow for that and still yield 23.
        QTest::newRow("2.3, whose double lies below it") << "2.3" << 23;
        QTest::newRow("0.7") << "0.7" << 7;
        QTest::newRow("whole") << "200" << 2000;
        QTest::newRow("trailing point") << "5." << 50;
    }
    void litresAreCutToTenths() {
        QFETCH(QString, typed);
        QFETCH(int, tenths);
        CDlgNenpiRecord dialog;
        dialog.setValues(Valid());
        QVERIFY(ShowActive(dialog));
        TypeInto(dialog, "ryou", typed);
        QCOMPARE(ClickOk(dialog), QString());
        QCOMPARE(dialog.entry().ryou, tenths);
    }

    // Opening a stored amount and pressing OK must not shave off a tenth, or editing any other
    // field would slowly change the litres. A whole amount is shown without its decimal, 10.0 as
    // "10".
    void anEditedAmountStaysAsItWas_data() {
        QTest::addColumn<double>("litres");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("tenths");
        QTest::newRow("25.5") << 25.5 << "25.5" << 255;
        QTest::newRow("2.3") << 2.3 << "2.3" << 23;
        QTest::newRow("10.0") << 10.0 << "10" << 100;
    }
    void anEditedAmountStaysAsItWas() {
        QFETCH(double, litres);
        QFETCH(QString, shown);
        QFETCH(int, tenths);
        CDlgNenpiRecord dialog;
        // The caption is set from outside, as one dialog class serves both adding and editing.
        dialog.setWindowTitle(QStringLiteral("項目の編集"));
        CDlgNenpiRecord::Values values = Valid();
        values.litres = litres;
        dialog.setValues(values);
        QVERIFY(ShowActive(dialog));
        QCOMPARE(Field(dialog, "ryou")->text(), shown);
        QCOMPARE(ClickOk(dialog), QString());
        QCOMPARE(dialog.values().litres, litres);
        QCOMPARE(dialog.entry().ryou, tenths);
    }

    // The arrows have ranges of their own, and for some fields these are narrower than what OK
    // accepts. OK is not pressed here, so only the stepping is tested.
    void arrowsStayInTheSpinRanges_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("after");
        // A value below the arrows' range jumps to its bottom, so 20 becomes 50 and not 21.
        QTest::newRow("yen up from below the arrows") << "yen"
                                                      << "20" << int(Qt::Key_Up) << "50";
        QTest::newRow("yen down at the bottom") << "yen"
                                                << "50" << int(Qt::Key_Down) << "50";
        QTest::newRow("km up at 1000") << "kyori"
                                       << "1000" << int(Qt::Key_Up) << "1000";
        // The same holds from above: 5000 lies over the top of 1000, so one step down lands on
        // 1000 instead of 4999.
        QTest::newRow("km down from 5000") << "kyori"
                                           << "5000" << int(Qt::Key_Down) << "1000";
        QTest::newRow("year up") << "year"
                                 << "2024" << int(Qt::Key_Up) << "2025";
        QTest::newRow("year up at 2500") << "year"
                                         << "2500" << int(Qt::Key_Up) << "2500";
        QTest::newRow("hour up to 24") << "hour"
                                       << "23" << int(Qt::Key_Up) << "24";
        // One step is a whole litre and the tenths survive it, 25.5 becoming 26.5.
        QTest::newRow("litres keep tenths") << "ryou"
                                            << "25.5" << int(Qt::Key_Up) << "26.5";
        // An empty field has no number to step from, so the first press shows the bottom of the
        // range, 0, and not 1.
        QTest::newRow("empty steps from the bottom") << "minute"
                                                     << "" << int(Qt::Key_Up) << "0";
    }
    void arrowsStayInTheSpinRanges() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QString, after);
        CDlgNenpiRecord dialog;
        QVERIFY(ShowActive(dialog));
        const QByteArray name = field.toLatin1();
        TypeInto(dialog, name.constData(), typed);
        QTest::keyClick(Field(dialog, name.constData()), Qt::Key(key));
        QCOMPARE(Field(dialog, name.constData())->text(), after);
    }

    void recordFieldsTakeOnlyNumbers() {
        CDlgNenpiRecord dialog;
        QVERIFY(ShowActive(dialog));
        // Keys that do not fit are dropped one by one while the rest go in. A whole-number field
        // loses the letter and the point, so "1a2.5" leaves 125.
        TypeInto(dialog, "yen", QStringLiteral("1a2.5"));
        QCOMPARE(Field(dialog, "yen")->text(), QStringLiteral("125"));
        // The litres field drops the comma and the second point but keeps the first, leaving
        // 15.52. Two decimals may stand in the text, since the cut to tenths shows only in the
        // entry.
        TypeInto(dialog, "ryou", QStringLiteral("1,5.5.2"));
        QCOMPARE(Field(dialog, "ryou")->text(), QStringLiteral("15.52"));
    }

    void recordStartsWithItsInitialValues() {
        CDlgNenpiRecord dialog;
        // Only price, litres and distance start with usable values. The date is all zeros, so a
        // caller has to set it, or the user type it, before OK can succeed.
        QCOMPARE(dialog.values(), (CDlgNenpiRecord::Values{0, 0, 0, 0, 0, 85, 10.0, 10}));
        QCOMPARE(Field(dialog, "yen")->text(), QStringLiteral("85"));
        QCOMPARE(Field(dialog, "ryou")->text(), QStringLiteral("10"));
    }

    void recordTabOrderAndNames() {
        CDlgNenpiRecord dialog;
        QVERIFY(ShowActive(dialog));
        QCOMPARE(probe::TabCycle(dialog),
                 (QStringList{"year", "month", "day", "hour", "minute", "yen", "ryou", "kyori", "ok", "cancel"}));
        // Each item is the object name, "=" and the accessible name, listed alphabetically by
        // object name. It says nothing about the tab order, which the comparison above covers.
        QCOMPARE(probe::FocusableNames(dialog),
                 (QStringList{"cancel=ｷｬﾝｾﾙ", "day=給油日の日", "hour=給油の時", "kyori=走行距離（km）",
                              "minute=給油の分", "month=給油日の月", "ok=OK", "ryou=燃料の量（ﾘｯﾄﾙ）",
                              "year=給油日の年", "yen=燃料単価（円）"}));
    }

    void carNameTakesNameAndFuelType() {
        CDlgCarName dialog;
        QVERIFY(ShowActive(dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("車の名前"));
        QVERIFY(Control<QLineEdit>(dialog, "carName")->text().isEmpty());
        QVERIFY(Radio(dialog, QStringLiteral("ｶﾞｿﾘﾝ"))->isChecked()); // a new car's fuel
        probe::Type(Control<QLineEdit>(dialog, "carName"), QStringLiteral("ﾌﾟﾘｳｽ"));
        QTest::mouseClick(Radio(dialog, QStringLiteral("ﾊｲｵｸ")), Qt::LeftButton);
        QCOMPARE(ClickOk(dialog), QString());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The dialog returns the name as Shift-JIS bytes, so the expected text is converted before
        // comparing.
        QCOMPARE(dialog.carName(), Sjis(QStringLiteral("ﾌﾟﾘｳｽ")));
        QCOMPARE(dialog.fuelType(), 2);
    }

    void carNameStartsWithTheCar_data() {
        QTest::addColumn<int>("fuelType");
        QTest::addColumn<QString>("checked");
        QTest::newRow("diesel") << 0 << QStringLiteral("軽油");
        QTest::newRow("high-octane") << 2 << QStringLiteral("ﾊｲｵｸ");
        // Type 7 belongs to no radio, so none may be checked, and the dialog must still hand back
        // 7 instead of replacing it with a default.
        QTest::newRow("unknown: none") << 7 << QString();
    }
    void carNameStartsWithTheCar() {
        QFETCH(int, fuelType);
        QFETCH(QString, checked);
        CDlgCarName dialog;
        dialog.setCarName(Sjis(QStringLiteral("軽トラ")));
        dialog.setFuelType(fuelType);
        QVERIFY(ShowActive(dialog));
        QCOMPARE(Control<QLineEdit>(dialog, "carName")->text(), QStringLiteral("軽トラ"));
        // Gathers all checked radios instead of stopping at the first, so that two checked at once
        // would join into a longer text and fail.
        QStringList shown;
        for (QRadioButton* radio : dialog.findChildren<QRadioButton*>())
            if (radio->isChecked()) shown << radio->accessibleName();
        QCOMPARE(shown.join(QString()), checked);
        QCOMPARE(ClickOk(dialog), QString());
        QCOMPARE(dialog.fuelType(), fuelType); // untouched, an unknown type stays
    }

    void carNameAcceptsAnEmptyName() {
        CDlgCarName dialog;
        dialog.setCarName(Sjis(QStringLiteral("旧車")));
        QVERIFY(ShowActive(dialog));
        // The name set before makes this a real change: clearing it must return an empty name, not
        // the old one. Unlike the number fields, an empty name is accepted.
        Control<QLineEdit>(dialog, "carName")->clear();
        QCOMPARE(ClickOk(dialog), QString());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(dialog.carName().IsEmpty());
    }

    void carNameHoldsEightyBytes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        // The limit counts bytes, not characters. Forty full-width characters take 2 bytes each,
        // 80 in all; one more "a" makes 81 and is refused, though that is only 41 characters,
        // while 80 half-width ones pass.
        QTest::newRow("80 bytes, forty full-width") << QString(40, QChar(u'車')) << true;
        QTest::newRow("81 bytes") << QString(40, QChar(u'車')) + QLatin1Char('a') << false;
        QTest::newRow("80 half-width") << QString(80, QChar(u'ｱ')) << true;
    }
    void carNameHoldsEightyBytes() {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        CDlgCarName dialog;
        dialog.setCarName(Sjis(name)); // a stored name can be longer than typing allows
        QVERIFY(ShowActive(dialog));
        const QString message = ClickOk(dialog);
        // One comparison serves accepted and refused rows alike; the message and the focus are
        // looked at only after a refusal.
        QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
        if (!accepted) {
            QCOMPARE(message, QStringLiteral("半角80文字（全角40文字）以内で入力してください。"));
            QVERIFY(dialog.isVisible());
            QCOMPARE(dialog.focusWidget(), Control<QLineEdit>(dialog, "carName"));
        }
    }

    void carNameTypingStopsAtEightyBytes() {
        CDlgCarName dialog;
        QVERIFY(ShowActive(dialog));
        QLineEdit* edit = Control<QLineEdit>(dialog, "carName");
        // The 41st character would bring the name to 82 bytes, so typing leaves it out and 40
        // remain. Only a name given through setCarName can go over the limit and reach the check
        // on OK.
        probe::Type(edit, QString(41, QChar(u'車')));
        QCOMPARE(edit->text(), QString(40, QChar(u'車')));
    }

    void carNameControlsAreNamed() {
        CDlgCarName dialog;
        QCOMPARE(dialog.findChild<QGroupBox*>()->title(), QStringLiteral("燃料の種類は？"));
        QStringList names = probe::FocusableNames(dialog);
        // Keeps just the part after "=", the accessible name.
        for (QString& name : names) name = name.section(QLatin1Char('='), 1); // radios carry no object name
        names.sort();
        QStringList expected{"OK", "ｷｬﾝｾﾙ", "車の名前は？", "軽油", "ｶﾞｿﾘﾝ", "ﾊｲｵｸ"};
        // Both lists are sorted, so the test compares which names exist and not the order in which
        // the controls are found.
        expected.sort();
        QCOMPARE(names, expected);
    }
};

// Supplies a main() with a QApplication, which widgets need. The .moc include after it is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestFuelDialogs)
#include "TestFuelDialogs.moc"
