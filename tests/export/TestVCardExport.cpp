// The address book as vCard 4.0: read back by Python's vobject, escaped and
// folded as RFC 6350 wants, with UIDs that stay across exports.
#include "export/ContentLine.h"
#include "export/VCardExport.h"

#include "ExportTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

namespace {

using export_test::ExportDoc;
using nlohmann::json;

std::string Repeated(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Behind "NOTE:" these 120 octets make a line of 125, so the export of this entry has to fold.
const std::string kLongOther = Repeated("かきくけこ", 8); // 120 octets

// Entries with the characters that must be escaped, without a name, with
// nothing at all, with a blank memo, with a long note, two on one row, and a
// memo on a row without an entry.
class VCardExportTest : public ::testing::Test, protected ExportDoc {
protected:
    void SetUp() override {
        // The cards come out in the order of these calls and not by page and row. An empty name
        // falls back to the mail address, then to the phone number; the entry with nothing at all
        // gets no card.
        AddMail(0, 1, "山田, 太郎; Jr.", "taro@example.jp", "090-1234-5678", "同僚\r\n課長; 営業\\2課");
        AddMailMemo(0, 1, "誕生日 4月1日\r\n\"花\"を贈る");
        AddMail(1, 1, "", "nameless@example.jp", "", "");
        AddMail(2, 1, "", "", "", "");
        AddMail(3, 1, "佐藤", "", "", "");
        // A memo of nothing but a line break counts as no memo, so row 3 is expected with a null
        // note.
        AddMailMemo(3, 1, "\r\n");
        AddMail(4, 1, "", "", "080-0000-0000", "");
        AddMail(11, 2, "鈴木花子", "", "", kLongOther);
        // The second entry and second memo on page 1, row 0. The expected cards pair them in
        // order, and the later card takes the UID suffix -2 so that no two cards share a UID.
        AddMail(0, 1, "山田二郎", "", "", "");
        AddMailMemo(0, 1, "二郎のメモ");
        AddMailMemo(7, 3, "行だけのメモ");
    }

    // In the raw string "\n" and "\\" are JSON escapes, so the notes hold plain LF and a single
    // backslash. An entry's own note comes first, then its memo, joined by a line break. The
    // literal is closed around kLongOther, which can be spliced in because nothing in it needs a
    // JSON escape.
    const json expected = json::parse(R"([
        {"version": "4.0", "uid": "vemora-mail-page1-row0", "fn": "山田, 太郎; Jr.", "email": ["taro@example.jp"],
         "tel": [["090-1234-5678", ["cell"]]], "note": "同僚\n課長; 営業\\2課\n誕生日 4月1日\n\"花\"を贈る"},
        {"version": "4.0", "uid": "vemora-mail-page1-row1", "fn": "nameless@example.jp",
         "email": ["nameless@example.jp"], "tel": [], "note": null},
        {"version": "4.0", "uid": "vemora-mail-page1-row3", "fn": "佐藤", "email": [], "tel": [], "note": null},
        {"version": "4.0", "uid": "vemora-mail-page1-row4", "fn": "080-0000-0000", "email": [],
         "tel": [["080-0000-0000", ["cell"]]], "note": null},
        {"version": "4.0", "uid": "vemora-mail-page2-row11", "fn": "鈴木花子", "email": [], "tel": [],
         "note": ")" + kLongOther + R"("},
        {"version": "4.0", "uid": "vemora-mail-page1-row0-2", "fn": "山田二郎", "email": [], "tel": [],
         "note": "二郎のメモ"}
    ])");
};

TEST_F(VCardExportTest, VobjectReadsEveryEntryWithItsMemo) {
    SKIP_WITHOUT_INDEPENDENT_READERS();
    EXPECT_EQ(export_test::ReadIndependently("vcf", FormatVCard(doc.records))["cards"], expected);
}

TEST_F(VCardExportTest, EveryCardBeginsWithItsVersion) {
    const std::vector<std::string> lines = export_test::CrLfLines(FormatVCard(doc.records));
    int cards = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] != "BEGIN:VCARD") continue;
        ++cards;
        // Guards the read of the next line, should the output stop right after a BEGIN.
        ASSERT_LT(i + 1, lines.size());
        EXPECT_EQ(lines[i + 1], "VERSION:4.0");
    }
    // Seven entries are added, and the empty one on row 2 gives no card.
    EXPECT_EQ(cards, 6);
}

TEST_F(VCardExportTest, EscapesTheSeparatorsInTheRawLines) {
    const std::string bytes = FormatVCard(doc.records);
    EXPECT_THAT(bytes, ::testing::HasSubstr("\r\nFN:山田\\, 太郎\\; Jr.\r\n"));
    EXPECT_THAT(bytes, ::testing::HasSubstr("\r\nNOTE:同僚\\n課長\\; 営業\\\\2課\\n"));
}

TEST_F(VCardExportTest, FoldsLinesAtSeventyFiveOctetsAndEndsThemWithCrLf) {
    const std::string bytes = FormatVCard(doc.records);
    export_test::ExpectFoldedLines(bytes);
    // Without at least one fold in the output, the check above would pass without having seen a
    // continuation line.
    EXPECT_THAT(bytes, ::testing::HasSubstr("\r\n ")) << "the long note must be folded";
}

TEST_F(VCardExportTest, GivesTheSameUidsAtEveryExport) {
    SKIP_WITHOUT_INDEPENDENT_READERS();
    const std::string first = FormatVCard(doc.records);
    // Equal bytes in two exports rule out a time stamp or a random UID anywhere in the cards.
    EXPECT_EQ(FormatVCard(doc.records), first);
    // Same places, but other names, another address and the opposite order. The UIDs must still
    // match, so they can rest on page and row alone.
    ExportDoc changed;
    changed.AddMail(11, 2, "鈴木花子 (新姓)", "hanako@example.jp", "", "");
    changed.AddMail(0, 1, "山田太郎", "", "", "");
    const json cards = export_test::ReadIndependently("vcf", FormatVCard(changed.doc.records))["cards"];
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0]["uid"], "vemora-mail-page2-row11");
    EXPECT_EQ(cards[1]["uid"], "vemora-mail-page1-row0");
}

TEST(VCardExport, AnEmptyAddressBookGivesAnEmptyFile) {
    ExportDoc empty;
    EXPECT_EQ(FormatVCard(empty.doc.records), "");
}

TEST(VCardExport, TextThatDoesNotDecodeIsExportedWithReplacementCharacters) {
    SKIP_WITHOUT_INDEPENDENT_READERS();
    ExportDoc d;
    d.AddMail(0, 1, "名", "", "", "");
    // Appended to the stored name directly. The three bytes come out as a single U+FFFD, and the
    // card is still written.
    d.doc.records.mailEntryList.GetHead().name += CString("\x85\x40\x02");
    const json cards = export_test::ReadIndependently("vcf", FormatVCard(d.doc.records))["cards"];
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0]["fn"], "名\uFFFD");
}

struct FoldCase {
    const char* what;
    std::string line, folded;
};
// GoogleTest finds this by argument-dependent lookup and shows the case's description in place of
// a dump of the struct.
void PrintTo(const FoldCase& c, std::ostream* os) { *os << c.what; }

class FoldContentLineTest : public ::testing::TestWithParam<FoldCase> {};

TEST_P(FoldContentLineTest, CutsAtSeventyFiveOctetsBetweenCharacters) {
    EXPECT_EQ(FoldContentLine(GetParam().line), GetParam().folded);
}

const std::string a72(72, 'a'), a73(73, 'a'), a74(74, 'a'), a75(75, 'a');

// The limit counts the blank that opens a continuation, so a continuation carries 74 octets of
// text, but it leaves out the CR LF. あ takes three octets: after 72 letters it ends at exactly 75
// and stays, after 73 or 74 it would be split and moves whole to the next line.
INSTANTIATE_TEST_SUITE_P(Lengths, FoldContentLineTest,
                         ::testing::Values(FoldCase{"empty", "", "\r\n"}, FoldCase{"75 octets", a75, a75 + "\r\n"},
                                           FoldCase{"76 octets", a75 + "b", a75 + "\r\n b\r\n"},
                                           FoldCase{"a character ending at 75", a72 + "あ", a72 + "あ\r\n"},
                                           FoldCase{"a character ending at 76", a73 + "あ", a73 + "\r\n あ\r\n"},
                                           FoldCase{"a character starting at 75", a74 + "あい", a74 + "\r\n あい\r\n"},
                                           FoldCase{"continuations of 74", a75 + a74 + "c",
                                                    a75 + "\r\n " + a74 + "\r\n c\r\n"}));

TEST(FoldContentLine, UnfoldingGivesTheLineBack) {
    // Characters of one, three and four octets are mixed so that the cuts meet different places
    // within a character.
    const std::string line = "NOTE:" + Repeated("暦丸の𠮷野家ｶﾅ,", 20);
    std::string unfolded = FoldContentLine(line);
    // Removes each CR LF with the blank behind it. The final CR LF has no blank after it and
    // stays, which is why it is added to the expected text.
    for (std::size_t at; (at = unfolded.find("\r\n ")) != std::string::npos;) unfolded.erase(at, 3);
    EXPECT_EQ(unfolded, line + "\r\n");
}

TEST(EscapeTextValue, EscapesBackslashCommaSemicolonAndLineBreaks) {
    EXPECT_EQ(EscapeTextValue("a,b;c\\d\ne:f\"g"), "a\\,b\\;c\\\\d\\ne:f\"g");
    // A backslash followed by the letter n is two ordinary characters. Doubling the backslash
    // keeps a reader from taking them for a line break.
    EXPECT_EQ(EscapeTextValue("\\n"), "\\\\n");
}

} // namespace
