// Every edit made on the page is one undo step named for the action; undo
// gives back the document as it was and shows the mode the step was made in,
// redo makes it again.
#include "EditorFixture.h"

#include "interaction/PageKeys.h"

#include <functional>
#include <string>

namespace {

using namespace editor_test;

// Starts each test with a title, a contact, a timetable and a car already present, so that cut,
// copy and delete have something to act on.
class PageUndoTest : public PageEditorTest {
protected:
    PageUndoTest() {
        AddTitle(2000, 5, 3, "会議");
        AddMail(0, 1, "佐藤");
        AddTimetable(1, "新宿");
        test_support::AddCar(doc, 1, {{CDateTime(2000, 5, 1, 9, 0, 0), 150, 300, 400}});
        // Both calls set the point the tests measure from: CanUndo() can then be true only through
        // an edit, and an undo has to bring the document back to unmodified.
        doc.undo.Clear(); // as opened
        doc.SetModifiedFlag(false);
    }
    // Equal strings stand for equal documents: the bytes a save would write, with the first rest
    // day value added at the end.
    std::string Snapshot() { return doc.FileImage() + std::to_string(doc.records.restDays[0]); }
};

TEST_F(PageUndoTest, EachPageEditIsOneNamedStepThatUndoAndRedoTakeBackAndForth) {
    struct Case {
        const char* label;
        Mode mode;
        std::function<void()> edit;
    };
    // The lambdas capture by reference and run only in the loop, so each dialog answer is queued
    // just before the action that uses it.
    const std::vector<Case> cases = {
        {"ﾀｲﾄﾙの入力", Mode::schedule,
         [&] {
             dialogs.dayTitles.push_back(Sjis("歯医者"));
             editor.OnKeyDown(dc, page_keys::kEnter);
         }},
        {"連絡先の入力", Mode::mail,
         [&] {
             dialogs.contacts.push_back(CEntryDialogs::Contact{Sjis("鈴木"), CString("s@example.jp"), {}, {}});
             editor.OnKeyDown(dc, page_keys::kEnter);
         }},
        {"駅名の入力", Mode::timetable,
         [&] {
             dialogs.stations.push_back(CEntryDialogs::Station{Sjis("渋谷"), Sjis("横浜方面"), 0});
             editor.OnLButtonDblClk(dc, {100, 70}); // the head
         }},
        {"時刻の入力", Mode::timetable,
         [&] {
             doc.view.jikokuSlot = 4;
             dialogs.hourLines.push_back(Sjis("00 30"));
             editor.OnKeyDown(dc, page_keys::kEnter);
         }},
        {"休日の設定", Mode::schedule,
         [&] {
             dialogs.restDays.push_back(CEntryDialogs::RestDays{{0, 0, 0, 1, 0, 0, 1}, 0});
             editor.OnRestDays();
         }},
        {"切り取り", Mode::schedule, [&] { editor.OnEditCut(); }},
        {"削除", Mode::mail, [&] { editor.OnEditDelete(); }},
        {"貼り付け", Mode::schedule,
         [&] {
             editor.OnEditCopy();
             // Pasting on another day than the copied one makes sure the document changes, which
             // the loop demands.
             doc.view.calDay = 4;
             editor.OnEditPaste();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        doc.view.mode = c.mode;
        doc.view.calDay = 3;
        const std::string before = Snapshot();
        c.edit();
        const std::string after = Snapshot();
        // An edit that changed nothing would let the undo checks below pass without proving
        // anything, so the test stops here.
        ASSERT_TRUE(after != before);
        EXPECT_EQ(doc.undo.UndoLabel(), c.label);

        // No case is made in the fuel mode, so the mode found after the undo must come from the
        // step itself.
        doc.view.mode = Mode::fuel;
        host.panesShown.clear();
        editor.OnEditUndo();
        EXPECT_TRUE(Snapshot() == before);
        EXPECT_EQ(doc.view.mode, c.mode) << "the step's mode is current again";
        EXPECT_EQ(host.panesShown, std::vector<bool>{false});
        EXPECT_FALSE(doc.IsModified());

        editor.OnEditRedo();
        EXPECT_TRUE(Snapshot() == after);
        EXPECT_TRUE(doc.IsModified());
        // Returns to the starting records for the next case. Without it the cut would take away
        // the title on day 3 that the paste case copies.
        editor.OnEditUndo();
    }
}

TEST_F(PageUndoTest, ACancelledDialogLeavesNoStep) {
    // An empty optional is the scripted answer of a dialog that was cancelled.
    dialogs.dayTitles.push_back(std::nullopt);
    editor.OnKeyDown(dc, page_keys::kEnter);
    EXPECT_FALSE(doc.undo.CanUndo());
}

TEST_F(PageUndoTest, UndoOfACarNameShowsTheFuelPageItWasGivenOn) {
    doc.view.mode = Mode::fuel;
    doc.view.s_nenpipage = 2;
    dialogs.carNames.push_back(CEntryDialogs::CarName{Sjis("軽トラ"), 0});
    editor.OnLButtonDblClk(dc, {300, 35});
    ASSERT_EQ(doc.undo.UndoLabel(), "車名の入力");
    // Counted after the edit, so the new car is included and the undo has to bring the count to
    // one less.
    const int cars = doc.records.nenpiList.GetCount();

    // Mode and page are both moved away, so finding page 2 rather than 7 shows that the step
    // remembers its page too.
    doc.view.mode = Mode::schedule;
    doc.view.s_nenpipage = 7;
    editor.OnEditUndo();
    EXPECT_EQ(doc.view.mode, Mode::fuel);
    EXPECT_EQ(doc.view.s_nenpipage, 2);
    EXPECT_EQ(doc.records.nenpiList.GetCount(), cars - 1);
    EXPECT_EQ(log.received.back(), Memo(Mode::fuel));
}

} // namespace
