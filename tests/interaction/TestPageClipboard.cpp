// Cut, copy, paste and delete of the selected item, mode by mode, through the
// editor's clipboard.
#include "EditorFixture.h"
#include "tests/support/FixtureFiles.h"

namespace {

using namespace editor_test;

// Exercises the edit commands of one page editor: a test sets mode and selection in doc.view,
// calls copy, cut, paste or delete, and checks the records, the questions and the rows repainted.
// Copy and cut take the selected item into the editor's own clipboard; paste writes it to whatever
// is selected at that moment and asks this question when data is there already. The clipboard
// belongs to the editor, so replacing the document does not empty it.
constexpr const char* kOverwrite = "message:現在のﾃﾞｰﾀに上書きしますか？";

TEST_F(PageEditorTest, ACopiedTitlePastesOnAnEmptyDayAtOnceAndAsksOverAnExistingOne) {
    AddTitle(2000, 5, 3, "会議");
    editor.OnEditCopy();
    EXPECT_FALSE(doc.IsModified());
    doc.view.calDay = 10;
    ASSERT_TRUE(editor.CanPaste());
    editor.OnEditPaste();
    EXPECT_TRUE(prompt.asked.empty());

    // Day 3 has its own title, so the same clipboard now leads to the question; Cancel must leave
    // both records as they are.
    doc.view.calDay = 3;
    prompt.messageAnswers.push_back(CPrompt::answerCancel);
    editor.OnEditPaste();
    EXPECT_EQ(doc.records.dayTitleList.GetCount(), 2);
    prompt.messageAnswers.push_back(CPrompt::answerOk);
    editor.OnEditPaste();
    EXPECT_EQ(prompt.asked, (std::vector<std::string>{kOverwrite, kOverwrite}));
    // Still two: OK overwrites the record of day 3 in place, and the tail is the one made by the
    // first paste on day 10.
    ASSERT_EQ(doc.records.dayTitleList.GetCount(), 2);
    const CText& pasted = doc.records.dayTitleList.GetTail();
    EXPECT_EQ(std::tuple(pasted.key1, pasted.key2, pasted.key3), std::tuple(2000, 5, 10));
    EXPECT_EQ(pasted.text, Sjis("会議"));
    EXPECT_EQ(host.invalidatedRows, (std::vector<int>{0, 0})); // the cancelled paste draws nothing
}

TEST_F(PageEditorTest, CutEntryMovesToAnotherPageAndItsMemoStays) {
    doc.view.mode = Mode::mail;
    AddMail(5, 1, "佐藤");
    test_support::AddText(doc.records.mailMemoList, 5, 1, kMailMemoKey3, CString());
    doc.view.mailRow = 5;
    editor.OnEditCut();
    EXPECT_EQ(doc.records.mailEntryList.GetCount(), 0);
    // Row 5 is repainted for the removed entry; the 0 is the repaint that cut asks for even with
    // nothing selected.
    EXPECT_EQ(host.invalidatedRows, (std::vector<int>{5, 0}));

    doc.view.mailPage = 2;
    doc.view.mailRow = 2;
    editor.OnEditPaste();
    ASSERT_EQ(doc.records.mailEntryList.GetCount(), 1);
    const CMail& moved = doc.records.mailEntryList.GetHead();
    EXPECT_EQ(std::tuple(moved.row, moved.page), std::tuple(2, 2));
    EXPECT_EQ(std::tuple(moved.name, moved.email, moved.phone, moved.other),
              std::tuple(Sjis("佐藤"), Sjis("a@example.jp"), Sjis("090-0000-0000"), Sjis("メモ")));
    // The memo does not travel with the entry and keeps its key, row 5.
    EXPECT_EQ(doc.records.mailMemoList.GetHead().key1, 5);
    EXPECT_TRUE(prompt.asked.empty());
}

TEST_F(PageEditorTest, DeleteEmptiesOnlyTheSelectedHourAndKeepsTheClipboard) {
    doc.view.mode = Mode::timetable;
    CJikoku& timetable = AddTimetable(1, "渋谷");
    doc.view.jikokuSlot = 0;
    editor.OnEditCopy();
    doc.view.jikokuSlot = 3;
    editor.OnEditDelete();
    EXPECT_TRUE(timetable.lines[3].IsEmpty());
    EXPECT_EQ(timetable.lines[0], Sjis("10 40"));
    EXPECT_EQ(timetable.station, Sjis("渋谷"));
    EXPECT_EQ(editor.clipboard().hourLine, Sjis("10 40"));
    EXPECT_EQ(doc.records.jikokuList.GetCount(), 1);
    EXPECT_TRUE(prompt.asked.empty()); // no confirmation
}

TEST_F(PageEditorTest, AnHourPastesOverAnEmptyLineFreelyAndAsksOverAFilledOne) {
    doc.view.mode = Mode::timetable;
    CJikoku& timetable = AddTimetable(1, "渋谷");
    doc.view.jikokuSlot = 0;
    editor.OnEditCopy();
    doc.view.jikokuSlot = 5;
    editor.OnEditPaste();
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_EQ(timetable.lines[5], Sjis("10 40"));
    doc.view.jikokuSlot = 3;
    prompt.messageAnswers.push_back(CPrompt::answerOk);
    editor.OnEditPaste();
    EXPECT_EQ(prompt.asked, std::vector<std::string>{kOverwrite});
    EXPECT_EQ(timetable.lines[3], Sjis("10 40"));
    EXPECT_EQ(std::tuple(timetable.station, timetable.dayType), std::tuple(Sjis("渋谷"), 1));
}

TEST_F(PageEditorTest, AnHourPastedOnAPageWithoutTimetableMakesOne) {
    doc.view.mode = Mode::timetable;
    doc.view.jikokuPage = 2;
    doc.view.jikokuSlot = 4;
    AddTimetable(2, "渋谷").lines[4] = Sjis("07 37");
    editor.OnEditCopy();
    doc.records.jikokuList.RemoveAll(); // only the clipboard holds the line now
    doc.view.jikokuPage = 6;
    doc.view.jikokuSlot = 12;
    editor.OnEditPaste();
    ASSERT_EQ(doc.records.jikokuList.GetCount(), 1);
    const CJikoku& made = doc.records.jikokuList.GetHead();
    // A paste has only the hour line to give, so the new record takes the shown page and leaves
    // day type 0, station and direction empty.
    EXPECT_EQ(std::tuple(made.page, made.dayType, made.station, made.direction),
              std::tuple(6, 0, CString(), CString()));
    EXPECT_EQ(made.lines[12], Sjis("07 37"));
}

TEST_F(PageEditorTest, CopyingAnEmptyHourLeavesNothingToPaste) {
    doc.view.mode = Mode::timetable;
    AddTimetable(1, "渋谷");
    doc.view.jikokuSlot = 0;
    editor.OnEditCopy();
    // The first copy fills the clipboard, so the second shows that an empty line clears it rather
    // than leaving the old text.
    ASSERT_TRUE(editor.CanPaste());
    doc.view.jikokuSlot = 9;
    editor.OnEditCopy();
    EXPECT_FALSE(editor.CanPaste());
}

TEST_F(PageEditorTest, NothingSelectedMeansNothingDoneButCutStillRepaints) {
    for (const int mode : {0, 1, 2}) {
        doc.view.mode = static_cast<Mode>(mode);
        editor.OnEditCopy();
        editor.OnEditDelete();
        editor.OnEditCut();
        EXPECT_FALSE(editor.CanPaste()) << mode;
        editor.OnEditPaste(); // an empty clipboard pastes nothing, not even a repaint
    }
    // One repaint per mode, from cut alone; copy, delete and paste add none.
    EXPECT_EQ(host.invalidatedRows, (std::vector<int>{0, 0, 0}));
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(PageEditorTest, TheFuelPageHasNoClipboardAndPasteOnlyRepaints) {
    doc.view.mode = Mode::fuel;
    // Paste stays enabled here although there is nothing to paste; carried out, it only repaints,
    // as cut does.
    EXPECT_TRUE(editor.CanPaste());
    editor.OnEditCopy();
    editor.OnEditDelete();
    EXPECT_TRUE(host.invalidatedRows.empty());
    editor.OnEditCut();
    editor.OnEditPaste();
    EXPECT_EQ(host.invalidatedRows, (std::vector<int>{0, 0}));
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(PageEditorTest, TheClipboardOutlivesNewAndOpen) {
    AddTitle(2000, 5, 3, "会議");
    editor.OnEditCopy();
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(editor.clipboard().dayTitle, Sjis("会議"));
    ASSERT_TRUE(doc.OnOpenDocument(test_support::Fixture("all-records.vmr")));
    EXPECT_EQ(editor.clipboard().dayTitle, Sjis("会議"));
    EXPECT_TRUE(editor.CanPaste());
}

} // namespace
