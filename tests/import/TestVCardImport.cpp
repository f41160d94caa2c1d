// Cards of phones and contact programs as entries of the address book: the
// fields, the phonetic name, the NOTE, free rows, duplicates and bad files.
#include "ImportTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace import_test;
using ::testing::HasSubstr;

// Feeds vCard bytes to the importer and compares the address book that results: rows, cut or
// converted texts, memos and the counts of the plan. Import also stores what it planned, while
// PlanImport is called alone where a repeat or a refusal is examined. Card wraps property lines in
// a 3.0 envelope, and the lines passed must end in CRLF because END:VCARD follows them directly.
std::string Card(const std::string& lines) { return "BEGIN:VCARD\r\nVERSION:3.0\r\n" + lines + "END:VCARD\r\n"; }

class VCardImportTest : public ::testing::Test, protected test_support::TestDoc {
protected:
    CImportPlan ImportVcf(const std::string& bytes) { return Import(doc, ImportFormat::vCard, bytes); }
};

// Japanese names with their readings, a home number before the cell one, a
// folded address, a quoted-printable NOTE in two lines, a card of a company.
TEST_F(VCardImportTest, FixtureOfAPhoneGivesEntriesWithReadingsAndNotes) {
    const CImportPlan plan = ImportVcf(FixtureText("import/phone-contacts.vcf"));
    EXPECT_EQ(Contacts(doc.records), (std::vector<Contact>{
                                         {1, 0, "山田 太郎", "taro.yamada@example.jp", "090-1111-2222", "ﾔﾏﾀﾞ ﾀﾛｳ"},
                                         {1, 1, "佐藤花子", "", "080-3333-4444", "さとうはなこ"},
                                         {1, 2, "株式会社 例", "info@example.co.jp", "", ""},
                                     }));
    // A memo is keyed by row, then page, the reverse of Contact: this one belongs to row 0 of page
    // 1.
    EXPECT_EQ(Texts(doc.records.mailMemoList), (std::vector<Keyed>{{0, 1, kMailMemoKey3, "誕生日 4月1日"}}));
    EXPECT_EQ(plan.counts, (CImportCounts{.added = 3}));
}

TEST_F(VCardImportTest, ImportingTheSameFileAgainAddsNothing) {
    const std::string vcf = FixtureText("import/phone-contacts.vcf");
    ImportVcf(vcf);
    const CImportPlan again = PlanImport(doc.records, ImportFormat::vCard, vcf, "in.vcf", Range(2025, 2026));
    EXPECT_TRUE(again.IsEmpty());
    EXPECT_EQ(again.counts, (CImportCounts{.existing = 3}));
}

TEST_F(VCardImportTest, NewContactsTakeFreeRowsAndTheRestAreCountedNotDropped) {
    // Fills 49 pages of 12 rows but for row 5 of page 30: 587 of 588 are taken, so one of the
    // three cards finds a place. The number in the names runs from 12 to 599 without repeats.
    for (int page = 1; page <= 49; ++page)
        for (int row = 0; row < 12; ++row)
            if (page != 30 || row != 5) test_support::AddMail(doc, row, page, "x" + std::to_string(page * 12 + row));
    const CImportPlan plan = ImportVcf(Card("FN:一人目\r\n") + Card("FN:二人目\r\n") + Card("FN:三人目\r\n"));
    EXPECT_EQ(plan.counts, (CImportCounts{.added = 1, .notPlaced = 2}));
    EXPECT_EQ(ImportSummary(plan), "連絡先 1件を追加、2件は空いている行がなく追加できません");
    const auto pos = doc.records.mailEntryList.FindFirst(5, 30);
    ASSERT_TRUE(pos);
    EXPECT_EQ(doc.records.mailEntryList.GetAt(*pos).name.ToUtf8(), "一人目");
}

// A text too wide for its field is cut between characters and kept whole in
// the memo; a character code page 932 cannot hold becomes the geta mark.
TEST_F(VCardImportTest, WideFieldsAreCutAndKeptWholeInTheMemo) {
    // The name is 13 two-byte characters, 26 bytes in code page 932; 8 of them, 16 bytes, stay in
    // the entry. The memo gets the full name first and the NOTE below it.
    const CImportPlan plan = ImportVcf(Card("FN:寿限無寿限無五劫の擦り切れ\r\nEMAIL:a@b.jp\r\nNOTE:😀好き\r\n"));
    EXPECT_EQ(Contacts(doc.records), (std::vector<Contact>{{1, 0, "寿限無寿限無五劫", "a@b.jp", "", ""}}));
    EXPECT_EQ(Texts(doc.records.mailMemoList),
              (std::vector<Keyed>{{0, 1, kMailMemoKey3, "寿限無寿限無五劫の擦り切れ\r\n〓好き"}}));
    EXPECT_EQ(plan.counts.replaced, 1);
}

struct CardCase {
    const char* name;
    std::string card;
    Contact expected;
};
// GoogleTest finds this by argument lookup and prints the name; without it the parameter would
// appear as a dump of its bytes.
void PrintTo(const CardCase& c, std::ostream* os) { *os << c.name; }

class VCardFieldTest : public ::testing::TestWithParam<CardCase>, protected test_support::TestDoc {};

TEST_P(VCardFieldTest, ReadsTheEntry) {
    Import(doc, ImportFormat::vCard, GetParam().card);
    EXPECT_EQ(Contacts(doc.records), std::vector<Contact>{GetParam().expected});
}

// The PHONETIC variant of N gives the reading, and tel: is dropped from the number. Without FN the
// name comes from N, family and given part joined by a space. A = at the line end joins =E5=B1=B1
// and =E7=94=B0 into 山田. The UID of an own export puts the entry back at page 3, row 7 instead of
// the first free row, and the first NOTE line returns to the last field.
INSTANTIATE_TEST_SUITE_P(
    Versions, VCardFieldTest,
    ::testing::Values(
        CardCase{"v4_phonetic",
                 "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:木村 拓\r\nN;ALTID=1;PHONETIC=kana:ｷﾑﾗ;ﾀｸ;;;\r\n"
                 "TEL;VALUE=uri;TYPE=\"cell,voice\":tel:+81-90-5555-6666\r\nEND:VCARD\r\n",
                 {1, 0, "木村 拓", "", "+81-90-5555-6666", "ｷﾑﾗ ﾀｸ"}},
        CardCase{
            "v21_shift_jis",
            "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=SHIFT_JIS:\x93\x63\x92\x86;\x88\xea\x98\x59\r\nTEL;CELL:090\r\n"
            "END:VCARD\r\n",
            {1, 0, "田中 一郎", "", "090", ""}},
        CardCase{"qp_soft_break",
                 "BEGIN:VCARD\r\nVERSION:2.1\r\nFN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=E5=B1=B1=\r\n=E7=94=B0\r\n"
                 "END:VCARD\r\n",
                 {1, 0, "山田", "", "", ""}},
        CardCase{"escapes", Card("FN:A\\, B\\; C\r\n"), {1, 0, "A, B; C", "", "", ""}},
        CardCase{"own_export_row",
                 "BEGIN:VCARD\r\nVERSION:4.0\r\nUID;VALUE=text:vemora-mail-page3-row7\r\nFN:x\r\n"
                 "NOTE:ﾒﾓ\\n誕生日\r\nEND:VCARD\r\n",
                 {3, 7, "x", "", "", "ﾒﾓ"}}),
    [](const auto& info) { return std::string(info.param.name); });

class VCardRefusalTest : public ::testing::TestWithParam<std::pair<std::string, std::string>>,
                         protected test_support::TestDoc {};

TEST_P(VCardRefusalTest, NamesTheFileAndWhatIsWrong) {
    try {
        PlanImport(doc.records, ImportFormat::vCard, GetParam().first, "連絡先.vcf", Range(2025, 2026));
        FAIL() << "accepted";
    } catch (const CImportError& e) {
        EXPECT_THAT(e.what(), HasSubstr("\"連絡先.vcf\""));
        EXPECT_THAT(e.what(), HasSubstr(GetParam().second));
    }
}

INSTANTIATE_TEST_SUITE_P(Files, VCardRefusalTest,
                         ::testing::Values(std::pair{FixtureText("import/unknown-charset.vcf"),
                                                     "3行目: 文字コード \"EBCDIC-JP\" は読めません"},
                                           std::pair{std::string("名前,電話\r\n"), "vCard形式のファイルではありません"},
                                           std::pair{std::string("BEGIN:VCARD\r\nFN:a\r\n"), "途中で終わっています"},
                                           std::pair{std::string("BEGIN:VCARD\r\nFN a\r\nEND:VCARD\r\n"),
                                                     "2行目が読めません"},
                                           std::pair{std::string("BEGIN:VCARD\r\nFN:\x93\x63\r\nEND:VCARD\r\n"),
                                                     "2行目: UTF-8として読めない"}));

} // namespace
