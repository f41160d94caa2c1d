// vemora-cli export --format ics|vcf|csv on the fixture with every kind of
// record, as a user would run it.
#include "tests/cli/CliRunner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace {

using ::testing::HasSubstr;

// Runs the command line program on a saved document and compares what it writes with exact text,
// so line ends and escapes count as much as the content. Successful exports go through Export,
// which checks for a silent success and hands back the bytes; UidLines cuts these down to the
// lines that identify records. The failure tests call RunCli directly, because Export would record
// their exit codes as test failures. Each test has its own TempFolder, so no output passes from
// one to another.
std::string Fixture(const std::string& name) { return std::string(VEMORA_TEST_DATA) + "/" + name; }

// The output name depends on the format alone, so a second call in the same folder writes to the
// same path. The checks are EXPECT because gtest's ASSERT cannot be used in a function that
// returns a value.
std::string Export(const std::string& format, const TempFolder& dir) {
    const std::string out = dir / ("out." + format);
    const CliResult r = RunCli({"export", "--format", format, Fixture("all-records.vmr"), out});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return ReadAll(out);
}

// getline splits at LF only, so each kept line still ends in CR. The prefix has no colon because
// contacts write "UID;VALUE=text:" where calendar days write "UID:".
std::vector<std::string> UidLines(const std::string& bytes) {
    std::vector<std::string> uids;
    std::istringstream lines(bytes);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("UID")) uids.push_back(line);
    return uids;
}

TEST(CliExportFormat, IcsCarriesEveryDayTitleAndMemo) {
    TempFolder dir;
    const std::string ics = Export("ics", dir);
    EXPECT_THAT(ics, ::testing::StartsWith("BEGIN:VCALENDAR\r\n"));
    EXPECT_THAT(ics, HasSubstr("UID:vemora-day-20240503\r\n"));
    EXPECT_THAT(ics, HasSubstr("SUMMARY:憲法記念日は旅行\r\n"));
    // The doubled backslash puts a literal \n into the expected bytes, the iCalendar escape for a
    // line break within a value; only the final \r\n ends the line.
    EXPECT_THAT(ics, HasSubstr("DESCRIPTION:東京駅 9:00\\n新幹線 のぞみ\\n\r\n"));
    EXPECT_THAT(ics, HasSubstr("UID:vemora-day-20241231\r\n"));
    EXPECT_THAT(ics, HasSubstr("SUMMARY:大晦日\r\n"));
}

TEST(CliExportFormat, VcfCarriesEveryContactWithItsMemo) {
    TempFolder dir;
    const std::string vcf = Export("vcf", dir);
    // One substring over five properties also fixes their order and that nothing stands between
    // them.
    EXPECT_THAT(vcf, HasSubstr("UID;VALUE=text:vemora-mail-page1-row0\r\nFN:山田太郎\r\nEMAIL:taro@example.jp\r\n"
                               "TEL;TYPE=cell:090-1234-5678\r\nNOTE:ﾒﾓ\\n誕生日 4月1日\r\n"));
    EXPECT_THAT(vcf, HasSubstr("UID;VALUE=text:vemora-mail-page2-row11\r\nFN:鈴木花子\r\n"));
}

TEST(CliExportFormat, CsvCarriesEveryRefuelling) {
    TempFolder dir;
    // The first three bytes are the UTF-8 byte order mark. The last column is distance over fuel
    // to one decimal: 610 / 35.2 gives 17.3 and 702 / 40.1 gives 17.5.
    EXPECT_EQ(Export("csv", dir), "\xEF\xBB\xBF車名,燃料,日時,単価(円/L),給油量(L),走行距離(km),燃費(km/L)\r\n"
                                  "ﾌﾟﾘｳｽ,ガソリン,2024-04-01T08:30:00,170,35.2,610,17.3\r\n"
                                  "ﾌﾟﾘｳｽ,ガソリン,2024-04-20T00:00:00,168,40.1,702,17.5\r\n");
}

TEST(CliExportFormat, ExportingTwiceGivesTheSameUids) {
    TempFolder dir;
    for (const char* format : {"ics", "vcf"}) {
        const std::vector<std::string> first = UidLines(Export(format, dir));
        // Without this count, two exports that both lack UIDs would compare as equal.
        EXPECT_EQ(first.size(), 2u) << format;
        EXPECT_EQ(UidLines(Export(format, dir)), first) << format;
    }
}

TEST(CliExportFormat, TheOptionMayFollowTheFilesAndTheTextExportStaysTheDefault) {
    TempFolder dir;
    ASSERT_EQ(RunCli({"export", Fixture("all-records.vmr"), dir / "a.vcf", "--format", "vcf"}).exitCode, 0);
    // Export puts the option before the files, so equal bytes show that its position makes no
    // difference.
    EXPECT_EQ(ReadAll(dir / "a.vcf"), Export("vcf", dir));
    ASSERT_EQ(RunCli({"export", Fixture("empty.vmr"), dir / "a.txt"}).exitCode, 0);
    EXPECT_EQ(ReadAll(dir / "a.txt"), ReadAll(Fixture("export-empty-document.txt")));
}

TEST(CliExportFormat, AnUnknownFormatIsBadUsageAndWritesNothing) {
    TempFolder dir;
    // The second case ends in --format without a value and must get the same message as an unknown
    // one.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"export", "--format", "pdf", Fixture("empty.vmr"), dir / "out"},
          std::vector<std::string>{"export", Fixture("empty.vmr"), dir / "out", "--format"}}) {
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_THAT(r.err, HasSubstr("--format must be ics, vcf or csv"));
        EXPECT_THAT(r.err, HasSubstr("usage: vemora-cli export [--format ics|vcf|csv] FILE OUT"));
    }
    EXPECT_EQ(dir.EntryCount(), 0);
}

TEST(CliExportFormat, FailuresAreReportedNamingTheFile) {
    TempFolder dir;
    // Nothing creates the folder "gone", so the output file cannot be opened.
    const std::string unwritable = dir / "gone/out.ics";
    CliResult r = RunCli({"export", "--format", "ics", Fixture("all-records.vmr"), unwritable});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_THAT(r.err, HasSubstr(unwritable));

    const std::string missing = dir / "missing.vmr";
    r = RunCli({"export", "--format", "csv", missing, dir / "out.csv"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_THAT(r.err, HasSubstr(missing));
    EXPECT_EQ(dir.EntryCount(), 0);
}

} // namespace
