// The memo pane: it shows the memo of the current selection and stores every
// change the user makes, and nothing else.
#include "tests/Sjis.h"
#include "tests/support/FileImage.h"
#include "tests/support/Records.h"
#include "tests/support/UnattendedDocument.h"
#include "app/MemoView.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTest>
#include <QTextBlock>

#include <algorithm>
#include <map>
#include <utility>

namespace {

using test_support::AddText;

// A line of 12,001 characters of two bytes each, so that the character at i
// starts at byte 2 * i: a kanji the code page holds twice, then kanji and
// kana; two undecodable bytes at its end. The pane shows it in blocks of
// 4,096 characters.
std::string LongLineBytes() {
    std::string bytes("\xED\x40");
    for (int i = 0; i < 2400; ++i) bytes += std::string(Sjis("資料と名刺").bytes());
    return bytes + "\x85\x40";
}
constexpr int kCut = 4096; // where the first block of the long line ends

// Types text as the keyboard would (QTest::keyClicks handles Latin-1 only).
void Type(QWidget* widget, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
}

// Presses keys, each character one key: "\r" Enter, "\b" Backspace, "\x7f"
// Delete, "\x16" Ctrl+V, "<" ">" "^" "v" the arrows, "$" End; any other
// character is typed.
void Press(QWidget* widget, const QString& keys) {
    static const std::map<char16_t, std::pair<Qt::Key, Qt::KeyboardModifier>> named{
        {u'\r', {Qt::Key_Return, Qt::NoModifier}},   {u'\b', {Qt::Key_Backspace, Qt::NoModifier}},
        {u'\x7f', {Qt::Key_Delete, Qt::NoModifier}}, {u'\x16', {Qt::Key_V, Qt::ControlModifier}},
        {u'>', {Qt::Key_Right, Qt::NoModifier}},     {u'<', {Qt::Key_Left, Qt::NoModifier}},
        {u'^', {Qt::Key_Up, Qt::NoModifier}},        {u'v', {Qt::Key_Down, Qt::NoModifier}},
        {u'$', {Qt::Key_End, Qt::NoModifier}},
    };
    for (const QChar key : keys) {
        if (const auto found = named.find(key.unicode()); found != named.end())
            QTest::keyClick(widget, found->second.first, found->second.second);
        else
            Type(widget, key);
    }
}

} // namespace

class TestMemoView : public QObject {
    Q_OBJECT

    std::unique_ptr<test_support::TestDoc> t;
    std::unique_ptr<CMemoView> memo;

    CVemoraDoc& doc() { return t->doc; }

private slots:
    void init() {
        t = std::make_unique<test_support::TestDoc>();
        doc().view.calYear = 2000, doc().view.calMonth = 5, doc().view.calDay = 15;
        memo = std::make_unique<CMemoView>(doc());
        memo->show();
        memo->setFocus();
        memo->OnInitialUpdate();
    }
    void cleanup() {
        memo.reset();
        t.reset();
    }

    void firstCharacterCreatesTheDayMemo() {
        QTest::keyClicks(memo.get(), "a");
        QCOMPARE(doc().records.dayMemoList.GetCount(), 1);
        const CText& record = *doc().records.dayMemoList.begin();
        QCOMPARE(record.key1, 2000);
        QCOMPARE(record.key2, 5);
        QCOMPARE(record.key3, 15);
        QCOMPARE(record.lineCount, 1);
        QCOMPARE(record.caretLine, 0);
        QCOMPARE(record.text, CString("a"));
        QVERIFY(doc().IsModified());

        // Deleting the character keeps the record, with an empty text.
        QTest::keyClick(memo.get(), Qt::Key_Backspace);
        QCOMPARE(doc().records.dayMemoList.GetCount(), 1);
        QVERIFY(doc().records.dayMemoList.begin()->text.IsEmpty());
    }

    void threeLinesStoreCaretLineAndLineCountWithCrLf() {
        QTest::keyClicks(memo.get(), "ab");
        QTest::keyClick(memo.get(), Qt::Key_Return);
        QTest::keyClicks(memo.get(), "c");
        QTest::keyClick(memo.get(), Qt::Key_Return, Qt::ShiftModifier); // a plain line break too
        QTest::keyClicks(memo.get(), "d");
        const CText& record = *doc().records.dayMemoList.begin();
        QCOMPARE(record.caretLine, 2);
        QCOMPARE(record.lineCount, 3);
        QCOMPARE(record.text, CString("ab\r\nc\r\nd"));

        // The caret line is the caret's, not the last line.
        QTest::keyClick(memo.get(), Qt::Key_Up);
        QTest::keyClicks(memo.get(), "x");
        QCOMPARE(doc().records.dayMemoList.begin()->caretLine, 1);
    }

    void eachModeStoresUnderItsOwnKey_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("key1");
        QTest::addColumn<int>("key2");
        QTest::addColumn<int>("key3");
        QTest::newRow("mail row 4 of page 2") << 1 << 4 << 2 << 100;
        QTest::newRow("hour slot 3 of page 2") << 2 << 3 << 2 << 200;
        QTest::newRow("fuel page 5") << 3 << 1566 << 5 << 300;
    }
    void eachModeStoresUnderItsOwnKey() {
        QFETCH(int, mode);
        doc().view.mode = static_cast<Mode>(mode);
        doc().view.mailRow = 4, doc().view.mailPage = 2;
        doc().view.jikokuSlot = 3, doc().view.jikokuPage = 2;
        doc().view.s_nenpipage = 5;
        doc().NotifyMemo(static_cast<Mode>(mode));
        QTest::keyClicks(memo.get(), "m");

        CTextList* lists[] = {&doc().records.dayMemoList, &doc().records.mailMemoList, &doc().records.jikokuMemoList,
                              &doc().records.nenpiMemoList};
        for (int m = 0; m < 4; ++m) QCOMPARE(lists[m]->GetCount(), m == mode ? 1 : 0);
        QFETCH(int, key1);
        QFETCH(int, key2);
        QFETCH(int, key3);
        const CText& record = *lists[mode]->begin();
        QCOMPARE(record.key1, key1);
        QCOMPARE(record.key2, key2);
        QCOMPARE(record.key3, key3);
    }

    void loadsShowTheSelectionsMemoAndNeverWriteBack() {
        AddText(doc().records.dayMemoList, 2000, 5, 15, "一行目\r\n二行目");
        AddText(doc().records.mailMemoList, 0, 1, 100, "メールのメモ");
        doc().SetModifiedFlag(false);

        doc().NotifyMemo(Mode::schedule);
        QCOMPARE(memo->toPlainText(), QStringLiteral("一行目\n二行目"));
        doc().view.mode = Mode::mail;
        doc().NotifyMemo(Mode::mail);
        QCOMPARE(memo->toPlainText(), QStringLiteral("メールのメモ"));
        doc().view.mailRow = 5; // a row without a memo
        doc().NotifyMemo(Mode::mail);
        QCOMPARE(memo->toPlainText(), QString());
        memo->OnInitialUpdate();

        QVERIFY(!doc().IsModified());
        QCOMPARE(doc().records.dayMemoList.begin()->text, Sjis("一行目\r\n二行目"));
        QCOMPARE(doc().records.mailMemoList.GetCount(), 1);
    }

    void memoOfAnotherModeIsNeverShownOverTheCurrentOne() {
        // A sender naming mode 0 while the mail page is current: the pane keeps
        // showing what its edits are stored under.
        AddText(doc().records.dayMemoList, 2000, 5, 15, "日のメモ");
        AddText(doc().records.mailMemoList, 0, 1, 100, "行のメモ");
        doc().view.mode = Mode::mail;
        doc().NotifyMemo(Mode::schedule);
        QCOMPARE(memo->toPlainText(), QStringLiteral("行のメモ"));
    }

    void duplicateKeysShowTheRecordThatEditsGoTo() {
        AddText(doc().records.dayMemoList, 2000, 5, 15, "first");
        AddText(doc().records.dayMemoList, 2000, 5, 15, "second");
        memo->OnInitialUpdate();
        QCOMPARE(memo->toPlainText(), QStringLiteral("first"));
        memo->moveCursor(QTextCursor::End);
        QTest::keyClicks(memo.get(), "!");
        QCOMPARE(doc().records.dayMemoList.begin()->text, CString("first!"));
        memo->OnInitialUpdate();
        QCOMPARE(memo->toPlainText(), QStringLiteral("first!"));
    }

    void modeOutsideTheFourStoresNothing() {
        doc().view.mode = static_cast<Mode>(7);
        doc().NotifyMemo(static_cast<Mode>(7));
        QTest::keyClicks(memo.get(), "z");
        QVERIFY(doc().records.dayMemoList.IsEmpty() && doc().records.mailMemoList.IsEmpty());
        QVERIFY(!doc().IsModified());
    }

    void charactersOutsideCodePage932AreRefused() {
        Type(memo.get(), QStringLiteral("あ"));
        const QString emoji = QStringLiteral("😀");

        Type(memo.get(), emoji);
        QInputMethodEvent composed;
        composed.setCommitString(emoji);
        QApplication::sendEvent(memo.get(), &composed);
        QGuiApplication::clipboard()->setText(QStringLiteral("x") + emoji);
        memo->paste();

        QCOMPARE(memo->toPlainText(), QStringLiteral("あ"));
        QCOMPARE(doc().records.dayMemoList.begin()->text, Sjis("あ"));
        const auto refusals = std::ranges::count(t->prompt.asked, "message:「😀」は暦丸では使えない文字です。");
        QCOMPARE(refusals, 3);

        // Text the code page holds pastes as usual.
        QGuiApplication::clipboard()->setText(QStringLiteral("漢字"));
        memo->paste();
        QCOMPARE(doc().records.dayMemoList.begin()->text, Sjis("あ漢字"));
    }

    void unmappableCharactersInsertedOtherwiseAreTakenOut() {
        // As the context menu inserts control characters: past the key and
        // paste checks.
        QTest::keyClicks(memo.get(), "ab");
        memo->moveCursor(QTextCursor::Left);
        memo->insertPlainText(QStringLiteral("x😀y"));
        QCOMPARE(memo->toPlainText(), QStringLiteral("axyb"));
        QCOMPARE(memo->textCursor().position(), 3);
        QCOMPARE(doc().records.dayMemoList.begin()->text, CString("axyb"));
        QCOMPARE(std::ranges::count(t->prompt.asked, "message:「😀」は暦丸では使えない文字です。"), 1);
    }

    void replacingEverythingAndUndoingItAreStored() {
        AddText(doc().records.dayMemoList, 2000, 5, 15, "一行目\r\n二行目");
        memo->OnInitialUpdate();
        memo->selectAll();
        QTest::keyClicks(memo.get(), "z");
        QCOMPARE(doc().records.dayMemoList.begin()->text, CString("z"));
        QCOMPARE(doc().records.dayMemoList.begin()->lineCount, 1);
        QTest::keyClick(memo.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(memo->toPlainText(), QStringLiteral("一行目\n二行目"));
        QCOMPARE(doc().records.dayMemoList.begin()->text, Sjis("一行目\r\n二行目"));
        QCOMPARE(doc().records.dayMemoList.begin()->lineCount, 2);
    }

    void compositionStoresOnlyWhatIsCommitted() {
        // A composition given up with Escape leaves no memo and no change behind.
        QInputMethodEvent composing(QStringLiteral("かんじ"), {});
        QApplication::sendEvent(memo.get(), &composing);
        QInputMethodEvent cancelled;
        QApplication::sendEvent(memo.get(), &cancelled);
        QVERIFY(doc().records.dayMemoList.IsEmpty());
        QVERIFY(!doc().IsModified());

        QApplication::sendEvent(memo.get(), &composing);
        QInputMethodEvent committed;
        committed.setCommitString(QStringLiteral("漢字"));
        QApplication::sendEvent(memo.get(), &committed);
        QCOMPARE(doc().records.dayMemoList.begin()->text, Sjis("漢字"));
    }

    void storedBytesSurviveEditingAroundThem_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("a lead byte without its trail") << QByteArray("ok\x81");
        QTest::newRow("a lead byte before a line break") << QByteArray("\x81\r\nnext");
        QTest::newRow("an unassigned pair") << QByteArray("\x85\x40");
        QTest::newRow("the second bytes of a character held twice") << QByteArray("\x87\x90\xED\x40");
        QTest::newRow("the five bytes the code page maps itself") << QByteArray("\x80\xA0\xFD\xFE\xFF");
        QTest::newRow("control bytes") << QByteArray("\x1A\x1C\x7F\x1B\x01\x0C\x0B");
        QTest::newRow("a lone CR and a lone LF") << QByteArray("a\rb\nc");
        QTest::newRow("a NUL byte") << QByteArray("a\0b", 3);
        QTest::newRow("an empty last line") << QByteArray("last\r\n");
    }
    void storedBytesSurviveEditingAroundThem() {
        QFETCH(QByteArray, stored);
        const std::string bytes = stored.toStdString();
        AddText(doc().records.dayMemoList, 2000, 5, 15, CString(bytes));
        memo->OnInitialUpdate();
        QVERIFY(!doc().IsModified());

        memo->moveCursor(QTextCursor::End);
        QTest::keyClicks(memo.get(), "!");
        QCOMPARE(doc().records.dayMemoList.begin()->text.bytes(), bytes + "!");
        memo->moveCursor(QTextCursor::Start);
        QTest::keyClick(memo.get(), Qt::Key_Return);
        QCOMPARE(doc().records.dayMemoList.begin()->text.bytes(), "\r\n" + bytes + "!");
        QTest::keyClick(memo.get(), Qt::Key_Backspace);
        QCOMPARE(doc().records.dayMemoList.begin()->text.bytes(), bytes + "!");
        QVERIFY(t->prompt.asked.empty()); // nothing was refused
    }

    // One line of a megabyte (a valid file): shown wrapped at any character,
    // so that laying it out does not look for word ends along the whole line,
    // and edited at both ends with every other byte kept.
    void aMegabyteLineIsShownAndEditedWithItsBytesKept() {
        std::string bytes("\x85\x40\xED\x40"); // undecodable, and a kanji held twice
        while (bytes.size() < 1024 * 1024) bytes += std::string(Sjis("資料と名刺").bytes());
        bytes += "\x81"; // a lone lead byte at the end
        AddText(doc().records.dayMemoList, 2000, 5, 15, CString(bytes));
        memo->OnInitialUpdate();
        QCOMPARE(memo->wordWrapMode(), QTextOption::WrapAnywhere);
        memo->viewport()->repaint();

        memo->moveCursor(QTextCursor::End);
        QTest::keyClicks(memo.get(), "!");
        memo->moveCursor(QTextCursor::Start);
        QTest::keyClicks(memo.get(), "?");
        QCOMPARE(doc().records.dayMemoList.begin()->text.bytes(), "?" + bytes + "!");
        QCOMPARE(doc().records.dayMemoList.begin()->lineCount, 1);

        // A memo of short lines keeps wrapping at word ends.
        AddText(doc().records.dayMemoList, 2000, 5, 16, "short line\r\nanother");
        doc().view.calDay = 16;
        memo->OnInitialUpdate();
        QCOMPARE(memo->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    }

    // Each edit of the long line changes the bytes it touched and no others,
    // wherever the line is cut into blocks; undo gives back the stored bytes
    // and redo the edit, and the caret's line and the count of lines are the
    // memo's own.
    void editsOfALongLineChangeOnlyWhatTheyTouch_data() {
        QTest::addColumn<int>("at");        // the caret, in the memo's characters
        QTest::addColumn<int>("select");    // characters selected from there
        QTest::addColumn<bool>("afterCut"); // the caret moved past the cut at at
        QTest::addColumn<QString>("keys");  // "\r" Enter, "\b" Backspace, "\x7f" Delete, "\x16" paste, "<" ">" arrows
        QTest::addColumn<int>("byte");      // where the bytes change
        QTest::addColumn<int>("removedBytes");
        QTest::addColumn<QByteArray>("inserted");
        QTest::addColumn<int>("caretLine");
        QTest::addColumn<QString>("clipboard");
        const QString lines = QStringLiteral("x\ny");
        QTest::newRow("typed in the middle")
            << 5000 << 0 << false << "ab" << 10000 << 0 << QByteArray("ab") << 0 << lines;
        QTest::newRow("Enter in the middle")
            << 5000 << 0 << false << "\r" << 10000 << 0 << QByteArray("\r\n") << 1 << lines;
        QTest::newRow("Enter at the cut")
            << kCut << 0 << false << "\r" << 2 * kCut << 0 << QByteArray("\r\n") << 1 << lines;
        QTest::newRow("Enter just past the cut")
            << kCut << 0 << true << "\r" << 2 * kCut << 0 << QByteArray("\r\n") << 1 << lines;
        QTest::newRow("Backspace just past the cut")
            << kCut << 0 << true << "\b" << 2 * kCut - 2 << 2 << QByteArray() << 0 << lines;
        QTest::newRow("Backspace at the cut")
            << kCut << 0 << false << "\b" << 2 * kCut - 2 << 2 << QByteArray() << 0 << lines;
        // Each arrow press moves by one character of the memo, over the cut too.
        QTest::newRow("two steps right over the cut")
            << kCut - 1 << 0 << false << ">>a" << 2 * kCut + 2 << 0 << QByteArray("a") << 0 << lines;
        QTest::newRow("two steps left over the cut")
            << kCut + 1 << 0 << false << "<<a" << 2 * kCut - 2 << 0 << QByteArray("a") << 0 << lines;
        QTest::newRow("two steps left from just past the cut")
            << kCut << 0 << true << "<<a" << 2 * kCut - 4 << 0 << QByteArray("a") << 0 << lines;
        QTest::newRow("Delete at the cut")
            << kCut << 0 << false << "\x7f" << 2 * kCut << 2 << QByteArray() << 0 << lines;
        QTest::newRow("typed over a selection across the cut")
            << 4000 << 200 << false << "z" << 8000 << 400 << QByteArray("z") << 0 << lines;
        QTest::newRow("Backspace on a selection across two cuts")
            << 4000 << 5000 << false << "\b" << 8000 << 10000 << QByteArray() << 0 << lines;
        QTest::newRow("pasted lines in the middle")
            << 5000 << 0 << false << "\x16" << 10000 << 0 << QByteArray("x\r\ny") << 1 << lines;
        QTest::newRow("pasted lines over the cut")
            << 4095 << 2 << false << "\x16" << 8190 << 4 << QByteArray("x\r\ny") << 1 << lines;
        // A pasted line longer than two pieces is cut as a loaded one is.
        QTest::newRow("a long line pasted in the middle")
            << 5000 << 0 << false << "\x16" << 10000 << 0 << QByteArray(10000, 'x') << 0 << QString(10000, u'x');
    }
    void editsOfALongLineChangeOnlyWhatTheyTouch() {
        QFETCH(int, at);
        QFETCH(int, select);
        QFETCH(bool, afterCut);
        QFETCH(QString, keys);
        QFETCH(int, byte);
        QFETCH(int, removedBytes);
        QFETCH(QByteArray, inserted);
        QFETCH(int, caretLine);
        QFETCH(QString, clipboard);
        const std::string stored = LongLineBytes();
        AddText(doc().records.dayMemoList, 2000, 5, 15, CString(stored));
        memo->OnInitialUpdate();
        if (afterCut) {
            // The start of the piece after the cut, at the start of its row.
            QVERIFY(memo->SelectShown(at + 1, at + 1));
            QTest::keyClick(memo.get(), Qt::Key_Home);
        } else {
            QVERIFY(memo->SelectShown(at, at + select));
        }
        QGuiApplication::clipboard()->setText(clipboard);
        Press(memo.get(), keys);
        std::string edited = stored;
        edited.replace(byte, removedBytes, inserted.toStdString());
        const CText& record = *doc().records.dayMemoList.begin();
        QCOMPARE(record.text.bytes(), edited);
        QCOMPARE(record.caretLine, caretLine);
        QCOMPARE(record.lineCount, 1 + static_cast<int>(inserted.count('\n')));

        QTest::keyClick(memo.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(doc().records.dayMemoList.begin()->text.bytes(), stored);
        QCOMPARE(doc().records.dayMemoList.begin()->lineCount, 1);
        QTest::keyClick(memo.get(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(doc().records.dayMemoList.begin()->text.bytes(), edited);

        // The pane still knows where the memo's characters are: at its end
        // and at the first cut.
        memo->moveCursor(QTextCursor::End);
        Type(memo.get(), QStringLiteral("!"));
        QVERIFY(memo->SelectShown(kCut, kCut));
        Type(memo.get(), QStringLiteral("?"));
        CMemoText expected{CString(edited)};
        expected.Replace(expected.shownSize(), 0, u"!");
        expected.Replace(kCut, 0, u"?");
        QCOMPARE(doc().records.dayMemoList.begin()->text.bytes(), expected.bytes());
    }

    // A long line pasted into a memo of short lines wraps and is cut as a
    // loaded one is, and undo and redo take the paste back and make it again.
    void aPastedLongLineIsOneLineOfTheMemo() {
        std::string line;
        while (line.size() < 10000) line += "0123456789abcdefghijklmnopqrstuvwxyz";
        QTest::keyClicks(memo.get(), "ab");
        QGuiApplication::clipboard()->setText(QString::fromStdString(line));
        QTest::keyClick(memo.get(), Qt::Key_Left);
        QTest::keyClick(memo.get(), Qt::Key_V, Qt::ControlModifier);
        const std::string pasted = "a" + line + "b";
        QCOMPARE(doc().records.dayMemoList.begin()->text.bytes(), pasted);
        QCOMPARE(memo->wordWrapMode(), QTextOption::WrapAnywhere);
        QCOMPARE(doc().records.dayMemoList.begin()->lineCount, 1);

        QTest::keyClick(memo.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(doc().records.dayMemoList.begin()->text.bytes(), "ab");
        QTest::keyClick(memo.get(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(doc().records.dayMemoList.begin()->text.bytes(), pasted);
        QVERIFY(memo->SelectShown(kCut + 1, kCut + 1));
        QTest::keyClick(memo.get(), Qt::Key_Home); // the start of the second piece
        QTest::keyClick(memo.get(), Qt::Key_Backspace);
        QCOMPARE(doc().records.dayMemoList.begin()->text.bytes(), pasted.substr(0, kCut - 1) + pasted.substr(kCut));
    }

    // Shown in blocks, the long line is still one line to the user: copied
    // without breaks, selected by the memo's characters, saved as it was.
    void aLongLineIsCopiedAndSavedAsItIs() {
        const std::string stored = LongLineBytes();
        AddText(doc().records.dayMemoList, 2000, 5, 15, CString(stored));
        doc().SetModifiedFlag(false);
        memo->OnInitialUpdate();
        const QString line = QString::fromStdU16String(CMemoText(CString(stored)).shown());

        QVERIFY(memo->SelectShown(kCut - 10, 2 * kCut + 10));
        memo->copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), line.mid(kCut - 10, kCut + 20));
        QVERIFY(!memo->SelectShown(0, static_cast<int>(line.size()) + 1));

        // Typing and taking it back leaves the bytes a save writes untouched.
        memo->moveCursor(QTextCursor::End);
        Type(memo.get(), QStringLiteral("a"));
        QTest::keyClick(memo.get(), Qt::Key_Backspace);
        QVERIFY(!doc().records.dayMemoList.begin()->text.bytes().empty());
        test_support::TestDoc reloaded;
        test_support::Load(reloaded.doc, test_support::Save(doc()));
        QCOMPARE(reloaded.doc.records.dayMemoList.begin()->text.bytes(), stored);
        QCOMPARE(reloaded.doc.records.dayMemoList.begin()->lineCount, 1);
    }

    // A memo of thousands of lines holds them several to a block of the
    // editor; each edit still changes only the bytes it touched, wherever a
    // block begins or ends, and the caret's line and the count of lines are
    // the memo's own. Lines of ten bytes ("lineNNNN" CR LF), nine characters
    // shown, so line k starts at byte 10 k and character 9 k; 113 of them go
    // to a block. A line of 5,000 characters at the end is cut into pieces.
    void editsOfAMemoOfManyLinesChangeOnlyWhatTheyTouch_data() {
        QTest::addColumn<int>("at"); // the caret, in the memo's characters
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("byte"); // where the bytes change
        QTest::addColumn<int>("removedBytes");
        QTest::addColumn<QByteArray>("inserted");
        QTest::addColumn<int>("caretLine");
        QTest::newRow("typed at the end of a line in a block") << 9 << "$x" << 18 << 0 << QByteArray("x") << 1;
        QTest::newRow("Backspace at the start of a line in a block") << 18 << "\b" << 18 << 2 << QByteArray() << 1;
        QTest::newRow("Enter in a line in a block") << 31 << "\r" << 34 << 0 << QByteArray("\r\n") << 4;
        QTest::newRow("typed a line down") << 45 << "vy" << 60 << 0 << QByteArray("y") << 6;
        QTest::newRow("Delete at the end of a block's last line")
            << 9 * 112 + 8 << "\x7f" << 1128 << 2 << QByteArray() << 112;
        QTest::newRow("typed a line up from a block's first line")
            << 9 * 113 << "^z" << 1120 << 0 << QByteArray("z") << 112;
        QTest::newRow("pasted lines at a block's start")
            << 9 * 113 << "\x16" << 1130 << 0 << QByteArray("p\r\nq") << 114;
    }
    void editsOfAMemoOfManyLinesChangeOnlyWhatTheyTouch() {
        QFETCH(int, at);
        QFETCH(QString, keys);
        QFETCH(int, byte);
        QFETCH(int, removedBytes);
        QFETCH(QByteArray, inserted);
        QFETCH(int, caretLine);
        constexpr int kLines = 3000;
        std::string stored;
        for (int line = 0; line < kLines; ++line) stored += QString::asprintf("line%04d\r\n", line).toStdString();
        stored += std::string(5000, 'x');
        AddText(doc().records.dayMemoList, 2000, 5, 15, CString(stored));
        memo->OnInitialUpdate();
        // The short lines read as the memo's lines (the long one has its cuts).
        QCOMPARE(memo->toPlainText().left(9 * kLines),
                 QString::fromStdU16String(CMemoText(CString(stored)).shown()).left(9 * kLines));
        QVERIFY(memo->document()->blockCount() < kLines / 20);
        QCOMPARE(memo->wordWrapMode(), QTextOption::WrapAnywhere);

        QVERIFY(memo->SelectShown(at, at));
        QGuiApplication::clipboard()->setText(QStringLiteral("p\nq"));
        Press(memo.get(), keys);
        std::string edited = stored;
        edited.replace(byte, removedBytes, inserted.toStdString());
        const int lines = kLines + 1 + static_cast<int>(inserted.count('\n')) - removedBytes / 2;
        const CText& record = *doc().records.dayMemoList.begin();
        QCOMPARE(record.text.bytes(), edited);
        QCOMPARE(record.caretLine, caretLine);
        QCOMPARE(record.lineCount, lines);

        QTest::keyClick(memo.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(doc().records.dayMemoList.begin()->text.bytes(), stored);
        QCOMPARE(doc().records.dayMemoList.begin()->lineCount, kLines + 1);
        QTest::keyClick(memo.get(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(doc().records.dayMemoList.begin()->text.bytes(), edited);

        // Copied lines have their line breaks; typed at the end and in the
        // middle, the characters land where the memo has them.
        QVERIFY(memo->SelectShown(9 * 112, 9 * 113 + 8));
        memo->copy();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString::fromStdU16String(CMemoText(CString(edited)).shown()).mid(9 * 112, 17));
        memo->moveCursor(QTextCursor::End);
        Type(memo.get(), QStringLiteral("!"));
        QVERIFY(memo->SelectShown(9 * 2000, 9 * 2000));
        Type(memo.get(), QStringLiteral("?"));
        CMemoText expected{CString(edited)};
        expected.Replace(expected.shownSize(), 0, u"!");
        expected.Replace(9 * 2000, 0, u"?");
        QCOMPARE(doc().records.dayMemoList.begin()->text.bytes(), expected.bytes());
        const std::u16string shown = expected.shown();
        QCOMPARE(doc().records.dayMemoList.begin()->caretLine,
                 std::count(shown.begin(), shown.begin() + 9 * 2000, u'\n'));
    }

    void undecodableBytesGoOnlyWhenTheirCharacterIsDeleted() {
        AddText(doc().records.dayMemoList, 2000, 5, 15, "");
        doc().records.dayMemoList.begin()->text = CString(std::string("a\x85\x40"
                                                                      "b",
                                                                      4));
        memo->OnInitialUpdate();
        // Each undecodable sequence is one character of its own.
        QCOMPARE(memo->toPlainText().toUcs4().size(), 3);
        memo->moveCursor(QTextCursor::End);
        QTest::keyClick(memo.get(), Qt::Key_Left);
        QTest::keyClick(memo.get(), Qt::Key_Backspace);
        QCOMPARE(doc().records.dayMemoList.begin()->text, CString("ab"));
    }

    void controlBytesShowAsThemselves() {
        AddText(doc().records.dayMemoList, 2000, 5, 15, "");
        doc().records.dayMemoList.begin()->text = CString("\x1A\x1C\x7F");
        memo->OnInitialUpdate();
        QCOMPARE(memo->toPlainText(), QString::fromUtf16(u"\u001A\u001C\u007F"));
    }

    void aLeadByteThatGetsItsTrailShowsWhatIsStored() {
        AddText(doc().records.dayMemoList, 2000, 5, 15, "");
        doc().records.dayMemoList.begin()->text = CString("\x81");
        memo->OnInitialUpdate();
        memo->moveCursor(QTextCursor::End);
        QTest::keyClicks(memo.get(), "A"); // 0x81 0x41 is the ideographic comma
        QCOMPARE(doc().records.dayMemoList.begin()->text, CString("\x81"
                                                                  "A"));
        QCOMPARE(memo->toPlainText(), QStringLiteral("、"));
        QCOMPARE(memo->textCursor().position(), 1);
    }
};

QTEST_MAIN(TestMemoView)
#include "TestMemoView.moc"
