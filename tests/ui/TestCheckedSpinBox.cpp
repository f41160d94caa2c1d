// The number field with arrows on its own, in a dialog of two fields: typing
// after an arrow replaces the stepped number, a field left without a number
// goes back to its last one only when asked to, and a caller's own refusal
// replaces the range message.
#include "DialogProbe.h"
#include "widgets/CheckedSpinBox.h"

#include <QVBoxLayout>

using probe::ShowActive;
using probe::Type;

namespace {

// Two integer fields, "first" and "second", arrows 1..12, OK taking 1..31.
class SpinDialog : public QDialog {
public:
    SpinDialog() {
        auto* layout = new QVBoxLayout(this);
        first = addField(*layout, "first", 5);
        second = addField(*layout, "second", 7);
    }

    CCheckedSpinBox* first;
    CCheckedSpinBox* second;

private:
    CCheckedSpinBox* addField(QVBoxLayout& layout, const char* name, int value) {
        auto* field = new CCheckedSpinBox(CCheckedSpinBox::Kind::integer, this);
        field->setObjectName(QString::fromLatin1(name));
        field->setSpinRange(1, 12);
        field->setCheckRange(1, 31);
        field->setValue(value);
        layout.addWidget(field);
        return field;
    }
};

// Replaces the text of field by typing.
void Retype(CCheckedSpinBox* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    Type(field, text);
}

} // namespace

class TestCheckedSpinBox : public QObject {
    Q_OBJECT
private slots:
    void typingAfterAnArrowReplacesTheNumber() {
        SpinDialog dialog;
        QVERIFY(ShowActive(dialog));
        Retype(dialog.first, QStringLiteral("3"));
        QTest::keyClick(dialog.first, Qt::Key_Up);
        QCOMPARE(dialog.first->text(), QStringLiteral("4"));
        Type(dialog.first, QStringLiteral("9"));
        QCOMPARE(dialog.first->text(), QStringLiteral("9"));
    }

    void aFieldWithoutANumberGoesBackWhenAsked_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("leaveKey");
        QTest::newRow("emptied, Enter") << QString() << int(Qt::Key_Return);
        QTest::newRow("emptied, Tab") << QString() << int(Qt::Key_Tab);
        QTest::newRow("lone sign, Tab") << QStringLiteral("-") << int(Qt::Key_Tab);
    }
    void aFieldWithoutANumberGoesBackWhenAsked() {
        QFETCH(QString, typed);
        QFETCH(int, leaveKey);
        SpinDialog dialog;
        dialog.first->setRestoresLastNumber(true);
        QVERIFY(ShowActive(dialog));
        Retype(dialog.first, QStringLiteral("20")); // the last number is the one typed, not the one given
        Retype(dialog.first, typed);
        QCOMPARE(dialog.first->text(), typed);
        QTest::keyClick(dialog.first, Qt::Key(leaveKey));
        QCOMPARE(dialog.first->text(), QStringLiteral("20"));
        QCOMPARE(dialog.first->checkedValue(), std::optional<double>(20));
    }

    void aFieldWithoutANumberStaysEmptyAndIsRefusedByDefault() {
        SpinDialog dialog;
        QVERIFY(ShowActive(dialog));
        Retype(dialog.first, QString());
        QTest::keyClick(dialog.first, Qt::Key_Tab);
        QCOMPARE(dialog.focusWidget(), dialog.second);
        QCOMPARE(dialog.first->text(), QString());
        MessageBoxAnswer answer;
        QCOMPARE(dialog.first->checkedValue(), std::nullopt);
        QCOMPARE(answer.texts, QStringList{QStringLiteral("1 から 31 までの整数を入力してください。")});
        QCOMPARE(dialog.focusWidget(), dialog.first);
    }

    void theCallersRefusalReplacesTheRangeMessage() {
        SpinDialog dialog;
        const QString refusal = QStringLiteral("日は1から31までの数字で入力してね。");
        dialog.second->setRefusal(refusal);
        QVERIFY(ShowActive(dialog));
        Retype(dialog.second, QStringLiteral("32"));
        MessageBoxAnswer answer;
        QCOMPARE(dialog.first->checkedValue(), std::optional<double>(5));
        QCOMPARE(dialog.second->checkedValue(), std::nullopt);
        QCOMPARE(answer.texts, QStringList{refusal});
        QCOMPARE(dialog.focusWidget(), dialog.second);
        QCOMPARE(dialog.second->text(), QStringLiteral("32"));
    }
};

QTEST_MAIN(TestCheckedSpinBox)
#include "TestCheckedSpinBox.moc"
