// vemora-cli import as a user runs it: the summary as JSON, the document
// saved in place or as --out, a second run that adds nothing, bad usage.
#include "tests/cli/CliRunner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace {

using ::testing::HasSubstr;

// Imports calendar and contact files by running the program, then checks the JSON summary, the
// exit code and the saved document. State passes from one run to the next only through files, so a
// later dump shows what an import really stored. Import saves into the document it is given unless
// --out names another file, which decides whether a test may use a shared fixture directly.
std::string Fixture(const std::string& name) { return std::string(VEMORA_TEST_DATA) + "/" + name; }

TEST(CliImport, PrintsTheSummaryAndASecondRunAddsNothing) {
    TempFolder dir;
    const std::string vmr = dir / "doc.vmr";
    // This import has no --out and would otherwise change the fixture that other tests read.
    std::filesystem::copy_file(PathOfUtf8(Fixture("empty.vmr")), PathOfUtf8(vmr));
    const std::vector<std::string> args{
        "import", "--format",   "ics",  vmr,         Fixture("import/calendar-program.ics"),
        "--from", "2025-01-01", "--to", "2026-12-31"};
    const CliResult first = RunCli(args);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // The whole object is compared, so an additional key would fail as well as a wrong count.
    EXPECT_EQ(nlohmann::json::parse(first.out), (nlohmann::json{{"kind", "events"},
                                                                {"added", 9},
                                                                {"existing", 0},
                                                                {"toMemo", 0},
                                                                {"notPlaced", 0},
                                                                {"replaced", 1},
                                                                {"summary", "予定 9件を追加、置き換えた文字 1"}}));
    const CliResult again = RunCli(args);
    ASSERT_EQ(again.exitCode, 0) << again.err;
    // The nine events move from added to existing: the second run recognises what the first one
    // saved.
    EXPECT_EQ(nlohmann::json::parse(again.out)["existing"], 9);
    EXPECT_EQ(nlohmann::json::parse(again.out)["added"], 0);
    const CliResult dump = RunCli({"dump", vmr});
    EXPECT_THAT(dump.out, HasSubstr("\"text\": \"10:00 週例会議\""));
}

TEST(CliImport, OutLeavesTheDocumentAsItWas) {
    TempFolder dir;
    const std::string out = dir / "out.vmr";
    // The bytes are taken before the run, as there is nothing else to compare the fixture with
    // afterwards.
    const std::string before = ReadAll(Fixture("all-records.vmr"));
    const CliResult r = RunCli(
        {"import", "--format", "vcf", Fixture("all-records.vmr"), Fixture("import/phone-contacts.vcf"), "--out", out});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadAll(Fixture("all-records.vmr")), before);
    EXPECT_THAT(RunCli({"dump", out}).out, HasSubstr("佐藤花子"));
}

TEST(CliImport, BadUsageAndBadFiles) {
    TempFolder dir;
    const std::string out = dir / "out.vmr";
    const std::string doc = Fixture("empty.vmr");
    EXPECT_EQ(RunCli({"import", doc, Fixture("import/phone-contacts.vcf")}).exitCode, 2); // no format
    EXPECT_EQ(RunCli({"import", "--format", "txt", doc, Fixture("import/phone-contacts.vcf")}).exitCode, 2);
    // One end of the range without the other is misuse, as is month 13 in the next run. Nothing
    // here creates x.ics, so code 2 rather than 1 shows that the dates are judged before the
    // missing file is reported.
    EXPECT_EQ(RunCli({"import", "--format", "ics", doc, "x.ics", "--from", "2025-01-01"}).exitCode, 2);
    EXPECT_EQ(
        RunCli({"import", "--format", "ics", doc, "x.ics", "--from", "2025-13-01", "--to", "2025-12-31"}).exitCode, 2);
    // The arguments are in order and only the content is unreadable, hence 1 and not 2. The
    // message has to name the line, here the sixth.
    const CliResult bad = RunCli({"import", "--format", "ics", doc, Fixture("import/broken-line.ics"), "--out", out});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_THAT(bad.err, HasSubstr("6行目が読めません"));
    // A failed import must not leave a document behind, not even a partial one.
    EXPECT_FALSE(std::filesystem::exists(PathOfUtf8(out)));
}

} // namespace
