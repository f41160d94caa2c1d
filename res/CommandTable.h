// The commands of the main window in one place: their numbers, menu texts,
// status and tool-tip texts and tool-bar pictures, the menu bar, the tool bar
// and the accelerators. Each command has a fixed number, which the main window
// keeps as the id of its action.
#pragma once

#include <span>
#include <string>

namespace res {

namespace cmd {
// File menu.
inline constexpr int kFileNew = 57600;
inline constexpr int kFileOpen = 57601;
inline constexpr int kFileSave = 57603;
inline constexpr int kFileSaveAs = 57604;
inline constexpr int kOldFormatImport = 32795;
inline constexpr int kRestoreBackup = 32803; // an earlier generation of the open file
inline constexpr int kTextExport = 32779;
inline constexpr int kICalendarExport = 32800; // the schedule for calendar programs
inline constexpr int kVCardExport = 32801;     // the address book for phones and mail programs
inline constexpr int kCsvExport = 32802;       // the fuel log for spreadsheets

// File menu: what other programs' files bring in.
inline constexpr int kICalendarImport = 32807; // events from calendar programs
inline constexpr int kVCardImport = 32808;     // contacts from phones and contact programs
inline constexpr int kCsvImport = 32809;       // refuellings from the fuel CSV

inline constexpr int kFilePrint = 57607;
inline constexpr int kFilePrintDirect = 57608; // without the print dialog; in no menu
inline constexpr int kFilePrintPreview = 57609;
inline constexpr int kFilePrintSetup = 57606;
inline constexpr int kRecentFile1 = 57616; // the four recent files are 57616..57619
inline constexpr int kRecentFileCount = 4;
inline constexpr int kAppExit = 57665;
// Edit menu.
inline constexpr int kEditUndo = 57643;
inline constexpr int kEditRedo = 57644;
inline constexpr int kEditCut = 57635;
inline constexpr int kEditCopy = 57634;
inline constexpr int kEditPaste = 57637;
inline constexpr int kEditDelete = 32772;
inline constexpr int kEditFind = 32804;         // the find window
inline constexpr int kEditFindNext = 32805;     // the next result of the find window's list
inline constexpr int kEditFindPrevious = 32806; // the result before it
// View menu.
inline constexpr int kViewToolBar = 59392;
inline constexpr int kModeSchedule = 32774;
inline constexpr int kModeMail = 32775;
inline constexpr int kModeJikoku = 32776;
inline constexpr int kModeNenpi = 32794;
inline constexpr int kPageForward = 32787; // "前へ(&E)" turns forward, like the button "次へ"
inline constexpr int kPageBack = 32788;
// Calendar menu.
inline constexpr int kCalendarGoTo = 32784;
inline constexpr int kCalendarFirst = 32785;
inline constexpr int kCalendarLast = 32796;
// Settings menu.
inline constexpr int kRestDays = 32771;
inline constexpr int kProperties = 32781;
// Help menu.
inline constexpr int kHelpContents = 32778;
inline constexpr int kAppAbout = 57664;
inline constexpr int kHelpKey = 57670; // F1: no handler takes it
} // namespace cmd

// One command: its menu text (with "&" mnemonic and, after a tab, the key shown
// in the menu), its string-table entry ("status text\ntool tip") and the name of
// its tool-bar picture (empty when it is not on the tool bar).
struct Command {
    int id;
    const char* menuText;
    const char* strings;
    const char* icon;
};

// A menu of the menu bar: its title and its items, 0 standing for a separator.
struct Menu {
    const char* title;
    std::span<const int> items;
};

struct Accelerator {
    const char* keys; // in the portable text form of a key sequence, "Ctrl+N"
    int id;
};

inline constexpr int kSeparator = 0;

std::span<const Command> Commands();
const Command* FindCommand(int id);
std::span<const Menu> MenuBar();
std::span<const int> ToolBar(); // kSeparator marks a gap
std::span<const Accelerator> Accelerators();

// The two halves of a command's string-table entry (empty when it has none).
std::string StatusText(int id);
std::string ToolTip(int id);

// The resource path of a tool-bar picture, ":/icons/toolbar/NAME.png".
std::string IconPath(const Command& command);

// The program's name, which ends the main window's title after the file's,
// and the version.
inline constexpr const char* kFrameTitle = "暦丸";
inline constexpr const char* kVersionText = "暦丸 for Windows v1.25";

} // namespace res
