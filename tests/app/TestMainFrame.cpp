// The main window: its menu bar, keys and tool bar against the command table,
// the state of the commands, and the mode commands.
#include "tests/support/Records.h"
#include "model/SettingsStore.h"
#include "tests/support/qt/ShownFrame.h"
#include "tests/ui/ModalAnswer.h"
#include "app/DlgAbout.h"
#include "app/MainFrame.h"
#include "app/MemoView.h"
#include "res/CommandTable.h"
#include "tests/platform/TempFolder.h"
#include "ui/VemoraView.h"
#include "widgets/DialogSupport.h"

#include <fstream>
#include <iterator>

#include <QFile>
#include <QLabel>
#include <QPrinterInfo>
#include <QSet>

#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QTest>
#include <QToolBar>

namespace {

// One expected menu entry. For a separator the menu test looks at text alone, so its id and keys
// are never compared.
struct Item {
    // The part before the tab must equal the action's text. The key written after the tab is cut
    // off before comparing, so keys below is what checks the shortcut.
    const char* text; // nullptr for a separator
    // The number the action carries in its data and by which the frame looks it up.
    int id;
    // The shortcut in Qt's portable spelling, such as Shift+F3; an empty string means the action
    // must have none.
    const char* keys;
};
// One menu of the menu bar. Rows and their items are compared by position, so their order here is
// part of what is tested.
struct MenuRow {
    const char* title;
    std::vector<Item> items;
};

// Its id of 0 is also what IdOf gives for a separator.
const Item kSeparatorItem{nullptr, 0, ""};

// Only entries visible with an empty recent list belong here, which is why a single recent-file
// line stands near the end of the first menu. The numbers are written out instead of taken from
// the command constants, so renumbering a constant makes a test fail.
const std::vector<MenuRow> kExpectedMenus = {
    {"ﾌｧｲﾙ(&F)",
     {{"新規作成(&N)\tCtrl+N", 57600, "Ctrl+N"},
      {"開く(&O)...\tCtrl+O", 57601, "Ctrl+O"},
      {"上書き保存(&S)\tCtrl+S", 57603, "Ctrl+S"},
      {"名前を付けて保存(&A)...", 57604, ""},
      kSeparatorItem,
      {"旧形式ﾌｧｲﾙの読み込み(&L)", 32795, ""},
      {"iCalendar形式の読み込み(&R)...", 32807, ""},
      {"vCard形式の読み込み(&V)...", 32808, ""},
      {"燃費表CSVの読み込み(&M)...", 32809, ""},
      {"ﾊﾞｯｸｱｯﾌﾟから復元(&B)...", 32803, ""},
      {"ﾃｷｽﾄ形式で出力(&T)", 32779, ""},
      {"予定表をiCalendar形式で出力(&I)...", 32800, ""},
      {"ﾒｰﾙ・携帯をvCard形式で出力(&C)...", 32801, ""},
      {"燃費表をCSV形式で出力(&E)...", 32802, ""},
      kSeparatorItem,
      {"印刷(&P)...\tCtrl+P", 57607, "Ctrl+P"},
      {"印刷ﾌﾟﾚﾋﾞｭｰ(&W)", 57609, ""},
      {"ﾌﾟﾘﾝﾀの設定(&U)...", 57606, ""},
      kSeparatorItem,
      {"最新のﾌｧｲﾙ", 57616, ""},
      kSeparatorItem,
      {"ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", 57665, ""}}},
    {"編集(&E)",
     {{"元に戻す(&U)\tCtrl+Z", 57643, "Ctrl+Z"},
      {"やり直し(&R)\tCtrl+Y", 57644, "Ctrl+Y"},
      kSeparatorItem,
      {"切り取り(&T)\tCtrl+X", 57635, "Ctrl+X"},
      {"ｺﾋﾟｰ(&C)\tCtrl+C", 57634, "Ctrl+C"},
      {"貼り付け(&P)\tCtrl+V", 57637, "Ctrl+V"},
      {"削除(&D)\tDel", 32772, "Del"},
      kSeparatorItem,
      {"検索(&F)...\tCtrl+F", 32804, "Ctrl+F"},
      {"次を検索(&N)\tF3", 32805, "F3"},
      {"前を検索(&B)\tShift+F3", 32806, "Shift+F3"}}},
    {"表示(&V)",
     {{"ﾂｰﾙ ﾊﾞｰ(&T)", 59392, ""},
      kSeparatorItem,
      {"予定表(&K)", 32774, ""},
      {"ﾒｰﾙ･携帯(&M)", 32775, ""},
      {"時刻表(&J)", 32776, ""},
      {"燃費(&N)", 32794, ""},
      kSeparatorItem,
      {"前へ(&E)", 32787, ""},
      {"後へ(&U)", 32788, ""}}},
    {"ｶﾚﾝﾀﾞｰ操作(&C)",
     {{"指定日の表示(&H)", 32784, ""},
      kSeparatorItem,
      {"先頭のﾃﾞｰﾀへ(&A)", 32785, ""},
      {"末尾のﾃﾞｰﾀへ(&M)", 32796, ""}}},
    {"設定(&S)", {{"休日の設定(&R)", 32771, ""}, {"ﾌﾟﾛﾊﾟﾃｨ(&P)", 32781, ""}}},
    {"ﾍﾙﾌﾟ(&H)", {{"ﾍﾙﾌﾟの表示(&H)", 32778, ""}, kSeparatorItem, {"ﾊﾞｰｼﾞｮﾝ情報(&A)...", 57664, ""}}},
};

// The tool bar from left to right, 0 for a separator.
const std::vector<int> kExpectedToolBar = {57600, 57601, 57603, 32779, 0,     57609, 57607, 0,     57643, 57644, 57635, 57634,
                                           57637, 32804, 0,     32785, 32784, 32796, 0,     32771, 32781, 0,     32778};

// Gives separators the number 0, so that a whole tool bar can be compared with kExpectedToolBar as
// one list of numbers.
int IdOf(const QAction* action) { return action->isSeparator() ? 0 : action->data().toInt(); }

} // namespace

// Qt Test runs init and cleanup around each test function and each data row, so every case starts
// with a newly opened frame and may change the mode, the memo or the tool bar without putting it
// back.
class TestMainFrame : public test_support::FrameTest {
    Q_OBJECT

private slots:
    void init() {
        OpenFrame();
        // The page must hold the focus at the start: commands such as delete and the mode switches
        // are disabled while the memo pane is active.
        frame->pageView()->setFocus();
    }
    void cleanup() { CloseFrame(); }

    // Walks the menu bar and the expected table side by side. The number of menus, and then of
    // items in each, is compared first, because a failed check leaves the function and so keeps
    // the indexing below within both lists.
    void menusKeysAndNumbersFollowTheTable() {
        const QList<QAction*> menus = frame->menuBar()->actions();
        QCOMPARE(menus.size(), qsizetype(kExpectedMenus.size()));
        for (size_t m = 0; m < kExpectedMenus.size(); ++m) {
            const MenuRow& expected = kExpectedMenus[m];
            QCOMPARE(menus[m]->text(), QString::fromUtf8(expected.title));
            QList<QAction*> items = menus[m]->menu()->actions();
            // The recent-file entries stay hidden while the list is empty.
            items.removeIf([](QAction* a) { return !a->isVisible(); });
            QCOMPARE(items.size(), qsizetype(expected.items.size()));
            for (size_t i = 0; i < expected.items.size(); ++i) {
                const Item& item = expected.items[i];
                // Names the place in a failure message. The item number counts from 0 over the
                // visible entries, separators included.
                const QByteArray where = QByteArray(expected.title) + " item " + QByteArray::number(int(i));
                QVERIFY2(items[i]->isSeparator() == (item.text == nullptr), where);
                if (!item.text) continue;
                // The action's text is the menu text without the key after the
                // tab: screen readers read it, and the menu shows the shortcut.
                const QString menuText = QString::fromUtf8(item.text);
                // For example, "新規作成(&N)\tCtrl+N" is cut to "新規作成(&N)"; a text without a tab is
                // compared whole.
                QVERIFY2(items[i]->text() == menuText.section(QLatin1Char('\t'), 0, 0), where);
                QVERIFY2(IdOf(items[i]) == item.id, where);
                QVERIFY2(items[i]->shortcut().toString(QKeySequence::PortableText) == QString::fromUtf8(item.keys),
                         where);
                // The lookup must return the very action in the menu, not a twin with the same
                // number. The other tests rely on this when they trigger commands through
                // frame->action.
                QVERIFY2(frame->action(item.id) == items[i], where);
            }
        }
        // F1 has its key and nothing behind it.
        QCOMPARE(frame->action(57670)->shortcut(), QKeySequence(Qt::Key_F1));
    }

    void theTitleNamesTheFileAndMarksUnsavedChanges() {
        // Qt keeps the [*] placeholder in windowTitle() whether or not it draws the mark, so the
        // title text is the same in both states and the modified flag has to be checked
        // separately.
        QCOMPARE(frame->windowTitle(), QStringLiteral("無題[*] - 暦丸"));
        QVERIFY(!frame->isWindowModified());
        TempFolder dir;
        const QString book = QString::fromStdString(dir / "book.vmr");
        // Works on a copy in the temporary folder, because the save further down writes to the
        // opened file.
        QVERIFY(QFile::copy(QStringLiteral(VEMORA_TEST_DATA "/all-records.vmr"), book));
        QVERIFY(frame->fileCommands().OpenDocumentFile(book));
        QCOMPARE(frame->windowTitle(), QStringLiteral("book.vmr[*] - 暦丸"));
        QVERIFY(!frame->isWindowModified());
        // A memo is stored as it is typed; a page edit is a step.
        frame->memoView()->setFocus();
        QTest::keyClicks(frame->memoView(), "x");
        QVERIFY(frame->isWindowModified());
        frame->action(res::cmd::kFileSave)->trigger();
        QVERIFY(!frame->isWindowModified());
        frame->pageView()->setFocus();
        frame->action(res::cmd::kEditDelete)->trigger();
        // Compared with the document and not with a fixed value: whether the delete changed
        // anything depends on what is selected, but the window's mark must agree with the document
        // either way.
        QCOMPARE(frame->isWindowModified(), doc->IsModified());
        frame->action(res::cmd::kFileNew)->trigger();
        QCOMPARE(frame->windowTitle(), QStringLiteral("無題[*] - 暦丸"));
    }

    // A letter taken twice in one menu only cycles between its items, and an
    // item without one cannot be reached by a letter at all.
    void everyMenuItemHasALetterOfItsOwn() {
        for (QAction* menu : frame->menuBar()->actions()) {
            // A new set for each menu: the same letter may serve in two different menus.
            QSet<QChar> letters;
            for (QAction* item : menu->menu()->actions()) {
                const int id = IdOf(item);
                // Recent-file entries are left out, hidden ones too, since this loop does not
                // filter by visibility. The placeholder shown for an empty list has no letter at
                // all.
                const bool recent =
                    id >= res::cmd::kRecentFile1 && id < res::cmd::kRecentFile1 + res::cmd::kRecentFileCount;
                if (item->isSeparator() || recent) continue;
                const QString text = item->text();
                const qsizetype amp = text.indexOf(QLatin1Char('&'));
                // An ampersand at the very end marks no letter, so a character must follow it.
                QVERIFY2(amp >= 0 && amp + 1 < text.size(), qPrintable(text));
                // Upper case makes &n and &N count as the same letter.
                const QChar letter = text.at(amp + 1).toUpper();
                QVERIFY2(!letters.contains(letter), qPrintable(menu->text() + QStringLiteral(": ") + text));
                letters.insert(letter);
            }
        }
    }

    void toolBarFollowsTheTableWithTipsFromTheStringTable() {
        const QList<QAction*> buttons = frame->toolBar()->actions();
        std::vector<int> ids;
        for (const QAction* button : buttons) ids.push_back(IdOf(button));
        // One comparison covers the order, the number of buttons and the places of the separators.
        QCOMPARE(ids, kExpectedToolBar);
        QCOMPARE(frame->toolBar()->iconSize(), QSize(16, 15));
        for (const QAction* button : buttons) {
            if (button->isSeparator()) continue;
            QVERIFY2(!button->icon().isNull(), qPrintable(button->text()));
            QVERIFY2(!button->toolTip().isEmpty() && !button->statusTip().isEmpty(), qPrintable(button->text()));
        }
        QCOMPARE(frame->action(32779)->toolTip(), QStringLiteral("ﾃｷｽﾄ形式で出力"));
        QCOMPARE(frame->action(32784)->statusTip(), QStringLiteral("指定日の表示"));
    }

    // With no recent files the first entry stays visible but disabled; the menu table counts on
    // exactly this one line being shown.
    void emptyRecentListIsAGreyedPlaceholder() {
        QAction* placeholder = frame->action(res::cmd::kRecentFile1);
        QVERIFY(placeholder->isVisible());
        QVERIFY(!placeholder->isEnabled());
    }

    // The counterpart of editCommandsFollowTheActivePane, with the page focused by init. Undo is
    // not in the list because a new document has nothing to undo and the command is disabled.
    void everyCommandIsLiveWhileThePageViewIsActive() {
        for (const int id : {57600, 57601, 57603, 57604, 32795, 32803, 32779, 57607, 57609, 57606, 57665,
                             32778, 57664, 32784, 32771, 32772, 32787, 32788, 32785, 32796, 32781})
            QVERIFY2(frame->action(id)->isEnabled(), qPrintable(QString::number(id)));
    }

    // Each row pairs a command with the mode number it must select, which is also the number
    // expected in the settings.
    void modeCommandsSwitchWithCheckMarksAndRememberTheMode_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("mode");
        QTest::newRow("予定表") << 32774 << 0;
        QTest::newRow("ﾒｰﾙ･携帯") << 32775 << 1;
        QTest::newRow("時刻表") << 32776 << 2;
        QTest::newRow("燃費") << 32794 << 3;
    }
    void modeCommandsSwitchWithCheckMarksAndRememberTheMode() {
        QFETCH(int, id);
        QFETCH(int, mode);
        // A memo only the timetable can show, stored under the slot and page now selected. After
        // the switch the pane must show it in mode 2 and be empty in the other modes, which proves
        // that the memo is reloaded along with the page.
        test_support::AddText(doc->records.jikokuMemoList, doc->view.jikokuSlot, doc->view.jikokuPage, 200,
                              "時刻表のメモ");
        // The schedule row begins in the timetable, so that its command has a real switch to make.
        // The mode is set directly in the document here, so the views have to be brought up to
        // date by hand.
        if (mode == 0) {
            doc->view.mode = Mode::timetable;
            frame->InitialUpdateViews();
        }
        // Cleared after the preparation, so that the last check speaks only of the mode switch.
        doc->SetModifiedFlag(false);

        frame->action(id)->trigger();
        QCOMPARE(ModeNumber(doc->view.mode), mode);
        // The default of -1 is no mode number, so a setting that was never written cannot pass for
        // mode 0.
        QCOMPARE(t->profile.GetProfileInt(profile_names::kSettings, profile_names::kJoutai, -1), mode);
        // Exactly the triggered command is checked and the three others are not.
        for (const int other : {32774, 32775, 32776, 32794}) QCOMPARE(frame->action(other)->isChecked(), other == id);
        QCOMPARE(frame->memoView()->toPlainText(), mode == 2 ? QStringLiteral("時刻表のメモ") : QString());
        QVERIFY(!doc->IsModified());
    }

    // Moves the focus from the page to the memo and back, checking at each stop which commands are
    // enabled and what undo acts on. The steps build on each other: the text typed first is what
    // is cut, pasted, and later offered for undo on the page.
    void editCommandsFollowTheActivePane() {
        CMemoView* memo = frame->memoView();
        QVERIFY(!frame->IsMemoActive());
        QVERIFY(!frame->action(res::cmd::kEditUndo)->isEnabled());

        memo->setFocus();
        // Waits for the frame to notice the focus change before the command states are read.
        QTRY_VERIFY(frame->IsMemoActive());
        QTest::keyClicks(memo, "memo");
        QVERIFY(frame->action(res::cmd::kEditUndo)->isEnabled());
        // The page's commands wait while the memo pane is active; the
        // document's paging and calendar commands do not.
        QVERIFY(!frame->action(res::cmd::kModeMail)->isEnabled());
        QVERIFY(!frame->action(res::cmd::kRestDays)->isEnabled());
        QVERIFY(!frame->action(res::cmd::kEditDelete)->isEnabled());
        for (const int id : {res::cmd::kPageForward, res::cmd::kPageBack, res::cmd::kCalendarGoTo,
                             res::cmd::kCalendarFirst, res::cmd::kCalendarLast})
            QVERIFY2(frame->action(id)->isEnabled(), qPrintable(QString::number(id)));

        memo->selectAll();
        QVERIFY(frame->action(res::cmd::kEditCopy)->isEnabled());
        frame->action(res::cmd::kEditCut)->trigger();
        QCOMPARE(memo->toPlainText(), QString());
        // The cut text is pasted twice, giving "memomemo". The single undo below takes back only
        // the second paste and leaves "memo", so inside the pane undo goes edit by edit.
        frame->action(res::cmd::kEditPaste)->trigger();
        frame->action(res::cmd::kEditPaste)->trigger();
        QCOMPARE(memo->toPlainText(), QStringLiteral("memomemo"));
        frame->action(res::cmd::kEditUndo)->trigger();
        QCOMPARE(memo->toPlainText(), QStringLiteral("memo"));
        QCOMPARE(doc->records.dayMemoList.begin()->text, CString("memo")); // undo is a change like typing

        frame->pageView()->setFocus();
        QTRY_VERIFY(!frame->IsMemoActive());
        QVERIFY(frame->action(res::cmd::kModeMail)->isEnabled());
        // On the page, undo takes back the memo's typing as one step.
        QVERIFY(frame->action(res::cmd::kEditUndo)->isEnabled());
        QCOMPARE(frame->action(res::cmd::kEditUndo)->statusTip(), QStringLiteral("ﾒﾓの入力を元に戻します"));
        QVERIFY(!frame->action(res::cmd::kEditPaste)->isEnabled()); // the page's clipboard is empty
        QVERIFY(frame->action(res::cmd::kEditCut)->isEnabled());
        QVERIFY(frame->action(res::cmd::kEditDelete)->isEnabled());
    }

    void exportCommandsWriteTheirFormatsWhereTheUserChooses() {
        TempFolder folder;
        const std::pair<int, const char*> commands[] = {
            {32800, "BEGIN:VCALENDAR"}, {32801, ""}, {32802, "\xEF\xBB\xBF"}};
        // Each export asks for a file name, so one answer is queued before its command is
        // triggered. For 32801 the expected opening is empty and matches any content; there only
        // the existence of the file is checked.
        for (const auto& [id, opening] : commands) {
            const std::string path = folder / ("out" + std::to_string(id));
            t->prompt.fileAnswers.push_back(path);
            frame->action(id)->trigger();
            // Binary mode keeps the bytes as written, so the UTF-8 byte order mark expected from
            // the CSV export can be compared directly.
            std::ifstream in(path, std::ios::binary);
            QVERIFY2(in.good(), qPrintable(QString::number(id)));
            // The extra parentheses around the first iterator keep this from being parsed as a
            // function declaration.
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            QVERIFY2(bytes.starts_with(opening), qPrintable(QString::number(id)));
        }
        QVERIFY(!doc->IsModified());
    }

    void directPrintHasItsNumberAndTellsWhenItCannotPrint() {
        QAction* direct = frame->action(res::cmd::kFilePrintDirect);
        QVERIFY(direct);
        // Enabled with or without a printer: a failure is reported when the command runs, not by
        // greying it out.
        QVERIFY(direct->isEnabled());
        if (!QPrinterInfo::availablePrinterNames().isEmpty()) QSKIP("a real printer would print a sheet");
        // Without a printer to print on, the user is told; nothing claims success.
        MessageBoxAnswer box;
        // The answer for the message box is set up before this line, because the box opens while
        // the command is still running.
        direct->trigger();
        QCOMPARE(box.texts, QStringList{QStringLiteral("印刷できませんでした。プリンタの設定を確かめてください。")});
    }

    void aboutBoxShowsTheVersionInTheDialogFont() {
        CDlgAbout about;
        QCOMPARE(about.windowTitle(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
        QStringList texts;
        // The texts of all labels are collected, so the check does not depend on which label holds
        // the version.
        for (const QLabel* label : about.findChildren<QLabel*>()) texts << label->text();
        QVERIFY(texts.contains(QStringLiteral("暦丸 for Windows v1.25")));
        QCOMPARE(about.font().family(), ui::DialogFont().family());
        QCOMPARE(about.font().pointSize(), 9);
    }

    // Starts from the checked state and triggers twice, so both directions are covered.
    // isVisible() is true only while the window itself is shown, so this needs the frame on
    // screen.
    void toolBarCommandHidesAndShowsTheToolBar() {
        QAction* toggle = frame->action(res::cmd::kViewToolBar);
        QVERIFY(toggle->isChecked());
        toggle->trigger();
        QVERIFY(!frame->toolBar()->isVisible());
        QVERIFY(!toggle->isChecked());
        toggle->trigger();
        QVERIFY(frame->toolBar()->isVisible());
    }

    void pageViewAboveTheMemoPane() {
        QCOMPARE(frame->splitter()->orientation(), Qt::Vertical);
        QCOMPARE(frame->splitter()->widget(0), frame->pageView());
        QCOMPARE(frame->splitter()->widget(1), frame->memoView());
        // The document's notifications reach the page view first.
        QCOMPARE(doc->observers().front(), static_cast<CDocumentObserver*>(frame->pageView()));
    }
};

// Supplies main() with an application object, which the widgets need. The moc output is included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestMainFrame)
#include "TestMainFrame.moc"
