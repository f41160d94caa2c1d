// The CP932 validator: lengths in CP932 bytes, characters outside the code
// page refused, and an edit that keeps its text when an input is refused.
#include "widgets/Cp932Validator.h"
#include "widgets/QtText.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QTextCharFormat>
#include <QToolTip>

#include <functional>

using FieldEdit = std::function<QString(QString)>;
// Checks CP932 limits at three levels: the validator called directly, a QLineEdit restricted by
// ui::LimitToCp932(), and the trip of stored bytes through a field with ui::SetFieldText() and
// ui::FieldBytes(). Input reaches the edit as key clicks, as insertions and as input-method
// events, because the edit handles a commit differently from the others. The two metatype
// declarations let CString and an editing function serve as columns of a test table.
Q_DECLARE_METATYPE(CString)
Q_DECLARE_METATYPE(FieldEdit)

namespace {

// Text as an input method hands it over when the user confirms it.
void Commit(QLineEdit& edit, const QString& text) {
    // sendEvent() delivers before it returns, so the event may live on the stack and the caller
    // can look at the edit straight away.
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(&edit, &event);
}

// The input-method events an edit itself receives, after every filter
// installed later has seen them.
class ReceivedEvents : public QObject {
public:
    // Create this object before calling ui::LimitToCp932(). Qt runs the filter installed last
    // first, so this one then sees what the limit let through or changed; in the reverse order it
    // would see the raw input.
    explicit ReceivedEvents(QLineEdit& edit) { edit.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::InputMethod) {
            const auto& ime = *static_cast<QInputMethodEvent*>(event);
            // Both lists grow by one entry per input-method event, so the same index in each
            // belongs to the same event.
            commits.append(ime.commitString());
            attributes.append(ime.attributes());
        }
        // Returning false passes the event on; returning true would keep it from the edit and the
        // text would never change.
        return false;
    }
    QStringList commits;
    QList<QList<QInputMethodEvent::Attribute>> attributes;
};

// One red text format is enough. A format without a foreground, such as the plain underline used
// below, does not count as red.
bool PreeditInWarningColour(const QList<QInputMethodEvent::Attribute>& attributes) {
    for (const auto& a : attributes)
        if (a.type == QInputMethodEvent::TextFormat &&
            a.value.value<QTextFormat>().toCharFormat().foreground().color() == QColor(Qt::red))
            return true;
    return false;
}

// Gives a literal the exact type of a CString column. The length comes from the terminating zero,
// so a literal with a zero byte inside would be cut there.
CString Bytes(const char* bytes) { return CString(bytes); }

} // namespace

class TestCp932Validator : public QObject {
    Q_OBJECT
private slots:
    // With a limit of 12, six full-width characters fill it (6 x 2) and one more digit makes 13.
    // The wave dash U+301C must count as a 2-byte character although CP932 text normally decodes
    // to a different code point for it. The emoji and the rare kanji are refused for having no
    // code, not for their length, and kNoLimit lifts the length check but not that one.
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
        // Compares only acceptable against not acceptable; whether a refusal is Invalid or
        // Intermediate is left open.
        QCOMPARE(validator.validate(text, pos) == QValidator::Acceptable, acceptable);
        // The reason is empty exactly when the text is accepted, so callers can use it to decide
        // whether there is something to show.
        QCOMPARE(validator.lastRefusal().isEmpty(), acceptable);
    }

    // One validator refuses twice for different reasons, so the second message must replace the
    // first. Three full-width characters need 6 bytes against a limit of 4, which the message
    // gives both as 4 half-width and as 2 full-width.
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

    // "ab" and one full-width character make 2 + 2 = 4 bytes, so "c" is refused. In the second
    // half the refused emoji must leave "x" in place and must not block the "y" after it.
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
        // The edit holds 2 bytes and the insertion needs 4 more. The first character alone would
        // fit, but inserted text is refused as a whole, unlike an input-method commit.
        edit.insert(QStringLiteral("あい")); // as a paste would
        QCOMPARE(edit.text(), QStringLiteral("xy"));
    }

    // A commit that passes the limit keeps the characters that fit, one by
    // one, and the user is told what was left out.
    void inputMethodCommitKeepsWhatFits_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QString>("commit");
        QTest::addColumn<QString>("after");
        // From 22 bytes, 会 brings the text to 24 and 議 is left out. From 23 bytes neither kanji
        // fits, but a half-width "b" still does. In the last row the selection is removed before
        // counting, so 24 of the 30 kana go in.
        const QString eleven = QStringLiteral("あいうえおかきくけこさ"); // 22 bytes
        QTest::newRow("one of two kanji") << eleven << false << QStringLiteral("会議") << eleven + QStringLiteral("会");
        QTest::newRow("none of them") << eleven + QStringLiteral("a") << false << QStringLiteral("会議")
                                      << eleven + QStringLiteral("a");
        QTest::newRow("half-width after a full-width")
            << eleven + QStringLiteral("a") << false << QStringLiteral("bあ") << eleven + QStringLiteral("ab");
        QTest::newRow("in place of a selection")
            << eleven << true << QString(30, QChar(0xFF71)) << QString(24, QChar(0xFF71));
    }
    void inputMethodCommitKeepsWhatFits() {
        QFETCH(QString, before);
        QFETCH(bool, selectAll);
        QFETCH(QString, commit);
        QFETCH(QString, after);
        QLineEdit edit;
        ui::LimitToCp932(edit, 24);
        edit.show();
        edit.setText(before);
        // Has to follow setText(), which drops any selection.
        if (selectAll) edit.selectAll();
        Commit(edit, commit);
        QCOMPARE(edit.text(), after);
        QVERIFY(QToolTip::isVisible());
        QVERIFY(QToolTip::text().contains(QStringLiteral("半角24文字（全角12文字）までです。")));
        // The length gained is the number of characters kept, and the rest of the commit must be
        // named in the tooltip. In the first row 12 - 11 = 1 was kept, so 議 is expected. With a
        // selection nothing of the old text remains, so its length is not subtracted.
        QVERIFY(QToolTip::text().contains(commit.mid(after.size() - (selectAll ? 0 : before.size()))));
        // The tooltip is shared by the whole application, so it is dismissed here rather than left
        // for the next row to find.
        QToolTip::hideText();
    }

    // 20 bytes and two kanji make exactly 24. The edit must receive a single commit with both
    // characters, not one event per character.
    void commitThatFitsGoesInWhole() {
        QLineEdit edit;
        ReceivedEvents received(edit);
        ui::LimitToCp932(edit, 24);
        edit.show();
        edit.setText(QStringLiteral("あいうえおかきくけこ")); // 20 bytes
        Commit(edit, QStringLiteral("会議"));
        QCOMPARE(edit.text(), QStringLiteral("あいうえおかきくけこ会議"));
        QCOMPARE(received.commits, QStringList{QStringLiteral("会議")});
    }

    // While the user composes, a composition that would not fit shows in the
    // warning colour; one that fits keeps the input method's own look.
    void compositionThatWillNotFitIsMarked() {
        // Three kana would bring 20 bytes to 26 and are marked; two bring it to 24 and are not.
        // The second composition replaces the first, so the colour has to go away again once the
        // text fits.
        QLineEdit edit;
        ReceivedEvents received(edit);
        ui::LimitToCp932(edit, 24);
        edit.show();
        edit.setText(QStringLiteral("あいうえおかきくけこ")); // 20 bytes
        QTextCharFormat underline;
        underline.setFontUnderline(true);
        const auto compose = [&](const QString& preedit) {
            QInputMethodEvent event(preedit,
                                    {{QInputMethodEvent::TextFormat, 0, static_cast<int>(preedit.size()), underline}});
            QCoreApplication::sendEvent(&edit, &event);
        };
        compose(QStringLiteral("かいぎ"));
        compose(QStringLiteral("かい"));
        // A failed comparison leaves the test, which keeps the two index accesses below within the
        // list.
        QCOMPARE(received.attributes.size(), 2);
        QVERIFY(PreeditInWarningColour(received.attributes[0]));
        QVERIFY(!PreeditInWarningColour(received.attributes[1]));
        // Composed text is not part of text() until it is committed.
        QCOMPARE(edit.text(), QStringLiteral("あいうえおかきくけこ")); // nothing committed yet
    }

    // A stored text goes into a field and back byte for byte; an edit keeps
    // the bytes of the characters it did not touch.
    void fieldTextKeepsTheStoredBytes_data() {
        QTest::addColumn<CString>("stored");
        QTest::addColumn<FieldEdit>("edit");
        QTest::addColumn<CString>("expected");
        using Edit = FieldEdit;
        const Edit unchanged = [](QString t) { return t; };
        // 0xED40 is a kanji the code page holds twice (0xFA5C is its other
        // form); 0x8540 is a pair it leaves unassigned, 0x81 a lone lead byte.
        QTest::newRow("unchanged, undecodable pair") << Bytes("\x85\x40"
                                                              "abc")
                                                     << unchanged
                                                     << Bytes("\x85\x40"
                                                              "abc");
        QTest::newRow("unchanged, lone lead byte") << Bytes("abc\x81") << unchanged << Bytes("abc\x81");
        // Unicode has one code point for both forms, so converting the text back has to pick one
        // of them. The original bytes can only return if they are remembered.
        QTest::newRow("unchanged, form held twice") << Bytes("\xED\x40") << unchanged << Bytes("\xED\x40");
        QTest::newRow("typed after") << Bytes("\xED\x40\x85\x40")
                                     << Edit([](QString t) { return t + QStringLiteral("x"); })
                                     << Bytes("\xED\x40\x85\x40x");
        // 日 is 0x93FA in CP932. The insertion shifts the stored characters, and they must still
        // find their own bytes, including the lone lead byte at the end.
        QTest::newRow("typed before") << Bytes("\xED\x40\x81")
                                      << Edit([](QString t) { return QStringLiteral("日") + t; })
                                      << Bytes("\x93\xFA\xED\x40\x81");
        // The literals are split because a hex escape takes as many hex digits as follow: "\x40a"
        // would be read as one escape. Both kanji around the replaced letter must keep their
        // stored form.
        QTest::newRow("one in the middle replaced")
            << Bytes("\xED\x40"
                     "a"
                     "\xED\x40")
            << Edit([](QString t) { return t.replace(QLatin1Char('a'), QLatin1Char('b')); })
            << Bytes("\xED\x40"
                     "b"
                     "\xED\x40");
        QTest::newRow("all cleared") << Bytes("\x85\x40") << Edit([](QString) { return QString(); }) << CString();
    }
    void fieldTextKeepsTheStoredBytes() {
        QFETCH(CString, stored);
        QFETCH(FieldEdit, edit);
        QFETCH(CString, expected);
        QLineEdit field;
        ui::LimitToCp932(field, 24);
        ui::SetFieldText(field, stored);
        // A replacement character would show that bytes were undecodable but not which ones, so
        // they could not be restored.
        QVERIFY(!field.text().contains(QChar(0xFFFD)));
        field.setText(edit(field.text()));
        // A cleared field gives an empty CString inside the optional, which is a valid value; only
        // a text that cannot be encoded gives nullopt.
        QCOMPARE(ui::FieldBytes(field), std::optional<CString>(expected));
    }

    // The field holds two unusual things, and only the emoji may cause the refusal, since the
    // undecodable pair came from the stored bytes. It is reported as one full code point, although
    // QString holds it as two surrogates.
    void fieldTextRefusesWhatTheCodePageCannotHold() {
        QLineEdit field;
        ui::SetFieldText(field, Bytes("\x85\x40"));
        field.setText(field.text() + QStringLiteral("\U0001F600"));
        char32_t unmappable = 0;
        QCOMPARE(ui::FieldBytes(field, &unmappable), std::nullopt);
        QCOMPARE(unmappable, U'\U0001F600');
    }
};

// Line edits and tooltips need a running QApplication, which QTEST_MAIN creates before the first
// test.
QTEST_MAIN(TestCp932Validator)
#include "TestCp932Validator.moc"
