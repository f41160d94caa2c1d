// vemora-cli find on a document saved by the organiser: one JSON object a
// line, in the find's order, and the exit codes of found, nothing and misuse.
#include "tests/Sjis.h"
#include "tests/cli/CliRunner.h"
#include "tests/platform/TempFolder.h"
#include "tests/support/Records.h"
#include "tests/support/UnattendedDocument.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

using nlohmann::json;

namespace {

// Searches one small saved document by running the program and reading its output as JSON. The
// fixture writes the file anew for each test; the tests share only its path, and Lines turns the
// output into objects that can be compared. The records hold one word in half-width katakana,
// full-width katakana and Latin letters, so the searches show which spellings match each other.
class CliFind : public testing::Test {
protected:
    // The timetable is added first and 3 May before 2 May, so the order the tests expect cannot
    // come from the order of adding.
    CliFind() {
        test_support::TestDoc unattended;
        CVemoraDoc& doc = unattended.doc;
        test_support::AddTimetable(doc, 2, "品川", "ｶｲｷﾞ方面").lines[4] = Sjis("07 ｶｲｷﾞ");
        test_support::AddMail(doc, 3, 1, "佐藤", "kaigi@example.jp");
        test_support::AddDayMemo(doc, 2024, 5, 3, "一行目\r\n二行目\r\n三行目にカイギ");
        test_support::AddDayTitle(doc, 2024, 5, 2, "ｶｲｷﾞ");
        doc.SaveFile(m_file);
    }
    TempFolder m_folder;
    // Must stay below m_folder: members are initialised in order of declaration, and this one uses
    // the folder.
    std::string m_file = m_folder / "book.vmr";
};

// parse throws on a line that is not JSON, so stray text in the output fails the test.
std::vector<json> Lines(const std::string& out) {
    std::vector<json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
}

TEST_F(CliFind, PrintsEachResultWithItsPlaceInOrder) {
    const CliResult r = RunCli({"find", m_file, "かいぎ"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The hiragana query matches both katakana widths but not the Latin "kaigi" of the contact. A
    // memo result carries only the matching line, not all three.
    const std::vector<json> expected = {
        {{"mode", "schedule"}, {"date", "2024-05-02"}, {"field", "title"}, {"text", "ｶｲｷﾞ"}},
        {{"mode", "schedule"}, {"date", "2024-05-03"}, {"field", "memo"}, {"text", "三行目にカイギ"}},
        {{"mode", "timetable"}, {"page", 2}, {"field", "direction"}, {"text", "ｶｲｷﾞ方面"}},
        {{"mode", "timetable"}, {"page", 2}, {"slot", 4}, {"field", "hours"}, {"text", "07 ｶｲｷﾞ"}},
    };
    EXPECT_EQ(Lines(r.out), expected);
}

TEST_F(CliFind, FindsAContactByPartOfItsEmail) {
    const CliResult r = RunCli({"find", m_file, "EXAMPLE.JP"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<json> expected = {
        {{"mode", "mail"}, {"page", 1}, {"row", 3}, {"field", "email"}, {"text", "kaigi@example.jp"}}};
    EXPECT_EQ(Lines(r.out), expected);
}

TEST_F(CliFind, AllWordsMustOccur) {
    const CliResult r = RunCli({"find", m_file, "ｶｲｷﾞ", "三行目"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The first word alone would match four places; only the memo of 3 May also has the second.
    ASSERT_EQ(Lines(r.out).size(), 1u);
    EXPECT_EQ(Lines(r.out)[0]["date"], "2024-05-03");
}

TEST_F(CliFind, ExitCodes) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
    };
    // Code 1 covers both no match and a file that is not there; a missing or blank word is misuse,
    // 2.
    const Case cases[] = {
        {{"find", m_file, "見つからない"}, 1},
        {{"find", m_file}, 2},
        {{"find", m_file, " "}, 2},
        {{"find", m_folder / "none.vmr", "a"}, 1},
    };
    for (const Case& c : cases) {
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.back();
        EXPECT_EQ(r.out, "") << c.args.back();
    }
}

} // namespace
