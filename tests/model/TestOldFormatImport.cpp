// The import of version-1.0 ".vmo" files from hand-built fixtures: what it
// replaces, what it keeps, and that a refused file changes nothing.
#include "tests/Sjis.h"
#include "model/OldFormatImport.h"

#include "tests/support/FileQuestionPrompt.h"
#include "tests/support/FixtureFiles.h"
#include "tests/support/Records.h"
#include "tests/support/RefreshCounter.h"
#include "tests/support/UnattendedDocument.h"
#include "platform/FileIO.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using test_support::Fixture;
using test_support::RefreshCounter;

class OldFormatImportTest : public ::testing::Test, protected test_support::UnattendedDocument<CFileQuestionPrompt> {
protected:
    void SetUp() override {
        doc.AddObserver(views);
        // A document with a record in every list, fuel included, and its own rest days.
        for (CTextList* list : {&doc.records.dayTitleList, &doc.records.dayMemoList, &doc.records.mailMemoList,
                                &doc.records.jikokuMemoList, &doc.records.nenpiMemoList})
            test_support::AddText(*list, 0, 0, 0, CString("before"));
        doc.records.mailEntryList.AddTail(std::make_unique<CMail>());
        doc.records.jikokuList.AddTail(std::make_unique<CJikoku>());
        doc.records.nenpiList.AddTail(std::make_unique<CNenpi>());
        doc.records.restDays = {0, 1, 1, 1, 1, 1, 0};
        doc.records.restDaysSpare = 5;
        doc.records.holidayRest = 1;
        doc.SetPathName("/somewhere/mine.vmr");
        doc.SetModifiedFlag(false);
    }
    void TearDown() override { doc.RemoveObserver(views); }

    // Everything the import may replace, to compare a document before and after.
    std::string Snapshot() {
        std::string bytes;
        CArchive ar(bytes);
        doc.Serialize(ar);
        bytes += std::to_string(doc.records.restDays[0]);
        bytes += doc.GetPathName();
        bytes += doc.IsModified() ? "modified" : "unmodified";
        return bytes;
    }

    RefreshCounter views;
};

TEST_F(OldFormatImportTest, SaturdayOnlyFileEmptiesEveryListAndKeepsSunday) {
    ImportOldFormatFile(doc, Fixture("old-saturday-only.vmo"));
    EXPECT_TRUE(doc.records.dayTitleList.IsEmpty());
    EXPECT_TRUE(doc.records.dayMemoList.IsEmpty());
    EXPECT_TRUE(doc.records.mailEntryList.IsEmpty());
    EXPECT_TRUE(doc.records.mailMemoList.IsEmpty());
    EXPECT_TRUE(doc.records.jikokuList.IsEmpty());
    EXPECT_TRUE(doc.records.jikokuMemoList.IsEmpty());
    EXPECT_TRUE(doc.records.nenpiList.IsEmpty());
    EXPECT_TRUE(doc.records.nenpiMemoList.IsEmpty());
    EXPECT_EQ(doc.records.restDays, (std::array<int32_t, 7>{0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(doc.records.restDaysSpare, 7);
    EXPECT_EQ(doc.records.holidayRest, 0);
    EXPECT_EQ(views.refreshes, 1);
}

TEST_F(OldFormatImportTest, EachListOfTheFileLandsInItsOwnList) {
    ImportOldFormatFile(doc, Fixture("old-one-per-list.vmo"));
    ASSERT_EQ(doc.records.dayTitleList.GetCount(), 1);
    EXPECT_EQ(doc.records.dayTitleList.begin()->text, Sjis("憲法"));
    EXPECT_EQ(doc.records.dayTitleList.begin()->key1, 2000);
    ASSERT_EQ(doc.records.dayMemoList.GetCount(), 1);
    EXPECT_EQ(doc.records.dayMemoList.begin()->text, Sjis("メモ"));
    EXPECT_EQ(doc.records.dayMemoList.begin()->caretLine, 1);
    ASSERT_EQ(doc.records.mailEntryList.GetCount(), 1);
    EXPECT_EQ(doc.records.mailEntryList.begin()->name, Sjis("山田"));
    ASSERT_EQ(doc.records.mailMemoList.GetCount(), 1);
    EXPECT_EQ(doc.records.mailMemoList.begin()->key3, 100);
    ASSERT_EQ(doc.records.jikokuList.GetCount(), 1);
    EXPECT_EQ(doc.records.jikokuList.begin()->direction, Sjis("東京方面"));
    EXPECT_EQ(doc.records.jikokuList.begin()->lines[0], CString("05 25"));
    EXPECT_EQ(doc.records.jikokuList.begin()->page, 2);
    ASSERT_EQ(doc.records.jikokuMemoList.GetCount(), 1);
    EXPECT_EQ(doc.records.jikokuMemoList.begin()->text, Sjis("混雑"));
    EXPECT_TRUE(doc.records.nenpiList.IsEmpty());
    EXPECT_TRUE(doc.records.nenpiMemoList.IsEmpty());
    EXPECT_EQ(doc.records.restDays, (std::array<int32_t, 7>{0, 0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(doc.records.holidayRest, 1);
}

TEST_F(OldFormatImportTest, ImportKeepsThePathAndMarksTheDocumentModified) {
    // Unsaved, the imported records would be lost without the save question.
    ImportOldFormatFile(doc, Fixture("old-one-per-list.vmo"));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName(), "/somewhere/mine.vmr");
}

TEST_F(OldFormatImportTest, RefusedFilesLeaveTheDocumentUntouchedAndNameTheFile) {
    struct Case {
        const char* file;
        const char* why;
    };
    for (const Case c :
         {Case{"old-ends-in-timetable.vmo", "途中で終わって"}, Case{"current-with-fuel-memo.vmr", "余分なデータ"},
          Case{"does-not-exist.vmo", "見つかりません"}}) {
        const std::string before = Snapshot();
        const std::string path = Fixture(c.file);
        prompt.asked.clear();
        prompt.fileAnswers.push_back(path);
        RunOldFormatImport(doc);

        EXPECT_EQ(Snapshot(), before) << c.file;
        EXPECT_EQ(views.refreshes, 0) << c.file;
        ASSERT_EQ(prompt.asked.size(), 2u) << c.file;
        EXPECT_NE(prompt.asked[1].find(path), std::string::npos) << prompt.asked[1];
        EXPECT_NE(prompt.asked[1].find(c.why), std::string::npos) << prompt.asked[1];
    }
}

TEST_F(OldFormatImportTest, CommandAsksForTheOldFileAndImportsIt) {
    prompt.fileAnswers.push_back(Fixture("old-saturday-only.vmo"));
    RunOldFormatImport(doc);
    ASSERT_EQ(prompt.questions.size(), 1u);
    EXPECT_EQ(prompt.questions[0].title, "旧ﾊﾞｰｼﾞｮﾝﾌｧｲﾙの読み込み");
    EXPECT_EQ(prompt.questions[0].filter, "暦丸v1.0ﾌｧｲﾙ(*.vmo)|*.vmo|全ﾌｧｲﾙ(*.*)|*.*||");
    EXPECT_EQ(prompt.questions[0].initialName, "*.vmo");
    EXPECT_EQ(prompt.asked.size(), 1u); // no message
    EXPECT_TRUE(doc.records.nenpiList.IsEmpty());
    EXPECT_EQ(views.refreshes, 1);
}

TEST_F(OldFormatImportTest, TheImportReplacesTheDocumentOnlyPastTheSaveQuestionAndTheLock) {
    // Like Open: the file first, then whether the changes may go, then the lock.
    struct Case {
        const char* what;
        bool mayReplace;
        bool securityOn;
        bool lockPassed;
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {"changes kept", false, true, true, {"open:旧ﾊﾞｰｼﾞｮﾝﾌｧｲﾙの読み込み"}},
        {"lock refused",
         true,
         true,
         false,
         {"open:旧ﾊﾞｰｼﾞｮﾝﾌｧｲﾙの読み込み", "lock:", "message:ｾｷｭﾘﾃｨ機能によりﾌｧｲﾙは開かれません！"}},
    };
    for (const Case& c : cases) {
        doc.SetModifiedFlag(true);
        doc.settings.securityOn = c.securityOn;
        const std::string before = Snapshot();
        prompt.asked.clear();
        prompt.fileAnswers = {Fixture("old-saturday-only.vmo")};
        prompt.lockAnswers = {{c.lockPassed, {}}};
        int questions = 0;
        EXPECT_FALSE(RunOldFormatImport(doc, [&] { return ++questions, c.mayReplace; })) << c.what;
        EXPECT_EQ(questions, 1) << c.what;
        EXPECT_EQ(Snapshot(), before) << c.what;
        EXPECT_EQ(prompt.asked, c.asked) << c.what;
    }

    prompt.asked.clear();
    prompt.fileAnswers = {Fixture("old-saturday-only.vmo")};
    prompt.lockAnswers = {{true, {}}};
    EXPECT_TRUE(RunOldFormatImport(doc, [] { return true; }));
    EXPECT_EQ(prompt.asked, (std::vector<std::string>{"open:旧ﾊﾞｰｼﾞｮﾝﾌｧｲﾙの読み込み", "lock:"}));
    EXPECT_TRUE(doc.records.nenpiList.IsEmpty());
}

TEST_F(OldFormatImportTest, CancelledQuestionChangesNothing) {
    const std::string before = Snapshot();
    prompt.fileAnswers.push_back(std::nullopt);
    RunOldFormatImport(doc);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(prompt.asked.size(), 1u);
}

} // namespace
