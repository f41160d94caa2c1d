// The undo stack of the document: every record operation taken back and made
// again against a snapshot of the document, steps that hold several edits, the
// clean state that the modified flag follows, merged memo steps, the bounds.
#include "model/OldFormatImport.h"
#include "tests/support/FixtureFiles.h"
#include "tests/support/Records.h"
#include "tests/support/UnattendedDocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace test_support;

namespace {

class UndoStackTest : public ::testing::Test, protected UnattendedDocument<> {
protected:
    // Three records in every list, so that an edit in the middle of a list
    // shows whether it comes back at its place; then the document as opened.
    void SetUp() override { Populate(); }

    // The records are added outside any step. Clearing the stack and then the flag at the end
    // makes this state the opened one, which undo returns to and which counts as unmodified. Tests
    // may call it again to start over.
    void Populate() {
        doc.records.DeleteAllRecords();
        for (int i = 1; i <= 3; ++i) {
            AddDayTitle(doc, 2024, 5, i, "title " + std::to_string(i));
            AddDayMemo(doc, 2024, 5, i, "memo " + std::to_string(i));
            AddMail(doc, i, 1, "name " + std::to_string(i));
            AddText(doc.records.mailMemoList, 1, i, kMailMemoKey3, "mail memo");
            AddTimetable(doc, i, "station " + std::to_string(i)).lines[0] = CString("06 36");
            AddText(doc.records.jikokuMemoList, i, 1, kJikokuMemoKey3, "timetable memo");
            AddCar(doc, i, {{CDateTime(2024, 5, i, 9, 0, 0), 150, 300, 400}});
            AddText(doc.records.nenpiMemoList, kNenpiMemoKey1, i, kNenpiMemoKey3, "fuel memo");
        }
        doc.undo.Clear();
        doc.SetModifiedFlag(false);
    }

    // Everything a step may change: the file image and Sunday's rest-day flag.
    std::string Snapshot() { return doc.FileImage() + std::to_string(doc.records.restDays[0]); }

    // The step is open for as long as the local object lives. The action must run inside this
    // scope; when the function returns the step is closed and its edits are undone together.
    void Step(const char* label, const std::function<void()>& action) {
        CUndoStack::Step step(doc.undo, label, doc.view);
        action();
    }

    // With the three records from Populate this is the middle one. The list must hold at least
    // two.
    template <class List>
    static auto Second(List& list) {
        return std::next(list.begin()).position();
    }
};

} // namespace

TEST_F(UndoStackTest, EveryOperationIsTakenBackAndMadeAgain) {
    struct Case {
        const char* what;
        std::function<void(CDocumentRecords&)> action;
    };
    // The lambdas below that use these three records capture them by reference, so they must stay
    // in scope until the loop over the cases has ended.
    CMail mail;
    mail.row = 7;
    mail.page = 2;
    mail.name = CString("new");
    CJikoku timetable;
    timetable.page = 9;
    timetable.station = CString("new station");
    timetable.lines[4] = CString("10 20");
    CNenpi car;
    car.page = 5;
    car.carName = CString("van");
    const std::vector<Case> cases = {
        {"AddDayTitle", [](CDocumentRecords& r) { r.AddDayTitle(Keyed(2024, 6, 1, "new")); }},
        {"SetDayTitle", [](CDocumentRecords& r) { r.SetDayTitle(Second(r.dayTitleList), Keyed(2024, 7, 2, "x")); }},
        {"RemoveDayTitle", [](CDocumentRecords& r) { r.RemoveDayTitle(Second(r.dayTitleList)); }},
        {"AddEdtText", [](CDocumentRecords& r) { r.AddEdtText(r.mailMemoList, Keyed(2, 1, kMailMemoKey3, "m")); }},
        {"SetEdtText",
         [](CDocumentRecords& r) { r.SetEdtText(r.dayMemoList, Second(r.dayMemoList), Keyed(0, 0, 0, "")); }},
        {"AddMailEntry", [&](CDocumentRecords& r) { r.AddMailEntry(mail); }},
        {"SetMailEntry", [&](CDocumentRecords& r) { r.SetMailEntry(Second(r.mailEntryList), mail); }},
        {"RemoveMailEntry", [](CDocumentRecords& r) { r.RemoveMailEntry(Second(r.mailEntryList)); }},
        {"AddJikoku", [&](CDocumentRecords& r) { r.AddJikoku(4, timetable); }},
        {"SetJikoku", [&](CDocumentRecords& r) { r.SetJikoku(4, Second(r.jikokuList), timetable); }},
        {"ClearJikokuLine", [](CDocumentRecords& r) { r.ClearJikokuLine(0, Second(r.jikokuList)); }},
        {"AddNenpi", [&](CDocumentRecords& r) { r.AddNenpi(car); }},
        {"SetNenpi", [&](CDocumentRecords& r) { r.SetNenpi(Second(r.nenpiList), car); }},
        {"SetRestDays",
         [](CDocumentRecords& r) {
             r.SetRestDays({0, 1, 0, 1, 0, 1, 0}, 0);
         }},
        {"ReplaceAll", [](CDocumentRecords& r) { r.ReplaceAll(CDocumentRecords()); }},
        {"several in one step",
         [](CDocumentRecords& r) {
             // Each position here is looked up after the edits before it, so undo has to take the
             // four edits back in reverse order to find the records where they were.
             r.RemoveDayTitle(r.dayTitleList.begin().position());
             r.AddDayTitle(Keyed(2024, 5, 1, "again"));
             r.RemoveDayTitle(Second(r.dayTitleList));
             r.SetEdtText(r.dayMemoList, r.dayMemoList.begin().position(), Keyed(2024, 5, 1, "changed"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the same records and an empty stack, whatever the case before it
        // left.
        Populate();
        const std::string before = Snapshot();
        Step(c.what, [&] { c.action(doc.records); });
        const std::string after = Snapshot();
        // An action that changed nothing would make the checks below pass without testing undo.
        // The images are compared inside EXPECT_TRUE, so a mismatch does not print them in full.
        ASSERT_TRUE(after != before);
        EXPECT_EQ(doc.undo.UndoLabel(), c.what);

        ASSERT_TRUE(doc.Undo());
        EXPECT_TRUE(Snapshot() == before);
        // Undoing the only step leads back to the opened state, so the modified flag must go off
        // by itself and come on again with the redo.
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(doc.undo.RedoLabel(), c.what);

        ASSERT_TRUE(doc.Redo());
        EXPECT_TRUE(Snapshot() == after);
        EXPECT_TRUE(doc.IsModified());
    }
}

TEST_F(UndoStackTest, StepsGoBackOneByOneToTheOpenedStateAndForwardAgain) {
    // states[i] is the document after i steps, with the opened state at 0. Four steps give five
    // entries.
    std::vector<std::string> states{Snapshot()};
    Step("title", [&] { doc.records.SetDayTitle(Second(doc.records.dayTitleList), Keyed(2024, 5, 2, "changed")); });
    states.push_back(Snapshot());
    Step("contact", [&] { doc.records.RemoveMailEntry(doc.records.mailEntryList.begin().position()); });
    states.push_back(Snapshot());
    Step("rest days", [&] { doc.records.SetRestDays({1, 1, 0, 0, 0, 0, 1}, 0); });
    states.push_back(Snapshot());
    Step("title again", [&] { doc.records.RemoveDayTitle(Second(doc.records.dayTitleList)); });
    states.push_back(Snapshot());

    // Starts at i = 4: the first undo must give states[3], and the last one, at i = 1, must give
    // states[0].
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_TRUE(doc.Undo());
        EXPECT_TRUE(Snapshot() == states[i - 1]) << "after undoing step " << i;
    }
    // With nothing left to take back, Undo reports it with an empty result and leaves the document
    // as it is. Redo does the same at the other end.
    EXPECT_FALSE(doc.Undo());
    EXPECT_FALSE(doc.IsModified());
    for (std::size_t i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(doc.Redo());
        EXPECT_TRUE(Snapshot() == states[i]) << "after redoing step " << i;
    }
    EXPECT_FALSE(doc.Redo());
}

TEST_F(UndoStackTest, AStepWithoutChangesIsNotKept) {
    // A step that closes without a recorded edit is dropped, so the user never meets an undo that
    // does nothing.
    Step("nothing", [] {});
    EXPECT_FALSE(doc.undo.CanUndo());
}

TEST_F(UndoStackTest, TheModifiedFlagFollowsTheSavedState) {
    Step("a", [&] { doc.records.AddDayTitle(Keyed(2024, 6, 1, "a")); });
    Step("b", [&] { doc.records.AddDayTitle(Keyed(2024, 6, 2, "b")); });
    const std::string path = ::testing::TempDir() + "undo-saved.vmr";
    // Saving moves the clean state from the opened document to the point after both steps; the
    // steps themselves stay available.
    ASSERT_TRUE(doc.OnSaveDocument(path));
    EXPECT_FALSE(doc.IsModified());

    doc.Undo();
    EXPECT_TRUE(doc.IsModified());
    doc.Redo();
    EXPECT_FALSE(doc.IsModified()) << "back at the saved state";
    doc.Undo();
    // Two undos lead back to the opened state. It was clean before the save, but the file now
    // holds a and b, so the document differs from it.
    doc.Undo();
    EXPECT_TRUE(doc.IsModified()) << "the opened state was not saved";

    // A new step where the saved state had been undone: no step leads back.
    Step("c", [&] { doc.records.AddDayTitle(Keyed(2024, 6, 3, "c")); });
    // The document is back at the opened state, while the saved one could only be reached through
    // the dropped steps. The flag must stay on, and the step that can be made again is now c.
    doc.Undo();
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(doc.undo.CanRedo() && doc.undo.RedoLabel() == "b");
}

TEST_F(UndoStackTest, ANewStepDropsWhatWasUndone) {
    Step("a", [&] { doc.records.AddDayTitle(Keyed(2024, 6, 1, "a")); });
    doc.Undo();
    Step("b", [&] { doc.records.AddDayTitle(Keyed(2024, 6, 2, "b")); });
    EXPECT_FALSE(doc.undo.CanRedo());
    // The undone step is gone from the count too, not just out of reach.
    EXPECT_EQ(doc.undo.StepCount(), 1u);
}

TEST_F(UndoStackTest, AChangeOutsideAnyStepForgetsTheSteps) {
    Step("a", [&] { doc.records.AddDayTitle(Keyed(2024, 6, 1, "a")); });
    // This edit is not recorded in any step. Undoing the older step on top of it could meet a
    // document that no longer fits, so the whole stack is emptied and no clean state remains.
    doc.records.RemoveDayTitle(doc.records.dayTitleList.begin().position());
    EXPECT_FALSE(doc.undo.CanUndo());
    EXPECT_FALSE(doc.undo.IsClean());
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(UndoStackTest, NewAndLoadForgetTheSteps) {
    Step("a", [&] { doc.records.AddDayTitle(Keyed(2024, 6, 1, "a")); });
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_FALSE(doc.undo.CanUndo());

    Step("b", [&] { doc.records.AddDayTitle(Keyed(2024, 6, 1, "b")); });
    // Here a false result is the expected one, unlike OnNewDocument above, whose result must be
    // true.
    ASSERT_FALSE(doc.LoadDocument(Fixture("all-records.vmr")));
    EXPECT_FALSE(doc.undo.CanUndo());
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(UndoStackTest, UndoShowsTheViewTheStepWasMadeIn) {
    doc.view.mode = Mode::schedule;
    doc.view.calYear = 2024;
    doc.view.calMonth = 5;
    doc.view.calDay = 2;
    // The step is given the view as it stands now: schedule, 2 May 2024. The changes to the view
    // after it must not reach what the step remembers.
    Step("title", [&] { doc.records.SetDayTitle(Second(doc.records.dayTitleList), Keyed(2024, 5, 2, "x")); });
    doc.view.mode = Mode::mail;
    doc.view.calMonth = 9;
    doc.view.mailPage = 4;

    // Undo returns the mode of the step and puts back the dates and pages, so mailPage goes from 4
    // to the 1 it had when the step was made. The mode field itself is left for the caller to
    // switch.
    EXPECT_EQ(doc.Undo(), Mode::schedule);
    EXPECT_EQ(doc.view.calMonth, 5);
    EXPECT_EQ(doc.view.calDay, 2);
    EXPECT_EQ(doc.view.mailPage, 1);
    EXPECT_EQ(doc.view.mode, Mode::mail) << "the caller makes the mode current";
}

TEST_F(UndoStackTest, KeystrokesInOneMemoAreOneStepUntilTheDocumentIsSaved) {
    auto type = [&](int day, const char* text) {
        // The last argument is a merge key. A step whose key equals that of the step before it
        // joins that step, so typing on one day merges, while another day starts a new step.
        CUndoStack::Step step(doc.undo, "memo", doc.view, "memo " + std::to_string(day));
        // The position is used unchecked, so day must be one that Populate gave a memo: 1, 2 or 3.
        const auto pos = CDocumentRecords::FindMemo(doc.records.dayMemoList, 2024, 5, day);
        doc.records.SetEdtText(doc.records.dayMemoList, *pos, Keyed(2024, 5, day, text));
    };
    const std::string opened = Snapshot();
    type(1, "m");
    type(1, "me");
    type(1, "mem");
    EXPECT_EQ(doc.undo.StepCount(), 1u);
    type(2, "other");
    EXPECT_EQ(doc.undo.StepCount(), 2u);
    type(2, "other memo");
    EXPECT_EQ(doc.undo.StepCount(), 2u);

    ASSERT_TRUE(doc.OnSaveDocument(::testing::TempDir() + "undo-memo.vmr"));
    const std::string saved = Snapshot();
    // The key is the same as before, but merging would overwrite the step that ends at the saved
    // state. A third step keeps that state within reach of one undo.
    type(2, "other memo!");
    EXPECT_EQ(doc.undo.StepCount(), 3u) << "the saved state stays reachable";

    doc.Undo();
    EXPECT_TRUE(Snapshot() == saved);
    EXPECT_FALSE(doc.IsModified());
    // These two undos take back all the typing on day 2 before the save, then all of it on day 1.
    doc.Undo();
    doc.Undo();
    EXPECT_TRUE(Snapshot() == opened);
}

TEST_F(UndoStackTest, TheOldestStepsGoBeyondTheBounds) {
    // The five oldest steps must fall out. From the second pass on, the title written equals the
    // one it replaces, and each pass still counts as a step.
    for (std::size_t i = 0; i < CUndoStack::kMaxSteps + 5; ++i)
        Step("title",
             [&] { doc.records.SetDayTitle(doc.records.dayTitleList.begin().position(), Keyed(2024, 5, 1, "t")); });
    EXPECT_EQ(doc.undo.StepCount(), CUndoStack::kMaxSteps);

    // Every other step keeps a title of 1 MB.
    doc.undo.Clear();
    const CString big(std::string(1u << 20, 'x'));
    // Even passes write the big title and odd ones an empty text, so 70 of the 140 steps write 1
    // MB each, which is more than the stack may hold.
    for (int i = 0; i < 140; ++i) {
        CText title = Keyed(2024, 8, 1, "");
        title.text = i % 2 ? CString() : big;
        Step("big", [&] { doc.records.SetDayTitle(doc.records.dayTitleList.begin().position(), title); });
    }
    EXPECT_LE(doc.undo.Bytes(), CUndoStack::kMaxBytes);
    // The lower bound shows that trimming stops once the steps fit; emptying the whole stack would
    // also satisfy the upper one.
    EXPECT_GT(doc.undo.Bytes(), CUndoStack::kMaxBytes / 2);
    EXPECT_LT(doc.undo.StepCount(), 140u);
}

TEST_F(UndoStackTest, TheOldFormatImportIsOneStepThatGivesBackTheWholeDocument) {
    const std::string before = Snapshot();
    // The import changes many lists, but it opens a step of its own, so the single Undo below
    // takes all of it back.
    ImportOldFormatFile(doc, Fixture("old-one-per-list.vmo"));
    const std::string imported = Snapshot();
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.undo.UndoLabel(), "旧形式ﾌｧｲﾙの読み込み");
    doc.Undo();
    EXPECT_TRUE(Snapshot() == before);
    EXPECT_FALSE(doc.IsModified());
    doc.Redo();
    EXPECT_TRUE(Snapshot() == imported);
}
