// The CP932 validator: lengths in CP932 bytes, characters outside the code
// page refused, and an edit that keeps its text when an input is refused.
#include "widgets/Cp932Validator.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

namespace {

// Text as an input method hands it over when the user confirms it.
void Commit(QLineEdit& edit, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(&edit, &event);
}

} // namespace

class TestCp932Validator : public QObject {
    Q_OBJECT
private slots:
    void validate_data() {
        QTest::addColumn<int>("maxBytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("acceptable");
        QTest::newRow("empty") << 12 << QString() << true;
        QTest::newRow("12 half-width") << 12 << QStringLiteral("abcdefghijkl") << true;
        QTest::newRow("13 half-width") << 12 << QStringLiteral("abcdefghijklm") << false;
        QTest::newRow("6 full-width") << 12 << QStringLiteral("あいうえおか") << true;
        QTest::newRow("6 full-width and 1") << 12 << QStringLiteral("あいうえおか1") << false;
        QTest::newRow("half-width kana is 1 byte") << 12 << QStringLiteral("ｱｲｳｴｵｶｷｸｹｺｻｼ") << true;
        QTest::newRow("wave dash of other systems") << 2 << QStringLiteral("\u301C") << true;
        QTest::newRow("emoji") << 12 << QStringLiteral("a\U0001F600") << false;
        QTest::newRow("kanji outside the code page") << 12 << QStringLiteral("\u9DD7") << false;
        QTest::newRow("no limit") << CCp932Validator::kNoLimit << QString(500, QLatin1Char('x')) << true;
        QTest::newRow("no limit, emoji") << CCp932Validator::kNoLimit << QStringLiteral("\U0001F600") << false;
    }
    void validate() {
        QFETCH(int, maxBytes);
        QFETCH(QString, text);
        QFETCH(bool, acceptable);
        const CCp932Validator validator(maxBytes);
        int pos = 0;
        QCOMPARE(validator.validate(text, pos) == QValidator::Acceptable, acceptable);
        QCOMPARE(validator.lastRefusal().isEmpty(), acceptable);
    }

    void refusalSaysWhy() {
        const CCp932Validator validator(4);
        int pos = 0;
        QString emoji = QStringLiteral("\U0001F600");
        validator.validate(emoji, pos);
        QVERIFY(validator.lastRefusal().contains(emoji));
        QString tooLong = QStringLiteral("あいう");
        validator.validate(tooLong, pos);
        QCOMPARE(validator.lastRefusal(), QStringLiteral("半角4文字（全角2文字）までです。"));
    }

    void editRefusesTypedAndPastedInput() {
        QLineEdit edit;
        ui::LimitToCp932(edit, 4);
        edit.show();
        QTest::keyClicks(&edit, QStringLiteral("ab"));
        Commit(edit, QStringLiteral("あ"));
        QTest::keyClicks(&edit, QStringLiteral("c"));
        QCOMPARE(edit.text(), QStringLiteral("abあ"));
        edit.clear();
        QTest::keyClicks(&edit, QStringLiteral("x"));
        Commit(edit, QStringLiteral("\U0001F600"));
        QTest::keyClicks(&edit, QStringLiteral("y"));
        QCOMPARE(edit.text(), QStringLiteral("xy"));
        edit.insert(QStringLiteral("あい")); // as a paste would
        QCOMPARE(edit.text(), QStringLiteral("xy"));
    }
};

QTEST_MAIN(TestCp932Validator)
#include "TestCp932Validator.moc"
