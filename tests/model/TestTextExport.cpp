// The text export: its bytes, compared with hand-built fixtures, and the
// command's security gate, file question and writing.
#include "tests/Sjis.h"
#include "model/TextExport.h"

#include "tests/platform/TempFolder.h"
#include "tests/support/FileQuestionPrompt.h"
#include "tests/support/FixtureFiles.h"
#include "tests/support/Records.h"
#include "tests/support/UnattendedDocument.h"
#include "platform/FileIO.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using test_support::AddCar;
using test_support::AddMail;
using test_support::AddText;
using test_support::AddTimetable;
using test_support::Fixture;

std::string Contents(const std::string& fixture) { return ReadWholeFile(Fixture(fixture)); }

class TextExportTest : public ::testing::Test, protected test_support::UnattendedDocument<CFileQuestionPrompt> {
protected:
    // One refuelling is spread over four parallel arrays at the same index. count is left alone,
    // so the caller must set it for the entry to be exported.
    static void SetEntry(CNenpi& car, int i, CDateTime when, int ryou, int yen, int kyori) {
        car.dates[i] = when;
        car.ryou[i] = ryou;
        car.yen[i] = yen;
        car.kyori[i] = kyori;
    }

    // One record or more in every list; see export-every-section.txt.
    void FillEverySection() {
        // The order of these calls and every value are mirrored in the fixture file, so a change
        // here needs the same change there.
        AddText(doc.records.dayTitleList, 2000, 5, 3, "憲法");
        AddText(doc.records.dayTitleList, 2000, 5, 5, "こどもの日");
        AddText(doc.records.dayMemoList, 2000, 5, 3, "一行目\r\n二行目");
        AddMail(doc, 0, 1, "山田太郎");
        AddMail(doc, 11, 2, "佐藤", "sato@example.jp", "090-1234-5678", "同僚");
        AddText(doc.records.mailMemoList, 0, 1, kMailMemoKey3, "誕生日 4月1日");

        CJikoku& j = AddTimetable(doc, 3, "新宿", "東京方面", 1);
        j.lines[0] = CString("05 25 45");
        j.lines[21] = CString("00 10");
        j.lines[22] = CString("not shown, not written");
        j.note = CString("not written");
        AddText(doc.records.jikokuMemoList, 2, 3, kJikokuMemoKey3, "混雑");

        CNenpi& car = AddCar(doc, 1);
        car.carName = Sjis("ﾏｲｶｰ");
        car.comment = Sjis("通勤用");
        car.count = 2;
        SetEntry(car, 0, CDateTime(2000, 5, 3, 0, 0, 0), 105, 98, 320);
        SetEntry(car, 1, CDateTime(2000, 5, 20, 18, 30, 0), 400, 101, 512);
        SetEntry(car, 2, CDateTime(2000, 6, 1, 0, 0, 0), 300, 99, 400); // beyond count: not written
        // A negative page, an invalid date and negative amounts are here to fix how the export
        // prints values that normal input would not give.
        CNenpi& odd = AddCar(doc, -2);
        odd.count = 1;
        SetEntry(odd, 0, CDateTime(0.0, CDateTime::invalid), -15, 0, -5);
        AddText(doc.records.nenpiMemoList, kNenpiMemoKey1, 1, kNenpiMemoKey3, "オイル交換");
    }

    TempFolder dir;
};

// Sections without records still get their heading line.
TEST_F(TextExportTest, EmptyDocumentGivesTheHeaderAndTheEightSectionLines) {
    EXPECT_EQ(FormatTextExport(doc.records), Contents("export-empty-document.txt"));
}

TEST_F(TextExportTest, EverySectionMatchesTheFixtureByteForByte) {
    FillEverySection();
    EXPECT_EQ(FormatTextExport(doc.records), Contents("export-every-section.txt"));
}

TEST_F(TextExportTest, RefuellingsStopAtTheStoredSlots) {
    struct Case {
        int count, lines;
    };
    // The stored count is not taken at its word: below 0 it acts as 0, and above the 300 slots it
    // acts as 300, so the export never reads past the arrays.
    for (const Case c : {Case{0, 0}, Case{-1, 0}, Case{300, 300}, Case{301, 300}, Case{100000, 300}}) {
        // Starts each case with an empty list, so that the car added next is the only one.
        doc.records.nenpiList.RemoveAll();
        AddCar(doc, 1).count = c.count;
        const std::string out = FormatTextExport(doc.records);
        const auto fixedLines = 10 + 1; // header and section lines, the car's line
        // Each refuelling takes one line. For a count of 301 the export has 311 line ends; less
        // the 11 fixed ones, that leaves 300.
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n') - fixedLines, c.lines) << "count " << c.count;
    }
}

TEST_F(TextExportTest, SecurityCancelledWritesNothingAndSaysSo) {
    doc.settings.securityOn = 1;
    doc.settings.userName = CString("taro");
    // The answer false stands for a cancelled password question.
    prompt.lockAnswers.push_back({false, {}});
    RunTextExport(doc);
    EXPECT_EQ(prompt.asked,
              (std::vector<std::string>{"lock:taro", "message:ｾｷｭﾘﾃｨ機能によりﾃｷｽﾄ形式での出力は中止されました！"}));
    // The gate comes first: after a refusal the user is not even asked for a file.
    EXPECT_TRUE(prompt.questions.empty());
}

TEST_F(TextExportTest, SecurityPassedAsksForTheFileAndWritesTheExport) {
    FillEverySection();
    doc.settings.securityOn = 1;
    prompt.lockAnswers.push_back({true, CString("taro")});
    const std::string out = dir / "out.txt";
    // The prompt answers from queues filled beforehand, so both answers must be in place before
    // RunTextExport is called.
    prompt.fileAnswers.push_back(out);
    RunTextExport(doc);

    ASSERT_EQ(prompt.questions.size(), 1u);
    EXPECT_EQ(prompt.questions[0].title, "ﾃｷｽﾄ形式で出力");
    EXPECT_EQ(prompt.questions[0].filter, "ﾃｷｽﾄﾌｧｲﾙ(*.txt)|*.txt|全ﾌｧｲﾙ(*.*)|*.*||");
    EXPECT_EQ(prompt.questions[0].initialName, "*.txt");
    EXPECT_EQ(ReadWholeFile(out), Contents("export-every-section.txt"));
    // Exporting only reads the document, so it must not count as an edit.
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(TextExportTest, SecurityOffAsksNoPasswordAndReplacesAnOlderFile) {
    const std::string out = dir / "out.txt";
    // The old content must be gone completely, as the comparison below is of the whole file.
    WriteFileAtomically(out, "older export");
    prompt.fileAnswers.push_back(out);
    RunTextExport(doc);
    // A single entry means that no password was asked and that success is not announced.
    EXPECT_EQ(prompt.asked, std::vector<std::string>{"save:ﾃｷｽﾄ形式で出力"});
    EXPECT_EQ(ReadWholeFile(out), Contents("export-empty-document.txt"));
}

TEST_F(TextExportTest, CancelledFileQuestionEndsSilently) {
    // An empty optional is the answer of a user who cancels. The one entry in asked shows that no
    // message follows.
    prompt.fileAnswers.push_back(std::nullopt);
    RunTextExport(doc);
    EXPECT_EQ(prompt.asked, std::vector<std::string>{"save:ﾃｷｽﾄ形式で出力"});
}

TEST_F(TextExportTest, UnwritableFileIsReportedNamingIt) {
    // The folder does not exist, so the write has to fail. The entries in asked are then the file
    // question and the error message.
    const std::string out = dir / "missing-folder/out.txt";
    prompt.fileAnswers.push_back(out);
    RunTextExport(doc);
    ASSERT_EQ(prompt.asked.size(), 2u);
    EXPECT_TRUE(prompt.asked[1].starts_with("message:")) << prompt.asked[1];
    EXPECT_NE(prompt.asked[1].find(out), std::string::npos) << prompt.asked[1];
    // A failed export leaves nothing behind, neither the missing folder nor a partial file.
    EXPECT_EQ(dir.EntryCount(), 0);
    EXPECT_FALSE(doc.IsModified());
}

} // namespace
