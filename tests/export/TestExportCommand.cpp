// The export commands as the window runs them: the security gate, the file
// question of each format, the atomic write and its failure.
#include "export/ExportCommand.h"

#include "ExportTestSupport.h"
#include "platform/FileIO.h"
#include "tests/support/FileQuestionPrompt.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace std::chrono;

// Besides the format and its extension, a case holds the exact texts the user must see: title and
// filter of the file question, and the message when the security question is not passed.
struct FormatCase {
    ExportFormat format;
    const char* extension;
    const char* title;
    const char* filter;
    const char* refusal;
};
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.extension; }

class ExportCommandTest : public ::testing::TestWithParam<FormatCase>,
                          protected test_support::UnattendedDocument<CFileQuestionPrompt> {
protected:
    // One record for each format, so that none of the three exports is compared on empty data: a
    // day title for iCalendar, a mail entry for vCard and a refuelling for CSV.
    void SetUp() override {
        test_support::AddDayTitle(doc, 2024, 5, 3, "憲法記念日");
        test_support::AddMail(doc, 0, 1, "山田太郎");
        test_support::AddCar(doc, 0, {{CDateTime(2024, 4, 1, 8, 30, 0), 0, 300, 0}});
    }

    // The file as the command writes it: the export, the iCalendar stamp aside.
    static std::string WithoutStamp(const std::string& bytes) {
        // RunExport is given no time, so its DTSTAMP cannot be matched by the test and those lines
        // are dropped. getline splits at LF and leaves the CR in place, so the CR of each kept
        // line is still compared. The last line gains an LF even if it had none, so both sides of
        // a comparison must go through here.
        std::istringstream lines(bytes);
        std::string kept;
        for (std::string line; std::getline(lines, line);)
            if (!line.starts_with("DTSTAMP:")) kept += line + "\n";
        return kept;
    }

    const FormatCase& format() const { return GetParam(); }

    // Must be declared before out, whose initializer uses it: members are initialized in the order
    // of their declaration.
    TempFolder dir;
    const std::string out = dir / (std::string("out.") + GetParam().extension);
};

TEST_P(ExportCommandTest, SecurityCancelledWritesNothingAndSaysSo) {
    doc.settings.securityOn = 1;
    doc.settings.userName = CString("taro");
    // The answers are queued before RunExport, which runs to its end without a user. The first
    // member says whether the password question was passed, the second is the name that was given.
    prompt.lockAnswers.push_back({false, {}});
    RunExport(doc, format().format);
    // The whole list is compared, so the order counts too: the lock question with the stored user
    // name, then the refusal, and no file question between or after them.
    EXPECT_EQ(prompt.asked, (std::vector<std::string>{"lock:taro", std::string("message:") + format().refusal}));
    EXPECT_TRUE(prompt.questions.empty());
    EXPECT_EQ(dir.EntryCount(), 0);
}

TEST_P(ExportCommandTest, SecurityPassedAsksForTheFileAndWritesTheExport) {
    doc.settings.securityOn = 1;
    prompt.lockAnswers.push_back({true, CString("taro")});
    prompt.fileAnswers.push_back(out);
    RunExport(doc, format().format);

    ASSERT_EQ(prompt.questions.size(), 1u);
    EXPECT_EQ(prompt.questions[0].title, format().title);
    EXPECT_EQ(prompt.questions[0].filter, format().filter);
    EXPECT_EQ(prompt.questions[0].initialName, std::string("*.") + format().extension);
    // The epoch serves as the time of the export here, since WithoutStamp removes the only lines
    // expected to differ.
    const std::string expected = FormatExport(doc.records, format().format, sys_seconds{});
    EXPECT_EQ(WithoutStamp(ReadWholeFile(out)), WithoutStamp(expected));
    // Exporting only reads the records, so it must not leave the document marked as changed.
    EXPECT_FALSE(doc.IsModified());
}

TEST_P(ExportCommandTest, SecurityOffAsksNoPasswordAndReplacesAnOlderFile) {
    WriteFileAtomically(out, "older export");
    prompt.fileAnswers.push_back(out);
    RunExport(doc, format().format);
    // The file question is the only entry, which shows both that no password was asked and that
    // success brings no message.
    EXPECT_EQ(prompt.asked, std::vector<std::string>{std::string("save:") + format().title});
    EXPECT_EQ(WithoutStamp(ReadWholeFile(out)),
              WithoutStamp(FormatExport(doc.records, format().format, sys_seconds{})));
}

TEST_P(ExportCommandTest, CancelledFileQuestionEndsSilently) {
    // An empty optional stands for a cancelled file question. Unlike a refused password, it is
    // followed by no message.
    prompt.fileAnswers.push_back(std::nullopt);
    RunExport(doc, format().format);
    EXPECT_EQ(prompt.asked, std::vector<std::string>{std::string("save:") + format().title});
    EXPECT_EQ(dir.EntryCount(), 0);
}

TEST_P(ExportCommandTest, UnwritableFileIsReportedNamingIt) {
    // The folder in this path is never created, so the write must fail after the file question has
    // been answered.
    const std::string missing = dir / "missing-folder/out.txt";
    prompt.fileAnswers.push_back(missing);
    RunExport(doc, format().format);
    // An assertion that ends the test, because the lines below index the second entry: the file
    // question comes first, the error message after it.
    ASSERT_EQ(prompt.asked.size(), 2u);
    EXPECT_TRUE(prompt.asked[1].starts_with("message:")) << prompt.asked[1];
    EXPECT_NE(prompt.asked[1].find(missing), std::string::npos) << prompt.asked[1];
    // The failed export must leave nothing behind, neither the missing folder nor a partly written
    // file.
    EXPECT_EQ(dir.EntryCount(), 0);
    EXPECT_FALSE(doc.IsModified());
}

TEST_P(ExportCommandTest, IsNamedByTheExtensionOfItsFiles) {
    EXPECT_EQ(ExportFormatByExtension(format().extension), format().format);
}

INSTANTIATE_TEST_SUITE_P(Formats, ExportCommandTest,
                         ::testing::Values(FormatCase{ExportFormat::iCalendar, "ics", "予定表をiCalendar形式で出力",
                                                      "iCalendarﾌｧｲﾙ(*.ics)|*.ics|全ﾌｧｲﾙ(*.*)|*.*||",
                                                      "ｾｷｭﾘﾃｨ機能によりiCalendar形式での出力は中止されました！"},
                                           FormatCase{ExportFormat::vCard, "vcf", "ﾒｰﾙ・携帯をvCard形式で出力",
                                                      "vCardﾌｧｲﾙ(*.vcf)|*.vcf|全ﾌｧｲﾙ(*.*)|*.*||",
                                                      "ｾｷｭﾘﾃｨ機能によりvCard形式での出力は中止されました！"},
                                           FormatCase{ExportFormat::csv, "csv", "燃費表をCSV形式で出力",
                                                      "CSVﾌｧｲﾙ(*.csv)|*.csv|全ﾌｧｲﾙ(*.*)|*.*||",
                                                      "ｾｷｭﾘﾃｨ機能によりCSV形式での出力は中止されました！"}));

// The match is exact: capitals, a leading dot and the name of the format instead of its extension
// (vcard for vcf) all give no format.
TEST(ExportFormatByExtension, KnowsNoOtherName) {
    for (const char* name : {"", "txt", "ICS", ".ics", "vcard"})
        EXPECT_EQ(ExportFormatByExtension(name), std::nullopt) << name;
}

} // namespace
