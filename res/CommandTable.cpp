/*
 * Holds the main window's commands as constant tables and answers lookups in them. Menus, tool bar
 * and accelerators refer to a command by its number, and its texts and picture name are then found
 * through FindCommand. The accessors hand out views of these tables, which last as long as the
 * program and are not to be freed. A new command therefore needs its row in kCommands as well as
 * its number in the menus or bars that show it.
 */
#include "res/CommandTable.h"

#include <algorithm>

namespace res {
namespace {

using namespace cmd;

// Row order does not affect the lookup, but numbers must be unique, because the first match wins.
// A row with an empty menu text belongs to a command that stands in no menu. Of the recent files
// just the first has a row, so FindCommand(57617) returns null. Within each menu the letters after
// "&" differ; a new item should keep to that, so that a key picks one item.
constexpr Command kCommands[] = {
    {kFileNew, "新規作成(&N)\tCtrl+N", "新しいﾌｧｲﾙを作成します\n新規作成", "new"},
    {kFileOpen, "開く(&O)...\tCtrl+O", "保存してあるﾌｧｲﾙを開きます\n開く", "open"},
    {kFileSave, "上書き保存(&S)\tCtrl+S", "開いているﾌｧｲﾙを上書き保存します\n上書き保存", "save"},
    {kFileSaveAs, "名前を付けて保存(&A)...", "名前を付けてﾌｧｲﾙを保存します\n名前を付けて保存", ""},
    {kOldFormatImport, "旧形式ﾌｧｲﾙの読み込み(&L)", "旧形式(*.vmo)のﾌｧｲﾙを読み込みます\n旧形式ﾌｧｲﾙの読み込み", ""},
    {kICalendarImport, "iCalendar形式の読み込み(&R)...",
     "ｶﾚﾝﾀﾞｰ ｱﾌﾟﾘの予定(*.ics)を予定表に読み込みます\niCalendar形式の読み込み", ""},
    {kVCardImport, "vCard形式の読み込み(&V)...", "連絡先(*.vcf)をﾒｰﾙ・携帯に読み込みます\nvCard形式の読み込み", ""},
    {kCsvImport, "燃費表CSVの読み込み(&M)...", "燃費表のCSV(*.csv)から給油の記録を読み込みます\n燃費表CSVの読み込み",
     ""},
    {kRestoreBackup, "ﾊﾞｯｸｱｯﾌﾟから復元(&B)...", "開いているﾌｧｲﾙを保存前のﾊﾞｯｸｱｯﾌﾟの内容に戻します\nﾊﾞｯｸｱｯﾌﾟから復元",
     ""},
    {kTextExport, "ﾃｷｽﾄ形式で出力(&T)", "ﾃｷｽﾄ形式で出力\nﾃｷｽﾄ形式で出力", "textexport"},
    {kICalendarExport, "予定表をiCalendar形式で出力(&I)...",
     "予定表をｶﾚﾝﾀﾞｰ ｱﾌﾟﾘで読める iCalendar 形式(*.ics)で出力します\niCalendar形式で出力", ""},
    {kVCardExport, "ﾒｰﾙ・携帯をvCard形式で出力(&C)...",
     "ﾒｰﾙ・携帯を連絡先として読める vCard 形式(*.vcf)で出力します\nvCard形式で出力", ""},
    {kCsvExport, "燃費表をCSV形式で出力(&E)...",
     "燃費の記録を表計算で読める CSV 形式(*.csv)で出力します\nCSV形式で出力", ""},
    {kFilePrint, "印刷(&P)...\tCtrl+P", "表示しているﾍﾟｰｼﾞを印刷します\n印刷", "print"},
    {kFilePrintPreview, "印刷ﾌﾟﾚﾋﾞｭｰ(&W)", "印刷の仕上がりを画面で確かめます\n印刷ﾌﾟﾚﾋﾞｭｰ", "preview"},
    {kFilePrintSetup, "ﾌﾟﾘﾝﾀの設定(&U)...", "ﾌﾟﾘﾝﾀと用紙を設定します\nﾌﾟﾘﾝﾀの設定", ""},
    {kRecentFile1, "最新のﾌｧｲﾙ", "最近使ったﾌｧｲﾙを開きます\n最新のﾌｧｲﾙ", ""},
    {kAppExit, "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", "暦丸を終了します\n終了", ""},
    {kEditUndo, "元に戻す(&U)\tCtrl+Z", "直前の操作を取り消します\n元に戻す", "undo"},
    {kEditRedo, "やり直し(&R)\tCtrl+Y", "取り消した操作をやり直します\nやり直し", "redo"},
    {kEditCut, "切り取り(&T)\tCtrl+X", "選択したものを切り取ります\n切り取り", "cut"},
    {kEditCopy, "ｺﾋﾟｰ(&C)\tCtrl+C", "選択したものをｺﾋﾟｰします\nｺﾋﾟｰ", "copy"},
    {kEditPaste, "貼り付け(&P)\tCtrl+V", "ｺﾋﾟｰしたものを貼り付けます\n貼り付け", "paste"},
    {kEditDelete, "削除(&D)\tDel", "選択したﾃﾞｰﾀを削除します\n削除", ""},
    {kEditFind, "検索(&F)...\tCtrl+F", "予定表、ﾒｰﾙ･携帯、時刻表、燃費とﾒﾓの中から文字を探します\n検索", "find"},
    {kEditFindNext, "次を検索(&N)\tF3", "検索結果の次の項目を表示します\n次を検索", ""},
    {kEditFindPrevious, "前を検索(&B)\tShift+F3", "検索結果の前の項目を表示します\n前を検索", ""},
    {kViewToolBar, "ﾂｰﾙ ﾊﾞｰ(&T)", "ﾂｰﾙ ﾊﾞｰの表示と非表示を切り替えます\nﾂｰﾙ ﾊﾞｰ", ""},
    {kModeSchedule, "予定表(&K)", "予定表を表示します\n予定表", ""},
    {kModeMail, "ﾒｰﾙ･携帯(&M)", "ﾒｰﾙと携帯の住所録を表示します\nﾒｰﾙ･携帯", ""},
    {kModeJikoku, "時刻表(&J)", "時刻表を表示します\n時刻表", ""},
    {kModeNenpi, "燃費(&N)", "燃費を表示します\n燃費", ""},
    {kPageForward, "前へ(&E)", "次の月、次のﾍﾟｰｼﾞへ進みます\n前へ", ""},
    {kPageBack, "後へ(&U)", "前の月、前のﾍﾟｰｼﾞへ戻ります\n後へ", ""},
    {kCalendarGoTo, "指定日の表示(&H)", "指定日の表示\n指定日の表示", "gotodate"},
    {kCalendarFirst, "先頭のﾃﾞｰﾀへ(&A)", "先頭のﾃﾞｰﾀへ\n先頭のﾃﾞｰﾀへ", "first"},
    {kCalendarLast, "末尾のﾃﾞｰﾀへ(&M)", "末尾のﾃﾞｰﾀへ\n末尾のﾃﾞｰﾀへ", "last"},
    {kRestDays, "休日の設定(&R)", "休日の設定\n休日の設定", "restdays"},
    {kProperties, "ﾌﾟﾛﾊﾟﾃｨ(&P)", "ﾌﾟﾛﾊﾟﾃｨ\nﾌﾟﾛﾊﾟﾃｨ", "properties"},
    {kHelpContents, "ﾍﾙﾌﾟの表示(&H)", "ﾍﾙﾌﾟを表示します\nﾍﾙﾌﾟ", "help"},
    {kAppAbout, "ﾊﾞｰｼﾞｮﾝ情報(&A)...", "ﾊﾞｰｼﾞｮﾝ情報を表示します\nﾊﾞｰｼﾞｮﾝ情報", ""},
    {kFilePrintDirect, "", "表示しているﾍﾟｰｼﾞをそのまま印刷します\n印刷", ""},
    {kHelpKey, "", "", ""},
};

constexpr int kSep = kSeparator;

// The numbers stand in the order in which the menu shows them, with kSep between groups. No
// command may have the number 0, since it would be taken for a separator.
constexpr int kFileMenu[] = {
    kFileNew,
    kFileOpen,
    kFileSave,
    kFileSaveAs,
    kSep,
    kOldFormatImport,
    kICalendarImport,
    kVCardImport,
    kCsvImport,
    kRestoreBackup,
    kTextExport,
    kICalendarExport,
    kVCardExport,
    kCsvExport,
    kSep,
    kFilePrint,
    kFilePrintPreview,
    kFilePrintSetup,
    kSep,
    kRecentFile1,
    kSep,
    kAppExit,
};
constexpr int kEditMenu[] = {kEditUndo,   kEditRedo, kSep,      kEditCut,      kEditCopy,        kEditPaste,
                             kEditDelete, kSep,      kEditFind, kEditFindNext, kEditFindPrevious};
constexpr int kViewMenu[] = {
    kViewToolBar, kSep, kModeSchedule, kModeMail, kModeJikoku, kModeNenpi, kSep, kPageForward, kPageBack,
};
constexpr int kCalendarMenu[] = {kCalendarGoTo, kSep, kCalendarFirst, kCalendarLast};
constexpr int kSettingsMenu[] = {kRestDays, kProperties};
constexpr int kHelpMenu[] = {kHelpContents, kSep, kAppAbout};

// Each span takes its length from the array it points to, so items can be added above without a
// count or an end mark.
constexpr Menu kMenuBar[] = {
    {"ﾌｧｲﾙ(&F)", kFileMenu},           {"編集(&E)", kEditMenu},     {"表示(&V)", kViewMenu},
    {"ｶﾚﾝﾀﾞｰ操作(&C)", kCalendarMenu}, {"設定(&S)", kSettingsMenu}, {"ﾍﾙﾌﾟ(&H)", kHelpMenu},
};

// The commands listed here are the ones with a picture name in kCommands; a new button needs both,
// as its picture path is built from that name.
constexpr int kToolBar[] = {
    kFileNew,   kFileOpen, kFileSave,   kTextExport,    kSep,          kFilePrintPreview,
    kFilePrint, kSep,      kEditUndo,   kEditRedo,      kEditCut,      kEditCopy,
    kEditPaste, kEditFind, kSep,        kCalendarFirst, kCalendarGoTo, kCalendarLast,
    kSep,       kRestDays, kProperties, kSep,           kHelpContents,
};

// The key shown in a menu comes from the menu text in kCommands and not from this table, so a
// changed key must be edited in both places. F1 has a command number of its own, apart from the
// help item in the menu.
constexpr Accelerator kAccelerators[] = {
    {"Ctrl+N", kFileNew},
    {"Ctrl+O", kFileOpen},
    {"Ctrl+S", kFileSave},
    {"Ctrl+P", kFilePrint},
    {"Ctrl+Z", kEditUndo},
    {"Ctrl+Y", kEditRedo},
    {"Ctrl+X", kEditCut},
    {"Ctrl+C", kEditCopy},
    {"Ctrl+V", kEditPaste},
    {"F1", kHelpKey},
    {"Ctrl+F", kEditFind},
    {"F3", kEditFindNext},
    {"Shift+F3", kEditFindPrevious},
};

// The part of a string-table entry before (0) or after (1) its line break.
std::string EntryPart(int id, int part) {
    // A number without a row, such as a separator's 0, gives an empty text and no error.
    const Command* command = FindCommand(id);
    if (!command) return {};
    const std::string entry = command->strings;
    const auto lineBreak = entry.find('\n');
    // An entry without a line break is all status text and has no tool tip. For kFileNew the break
    // separates "新しいﾌｧｲﾙを作成します" (part 0) from "新規作成" (part 1); a second break would stay inside
    // part 1.
    if (lineBreak == std::string::npos) return part == 0 ? entry : std::string();
    return part == 0 ? entry.substr(0, lineBreak) : entry.substr(lineBreak + 1);
}

} // namespace

std::span<const Command> Commands() { return kCommands; }

// Searches the table from the start and returns a pointer into it, or null for an unknown number,
// which the caller has to test.
const Command* FindCommand(int id) {
    const auto it = std::ranges::find(kCommands, id, &Command::id);
    return it == std::end(kCommands) ? nullptr : &*it;
}

std::span<const Menu> MenuBar() { return kMenuBar; }
std::span<const int> ToolBar() { return kToolBar; }
std::span<const Accelerator> Accelerators() { return kAccelerators; }

std::string StatusText(int id) { return EntryPart(id, 0); }
std::string ToolTip(int id) { return EntryPart(id, 1); }

// An empty picture name would give ":/icons/toolbar/.png", so the caller should test the icon
// field first.
std::string IconPath(const Command& command) { return std::string(":/icons/toolbar/") + command.icon + ".png"; }

} // namespace res
