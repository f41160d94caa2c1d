// vemora-cli info, dump and convert on the hand-built fixtures of tests/data.
#include "tests/cli/CliRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>

using nlohmann::json;

namespace {

// Runs the info, dump, convert and export commands on fixture files and checks their text, their
// JSON and the bytes they write. Dump serves the tests that expect a readable document and returns
// the parsed output. The others call RunCli themselves, because they look at exit codes, messages
// or written files. A file that cannot be read or written gives exit code 1 with the file named,
// wrong arguments give 2, and a failed command may not leave output behind.
std::string Fixture(const std::string& name) { return std::string(VEMORA_TEST_DATA) + "/" + name; }

// Compared as a set, the names may come in any order, but a missing or an extra one makes the
// check fail.
std::set<std::string> Keys(const json& object) {
    std::set<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.insert(key);
    return keys;
}

// The checks are EXPECTs because an ASSERT can only be used in a function returning void. If the
// output is not JSON, json::parse throws and ends the test.
json Dump(const std::vector<std::string>& args) {
    const CliResult r = RunCli(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return json::parse(r.out);
}

} // namespace

TEST(CliDump, GivesEveryListWithTheFieldNames) {
    const json doc = Dump({"dump", Fixture("all-records.vmr")});
    EXPECT_EQ(Keys(doc), (std::set<std::string>{"dayTitles", "dayMemos", "mailEntries", "mailMemos", "timetables",
                                                "timetableMemos", "fuelPages", "fuelMemos", "restDays", "restDaysSpare",
                                                "holidayRest"}));
    // The titles and the four memo lists share one record shape, so a single set of names serves
    // for all five.
    const std::set<std::string> textKeys{"caretLine", "lineCount", "key1", "key2", "key3", "text"};
    for (const char* list : {"dayTitles", "dayMemos", "mailMemos", "timetableMemos", "fuelMemos"})
        for (const json& record : doc[list]) EXPECT_EQ(Keys(record), textKeys) << list;
    EXPECT_EQ(Keys(doc["mailEntries"][0]), (std::set<std::string>{"row", "page", "name", "email", "phone", "other"}));
    EXPECT_EQ(Keys(doc["timetables"][0]),
              (std::set<std::string>{"station", "direction", "lines", "dayType", "page", "note"}));
    EXPECT_EQ(Keys(doc["fuelPages"][0]),
              (std::set<std::string>{"carName", "fuelType", "slots", "page", "comment", "count"}));

    EXPECT_EQ(doc["dayTitles"].size(), 2u);
    EXPECT_EQ(doc["dayTitles"][0]["text"], "憲法記念日は旅行");
    EXPECT_EQ(doc["dayTitles"][1]["key3"], 31);
    EXPECT_EQ(doc["dayMemos"][0]["text"], "東京駅 9:00\r\n新幹線 のぞみ\r\n");
    // The row is a stored field and not the position in the list: the second entry has row 11.
    EXPECT_EQ(doc["mailEntries"][1]["row"], 11);
    EXPECT_EQ(doc["mailEntries"][1]["name"], "鈴木花子");
    EXPECT_EQ(doc["mailMemos"][0]["key3"], 100);

    const json& timetable = doc["timetables"][0];
    // Stops the test here if the list is short, since index 29 is read below.
    ASSERT_EQ(timetable["lines"].size(), 30u);
    EXPECT_EQ(timetable["lines"][0], "05 25 45");
    EXPECT_EQ(timetable["lines"][29], "34時台");
    EXPECT_EQ(timetable["note"], "備考");
    EXPECT_EQ(timetable["dayType"], 1);

    const json& car = doc["fuelPages"][0];
    ASSERT_EQ(car["slots"].size(), 300u);
    EXPECT_EQ(car["carName"], "ﾌﾟﾘｳｽ");
    EXPECT_EQ(car["slots"][0], json::parse("[0, 45383.354166666664, 170, 352, 610]"));
    // Index 2 lies beyond the page's count of 2, which covers 0 and 1, yet its stored value is
    // shown: dump prints all 300 slots and does not cut them at the count.
    EXPECT_EQ(car["slots"][2][0], 1);
    EXPECT_EQ(car["slots"][299], json::parse("[0, 0.0, 0, 0, 0]"));
    EXPECT_EQ(car["count"], 2);
    EXPECT_EQ(car["comment"], "通勤");
    EXPECT_EQ(doc["fuelMemos"][0]["key1"], 1566);

    // Sunday is not in the file: a new document's Sunday stays.
    EXPECT_EQ(doc["restDays"], json::parse("[1, 0, 0, 0, 0, 1, 1]"));
    EXPECT_EQ(doc["restDaysSpare"], 7);
    EXPECT_EQ(doc["holidayRest"], 0);
}

TEST(CliDump, ReadsAnOldFile) {
    const json doc = Dump({"dump", "--old", Fixture("old-format.vmo")});
    EXPECT_EQ(doc["dayTitles"][0]["text"], "元日");
    EXPECT_EQ(doc["mailMemos"][0]["text"], "旧メモ");
    EXPECT_EQ(doc["timetables"][0]["station"], "大阪");
    // The old format has no fuel lists; the dump still carries both names, with empty arrays.
    EXPECT_TRUE(doc["fuelPages"].empty());
    EXPECT_TRUE(doc["fuelMemos"].empty());
}

TEST(CliDump, ShowsUndecodableBytesAsReplacementCharacters) {
    const json doc = Dump({"dump", Fixture("undecodable-text.vmr")});
    // The replacement also keeps the output valid: json::parse rejects strings that are not UTF-8,
    // so raw bytes would already have failed in Dump.
    EXPECT_NE(doc["dayTitles"][0]["text"].get<std::string>().find("\uFFFD"), std::string::npos);
}

TEST(CliDump, CountAbove300KeepsThe300StoredSlots) {
    const json doc = Dump({"dump", Fixture("nenpi-count-huge.vmr")});
    // The count is shown just as it is stored, even at 2000000000, and does not set the number of
    // slots.
    EXPECT_EQ(doc["fuelPages"][0]["count"], 2000000000);
    EXPECT_EQ(doc["fuelPages"][0]["slots"].size(), 300u);
}

TEST(CliInfo, SummarisesTheLists) {
    const CliResult r = RunCli({"info", Fixture("all-records.vmr")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Each pattern ends with its line break, so a 2 cannot match the start of a larger number such
    // as 21.
    EXPECT_NE(r.out.find("day titles:      2\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("mail entries:    2\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("fuel pages:      1\n"), std::string::npos) << r.out;
    // Follows from the flags 1, 0, 0, 0, 0, 1, 1, where positions 0, 5 and 6 are Sunday, Friday
    // and Saturday.
    EXPECT_NE(r.out.find("rest days:       Sun Fri Sat\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("holidays rest:   no\n"), std::string::npos) << r.out;
}

TEST(CliConvert, WritesTheSameBytesAsTheHandBuiltFiles) {
    TempFolder dir;
    // Reading and writing must lose nothing, even where the content is odd: a count beyond the
    // stored slots, or text that cannot be decoded, goes back out byte for byte.
    for (const char* name : {"empty.vmr", "all-records.vmr", "first-mail.vmr", "nenpi-count301.vmr",
                             "nenpi-count-huge.vmr", "undecodable-text.vmr"}) {
        const std::string out = dir / name;
        const CliResult r = RunCli({"convert", Fixture(name), out});
        ASSERT_EQ(r.exitCode, 0) << name << ": " << r.err;
        EXPECT_EQ(ReadAll(out), ReadAll(Fixture(name))) << name;
    }
    // A negative count reads no object and is written back as an empty list.
    ASSERT_EQ(RunCli({"convert", Fixture("negative-count.vmr"), dir / "n.vmr"}).exitCode, 0);
    EXPECT_EQ(ReadAll(dir / "n.vmr"), ReadAll(Fixture("empty.vmr")));
}

TEST(CliConvert, AnOldFileGainsTwoEmptyFuelLists) {
    TempFolder dir;
    const CliResult r = RunCli({"convert", "--old", Fixture("old-format.vmo"), dir / "new.vmr"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string old = ReadAll(Fixture("old-format.vmo"));
    // The last 32 bytes of the old file stay last, and the two empty lists go in before them as 8
    // zero bytes. An old file of 100 bytes would thus become 68 + 8 + 32 = 108 bytes.
    const std::string tail = old.substr(old.size() - 32);
    EXPECT_EQ(ReadAll(dir / "new.vmr"), old.substr(0, old.size() - 32) + std::string(8, '\0') + tail);
}

TEST(CliErrors, FileErrorsExitWithOneAndNameTheFile) {
    TempFolder dir;
    const std::string missing = dir / "missing.vmr";
    // The folder "gone" is never created, so no file can be opened for writing there.
    const std::string unwritable = dir / "gone/out.vmr";
    struct Case {
        std::vector<std::string> args;
        std::string named;  // the file the message must name
        std::string reason; // part of the message
    };
    // For convert the message must name the side that failed: the source when it is missing, the
    // target when it cannot be saved.
    const Case cases[] = {
        {{"dump", missing}, missing, "見つかりません"},
        {{"info", missing}, missing, "見つかりません"},
        {{"dump", Fixture("reject-schema.vmr")}, Fixture("reject-schema.vmr"), "版が違います"},
        {{"dump", Fixture("reject-ends-early.vmr")}, Fixture("reject-ends-early.vmr"), "途中で終わって"},
        {{"info", Fixture("reject-null-tag.vmr")}, Fixture("reject-null-tag.vmr"), "参照"},
        {{"dump", "--old", Fixture("reject-unknown-class.vmr")}, Fixture("reject-unknown-class.vmr"), "未知の"},
        {{"dump", dir.path().string()}, dir.path().string(), "フォルダ"},
        {{"convert", missing, dir / "out.vmr"}, missing, "見つかりません"},
        {{"convert", Fixture("all-records.vmr"), unwritable}, unwritable, "保存"},
    };
    for (const Case& c : cases) {
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, 1) << c.args[0] << " " << c.named;
        // Nothing may be printed before the failure, or a reader of standard output would get part
        // of a result.
        EXPECT_EQ(r.out, "") << c.named;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    }
    // The convert row with the missing source names this target, which must not have been created.
    EXPECT_FALSE(std::filesystem::exists(dir / "out.vmr"));
}

TEST(CliErrors, AFailedConvertLeavesTheTargetAlone) {
    TempFolder dir;
    const std::string target = dir / "keep.vmr";
    std::ofstream(target, std::ios::binary) << "old contents";
    EXPECT_EQ(RunCli({"convert", Fixture("reject-wrong-class.vmr"), target}).exitCode, 1);
    EXPECT_EQ(ReadAll(target), "old contents");
    // The target is the only entry, so the failed run left no temporary file beside it either.
    EXPECT_EQ(dir.EntryCount(), 1);
}

TEST(CliErrors, BadUsageExitsWithTwo) {
    // The number of arguments is judged before any file is opened: a name like "a.vmr" that does
    // not exist would otherwise end in exit code 1 instead of 2.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"no-such-command"},
        {"dump"},
        {"dump", "a.vmr", "b.vmr"},
        {"dump", "--old"},
        {"info"},
        {"info", "a.vmr", "b.vmr"},
        {"convert", "a.vmr"},
        {"convert", "--old", "a.vmo"},
        {"convert", "a", "b", "c"},
    };
    for (const auto& args : cases) {
        const CliResult r = RunCli(args);
        // The first row has no arguments at all, so args[0] may be read only after the check for
        // empty.
        EXPECT_EQ(r.exitCode, 2) << (args.empty() ? "" : args[0]) << " with " << args.size() << " arguments";
        EXPECT_NE(r.err.find("usage"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

TEST(CliUsage, HelpListsEveryCommandOnStandardOutput) {
    for (const char* flag : {"--help", "-h"}) {
        const CliResult r = RunCli({flag});
        EXPECT_EQ(r.exitCode, 0) << flag;
        EXPECT_EQ(r.err, "") << flag;
        for (const char* command : {"info FILE", "export [--format ics|vcf|csv] FILE OUT", "holidays YEAR"})
            EXPECT_NE(r.out.find(command), std::string::npos) << flag << ": " << r.out;
    }
}

TEST(CliErrors, OutputThatCannotBeWrittenIsAFailure) {
#if defined(_WIN32)
    GTEST_SKIP() << "Windows has no full device";
#endif
    // GTEST_SKIP returns from the test, so nothing below runs on a system without the device.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    for (const char* command : {"dump", "info"}) {
        // /dev/full can be opened, but writing to it fails as on a full disk. The error therefore
        // appears only when the output is written or flushed, and the command has to notice it
        // there.
        const CliResult r = RunCli({command, Fixture("all-records.vmr")}, "/dev/full");
        EXPECT_EQ(r.exitCode, 1) << command;
        EXPECT_NE(r.err.find("標準出力"), std::string::npos) << r.err;
    }
}

TEST(CliExport, WritesTheExportOfTheDocument) {
    TempFolder dir;
    const std::string out = dir / "out.txt";
    // Given without --format, so this is the default export, compared byte for byte with the
    // fixture.
    const CliResult r = RunCli({"export", Fixture("empty.vmr"), out});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadAll(out), ReadAll(Fixture("export-empty-document.txt")));
}

TEST(CliErrors, ExportConvertAndRenderFailuresAreReported) {
    TempFolder dir;
    const std::string unwritable = dir / "gone/out";
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string named; // the file the message must name
    };
    // The rows with exit code 1 must name the file concerned, whether source or target; those with
    // 2 have a wrong number of arguments, so "usage" is looked for instead.
    std::vector<Case> cases = {
        {{"export", dir / "missing.vmr", dir / "out.txt"}, 1, dir / "missing.vmr"},
        {{"export", Fixture("empty.vmr"), unwritable}, 1, unwritable},
        // A current file offered as an old one is refused, not misread.
        {{"convert", "--old", Fixture("all-records.vmr"), dir / "out.vmr"}, 1, Fixture("all-records.vmr")},
        {{"export", Fixture("empty.vmr")}, 2, "usage"},
        {{"export", "a", "b", "c"}, 2, "usage"},
    };
#if defined(VEMORA_CLI_RENDER)
    cases.push_back({{"render", Fixture("empty.vmr"), "--mode", "0", "--out", unwritable}, 1, unwritable});
#endif
    for (const Case& c : cases) {
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args[0] << " " << c.named;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    }
    // Every output path in the table lies under this folder, so an empty folder shows that no
    // failed command left a file, whole or partial.
    EXPECT_EQ(dir.EntryCount(), 0);
}
