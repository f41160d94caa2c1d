// The forms every command's arguments may take: "--opt value" and
// "--opt=value" alike, options anywhere among the arguments, "--help" on
// standard output, and what the parser refuses (an option given twice, one
// it does not know, a value missing, an argument too many), each with the
// command's usage line and exit code 2.
#include "tests/cli/CliRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the command-line program with many argument lists and compares exit code, standard output
// and standard error. Most tests walk a table: pairs of spellings that must print the same,
// requests for help, and argument lists that must be refused. Each run is a process of its own, so
// no row depends on an earlier one. The rows for the render command are added only when that
// command is built in.
std::string Fixture(const std::string& name) { return std::string(VEMORA_TEST_DATA) + "/" + name; }

// Used for failure messages only. Arguments are not quoted, so "憲法", "旅行" as two arguments and "憲法
// 旅行" as one look the same in it.
std::string Joined(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& arg : args) text += (text.empty() ? "" : " ") + arg;
    return text;
}

TEST(CliArgumentForms, EachFormOfAnOptionGivesTheSameOutput) {
    const std::string file = Fixture("all-records.vmr");
    struct Case {
        std::vector<std::string> spaced, other;
    };
    // In each pair the second list is the first one written differently: with an equals sign, with
    // the options moved, or, for find, with two query words joined into one argument.
    const Case cases[] = {
        {{"fuel", file, "--page", "1"}, {"fuel", file, "--page=1"}},
        {{"fuel", file, "--page", "1", "--ref-price", "170"}, {"fuel", "--ref-price=170", "--page=1", file}},
        {{"holidays", "2026", "--rules", "2000"}, {"holidays", "--rules=2000", "2026"}},
        {{"cal", "2026", "5", file, "--rules", "law"}, {"cal", "--rules=law", "2026", "5", file}},
        {{"dump", "--old", Fixture("old-format.vmo")}, {"dump", Fixture("old-format.vmo"), "--old"}},
        {{"find", file, "憲法", "旅行"}, {"find", file, "憲法 旅行"}},
    };
    for (const Case& c : cases) {
        const CliResult spaced = RunCli(c.spaced), other = RunCli(c.other);
        EXPECT_EQ(spaced.exitCode, 0) << Joined(c.spaced) << ": " << spaced.err;
        // Needed because two empty outputs would also compare equal below.
        EXPECT_FALSE(spaced.out.empty()) << Joined(c.spaced);
        EXPECT_EQ(other.exitCode, 0) << Joined(c.other) << ": " << other.err;
        EXPECT_EQ(other.out, spaced.out) << Joined(c.other);
    }
}

TEST(CliArgumentForms, HelpOfACommandGoesToStandardOutput) {
    struct Case {
        std::vector<std::string> args;
        std::string usage;
    };
    // The usage texts are matched as beginnings of the output, so those without a final line
    // break, such as that of import, may be followed by more. The second fuel row has a file but
    // not the required --page: asking for help comes before that complaint.
    std::vector<Case> cases = {
        {{"fuel", "--help"}, "usage: vemora-cli fuel FILE --page P [--ref-price N]\n"},
        {{"fuel", "a.vmr", "-h"}, "usage: vemora-cli fuel FILE --page P [--ref-price N]\n"},
        {{"export", "--help"}, "usage: vemora-cli export [--format ics|vcf|csv] FILE OUT\n"},
        {{"restore", "--help"}, "usage: vemora-cli restore GENERATION OUT.vmr\n"},
        {{"find", "--help"}, "usage: vemora-cli find FILE.vmr QUERY...\n"},
        {{"import", "--help"}, "usage: vemora-cli import --format ics|vcf|csv FILE.vmr IN [--out OUT.vmr] "},
    };
#if defined(VEMORA_CLI_RENDER)
    cases.push_back({{"render", "--help"}, "usage: vemora-cli render FILE --mode M --out OUT.png "});
#endif
    for (const Case& c : cases) {
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, 0) << Joined(c.args);
        EXPECT_EQ(r.err, "") << Joined(c.args);
        // rfind with position 0 can match only at the very start, which makes this a "starts with"
        // check.
        EXPECT_EQ(r.out.rfind(c.usage, 0), 0u) << r.out;
        EXPECT_NE(r.out.find("--help"), std::string::npos) << r.out;
    }
}

TEST(CliArgumentForms, WhatTheParserRefusesIsBadUsage) {
    const std::string file = Fixture("all-records.vmr");
    struct Case {
        std::vector<std::string> args;
        std::string reason; // part of the message before the usage line
    };
    // Repeats are refused whichever way each is spelled, so "--rules law" followed by
    // "--rules=2000" counts as two. Where something is missing, the reason names what was
    // expected: "--page" for fuel without a page, "OUT.vmr" for restore with one file, and "--to"
    // for an import that gives only "--from".
    std::vector<Case> cases = {
        {{"fuel", file, "--page", "1", "--page", "2"}, "--page"},
        {{"fuel", file, "--page=1", "--ref-price=1", "--ref-price", "2"}, "--ref-price"},
        {{"holidays", "2026", "--rules", "law", "--rules=2000"}, "--rules"},
        {{"dump", "--old", "--old", file}, "--old"},
        {{"fuel", file, "--page"}, "--page"},
        {{"fuel", file, "--page", "one"}, "one"},
        {{"fuel", file}, "--page"},
        {{"info", file, "--verbose"}, "--verbose"},
        {{"info", file, file}, file},
        {{"restore", file}, "OUT.vmr"},
        {{"import", "--format=ics", "--format=vcf", file, "in.ics"}, "--format"},
        {{"import", "--format=ics", file, "in.ics", "--from=2026-01-01"}, "--to"},
        {{"find", file}, "QUERY"},
    };
#if defined(VEMORA_CLI_RENDER)
    // The helper that draws the pages parses its arguments the same way.
    cases.push_back({{"render", file, "--mode=0", "--out", "x.png", "--mode", "1"}, "--mode"});
    // A flag that takes no value may not be repeated either, although repeating it would change
    // nothing.
    cases.push_back({{"render", file, "--mode=0", "--out=x.png", "--unfocused", "--unfocused"}, "--unfocused"});
#endif
    for (const Case& c : cases) {
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, 2) << Joined(c.args);
        // Refused arguments leave standard output empty, so a script reading it never takes a
        // message for data.
        EXPECT_EQ(r.out, "") << Joined(c.args);
        EXPECT_EQ(r.err.rfind("vemora-cli: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << Joined(c.args) << ": " << r.err;
        // The usage must start on a line of its own and belong to the command that was called; the
        // space after the name keeps a longer command name from matching.
        EXPECT_NE(r.err.find("\nusage: vemora-cli " + c.args[0] + " "), std::string::npos) << r.err;
    }
}

TEST(CliArgumentForms, VersionAnswersOnStandardOutput) {
    const CliResult r = RunCli({"--version"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.rfind("vemora-cli ", 0), 0u) << r.out;
    // Only the leading name and a dot are checked, so the test does not change with each version
    // number.
    EXPECT_NE(r.out.find('.'), std::string::npos) << r.out;
}

} // namespace
