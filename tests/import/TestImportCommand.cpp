// The import as the window runs it: the lock, the file question, the summary
// that may be cancelled, one undo step, the refusals of bad and huge files.
#include "ImportTestSupport.h"

#include "platform/FileIO.h"
#include "tests/platform/TempFolder.h"
#include "tests/support/FileQuestionPrompt.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace import_test;
using ::testing::HasSubstr;

// Runs the import command on an unattended document whose prompt is scripted. A test queues the
// file name and the button answers first, calls RunImport, then compares what was asked, the
// record lists and the modified and undo state. The lock, the file question and the messages have
// separate answer queues, so answers must be pushed before the command runs. Files made by a test
// live in the temporary folder of the fixture.
class ImportCommandTest : public ::testing::Test, protected test_support::UnattendedDocument<CFileQuestionPrompt> {
protected:
    // With nullopt only the file is queued, for an import that never reaches the summary; its
    // message then gets an answer pushed by the test itself.
    void Answer(const std::string& file, std::optional<CPrompt::Answer> summary = CPrompt::answerOk) {
        prompt.fileAnswers.push_back(file);
        if (summary) prompt.messageAnswers.push_back(*summary);
    }
    TempFolder dir;
};

TEST_F(ImportCommandTest, CancelledSummaryChangesNothingAndOkAddsOneUndoStep) {
    const std::string ics = test_support::Fixture("import/calendar-program.ics");
    Answer(ics, CPrompt::answerCancel);
    EXPECT_FALSE(RunImport(doc, ImportFormat::iCalendar));
    EXPECT_TRUE(doc.records.dayTitleList.IsEmpty());
    EXPECT_FALSE(doc.records.IsModified());
    ASSERT_EQ(prompt.questions.size(), 1u);
    EXPECT_EQ(prompt.questions[0].title, "iCalendar形式の読み込み");
    EXPECT_EQ(prompt.questions[0].filter, "iCalendarﾌｧｲﾙ(*.ics)|*.ics|全ﾌｧｲﾙ(*.*)|*.*||");
    EXPECT_THAT(prompt.asked.back(), HasSubstr("予定 "));
    EXPECT_THAT(prompt.asked.back(), HasSubstr("件を追加"));

    Answer(test_support::Fixture("import/phone-contacts.vcf"));
    EXPECT_TRUE(RunImport(doc, ImportFormat::vCard));
    EXPECT_TRUE(doc.records.IsModified());
    EXPECT_EQ(doc.records.mailEntryList.GetCount(), 3);
    EXPECT_EQ(doc.undo.UndoLabel(), "vCard形式の読み込み");
    // One step takes back entries and memos together, and the document counts as unmodified again.
    doc.Undo();
    EXPECT_TRUE(doc.records.mailEntryList.IsEmpty());
    EXPECT_TRUE(doc.records.mailMemoList.IsEmpty());
    EXPECT_FALSE(doc.records.IsModified());
}

TEST_F(ImportCommandTest, SecurityCancelledAsksForNoFile) {
    doc.settings.securityOn = 1;
    doc.settings.userName = CString("taro");
    prompt.lockAnswers.push_back({false, {}});
    EXPECT_FALSE(RunImport(doc, ImportFormat::csv));
    EXPECT_EQ(prompt.asked,
              (std::vector<std::string>{"lock:taro", "message:ｾｷｭﾘﾃｨ機能により燃費表CSVの読み込みは中止されました！"}));
    EXPECT_TRUE(prompt.questions.empty());
}

TEST_F(ImportCommandTest, ABadFileIsToldAndChangesNothing) {
    Answer(test_support::Fixture("import/broken-line.ics"), std::nullopt);
    prompt.messageAnswers.push_back(CPrompt::answerOk);
    EXPECT_FALSE(RunImport(doc, ImportFormat::iCalendar));
    EXPECT_THAT(prompt.asked.back(), HasSubstr("broken-line.ics"));
    EXPECT_THAT(prompt.asked.back(), HasSubstr("6行目が読めません"));
    EXPECT_FALSE(doc.records.IsModified());
    EXPECT_FALSE(doc.undo.CanUndo());
}

TEST_F(ImportCommandTest, AFileOverTheLimitIsRefusedBeforeItIsRead) {
    const std::string huge = dir / "huge.ics";
    {
        std::ofstream out(huge, std::ios::binary);
        // Seeking to the limit and putting one byte there makes the file kMaxFileBytes + 1 long,
        // the smallest size over it. The stream closes at the end of the block, so the file is
        // complete before it is opened.
        out.seekp(static_cast<std::streamoff>(kMaxFileBytes));
        out.put('\n');
    }
    EXPECT_THROW(PlanImportFile(doc.records, ImportFormat::iCalendar, huge, Range(2025, 2026)), CFileException);
}

TEST_F(ImportCommandTest, AFileThatAddsNothingSaysSoAndLeavesTheDocumentUnmodified) {
    const std::string csv = dir / "header.csv";
    // A header without rows is a readable file with nothing to add, so RunImport returns false
    // even after OK.
    test_support::WriteFile(csv, "車名,燃料,日時,単価(円/L),給油量(L),走行距離(km),燃費(km/L)\r\n");
    Answer(csv, CPrompt::answerOk);
    EXPECT_FALSE(RunImport(doc, ImportFormat::csv));
    EXPECT_THAT(prompt.asked.back(), HasSubstr("読み込むものはありません"));
    EXPECT_FALSE(doc.records.IsModified());
}

} // namespace
