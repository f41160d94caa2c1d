// The fuel log as CSV: read back by Python's csv module in strict mode, with
// the numbers, dates and quoting a spreadsheet needs.
#include "export/CsvExport.h"

#include "ExportTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using export_test::ExportDoc;
using Rows = std::vector<std::vector<std::string>>;

const std::vector<std::string> kHeader{"車名", "燃料", "日時", "単価(円/L)", "給油量(L)", "走行距離(km)", "燃費(km/L)"};

// Cars whose names need quoting or look like formulas, every fuel type, and
// refuellings with an invalid date, no litres, half a litre, a rounding half,
// negative numbers and a deleted (empty) slot.
class CsvExportTest : public ::testing::Test, protected ExportDoc {
protected:
    // Litres are given in tenths, so 352 is written as 35.2, while the price and the kilometres
    // are whole numbers. The last column is kilometres divided by litres: 610 / 35.2 = 17.33,
    // written as 17.3. The second argument of AddCar selects the fuel name: 1 gives ガソリン, 0 gives
    // 軽油 and 7 gives 未選択.
    void SetUp() override {
        CNenpi& prius = AddCar("ﾌﾟﾘｳｽ, 2号", 1);
        AddEntry(prius, CDateTime(2024, 4, 1, 8, 30, 0), 170, 352, 610);
        // A valid date with three zeros still counts as an empty slot and gives no row. Zero
        // litres alone do not: the entry with 100 km below keeps its row.
        AddEntry(prius, CDateTime(2024, 4, 10, 0, 0, 0), 0, 0, 0);
        AddEntry(prius, CDateTime(0.0, CDateTime::invalid), 168, 400, 500);
        AddEntry(prius, CDateTime(2024, 5, 1, 23, 59, 59), 160, 0, 100);
        AddEntry(prius, CDateTime(2024, 5, 2, 7, 5, 9), 161, 5, 3);
        // 5 km on 0.8 litres is exactly 6.25 and must come out as 6.3; rounding halves to even
        // would give 6.2.
        AddEntry(prius, CDateTime(2024, 5, 3, 12, 0, 0), 162, 8, 5);
        AddEntry(prius, CDateTime(2024, 5, 4, 12, 0, 0), 163, 100, -50);
        // Litres of zero or less leave the last column empty, while negative kilometres on
        // positive litres are still divided: -50 / 10.0 = -5.0.
        AddEntry(prius, CDateTime(2024, 5, 5, 12, 0, 0), 164, -5, 10);
        AddEntry(AddCar("=SUM(A1)", 0), CDateTime(2024, 6, 1, 9, 0, 0), 150, 300, 450);
        AddEntry(AddCar("\"速い\"車\r\n二行目", 7), CDateTime(1999, 12, 31, 18, 0, 0), 99, 455, 123);
        AddCar("給油なし", 2);
    }

    // Numbers keep a leading minus as it is (-50, -0.5); the apostrophe goes before text such as
    // =SUM(A1). The car without refuellings has no row.
    const Rows expected{
        kHeader,
        {"ﾌﾟﾘｳｽ, 2号", "ガソリン", "2024-04-01T08:30:00", "170", "35.2", "610", "17.3"},
        {"ﾌﾟﾘｳｽ, 2号", "ガソリン", "", "168", "40.0", "500", "12.5"},
        {"ﾌﾟﾘｳｽ, 2号", "ガソリン", "2024-05-01T23:59:59", "160", "0.0", "100", ""},
        {"ﾌﾟﾘｳｽ, 2号", "ガソリン", "2024-05-02T07:05:09", "161", "0.5", "3", "6.0"},
        {"ﾌﾟﾘｳｽ, 2号", "ガソリン", "2024-05-03T12:00:00", "162", "0.8", "5", "6.3"},
        {"ﾌﾟﾘｳｽ, 2号", "ガソリン", "2024-05-04T12:00:00", "163", "10.0", "-50", "-5.0"},
        {"ﾌﾟﾘｳｽ, 2号", "ガソリン", "2024-05-05T12:00:00", "164", "-0.5", "10", ""},
        {"'=SUM(A1)", "軽油", "2024-06-01T09:00:00", "150", "30.0", "450", "15.0"},
        {"\"速い\"車\n二行目", "未選択", "1999-12-31T18:00:00", "99", "45.5", "123", "2.7"},
    };
};

TEST_F(CsvExportTest, PythonsCsvReadsOneRowPerRefuelling) {
    SKIP_WITHOUT_INDEPENDENT_READERS();
    const nlohmann::json read = export_test::ReadIndependently("csv", FormatFuelCsv(doc.records));
    EXPECT_EQ(read["rows"].get<Rows>(), expected);
}

TEST_F(CsvExportTest, BeginsWithTheByteOrderMarkAndEndsRecordsWithCrLf) {
    const std::string bytes = FormatFuelCsv(doc.records);
    EXPECT_THAT(bytes, ::testing::StartsWith("\xEF\xBB\xBF車名,燃料,日時,"));
    EXPECT_THAT(bytes, ::testing::HasSubstr("(km/L)\r\n\"ﾌﾟﾘｳｽ, 2号\",ガソリン,"));
    // Inside the quoted name the stored CR LF has become a lone LF, so here CR LF marks the end of
    // a record and nothing else.
    EXPECT_THAT(bytes, ::testing::HasSubstr("\r\n\"\"\"速い\"\"車\n二行目\",未選択,"));
    EXPECT_THAT(bytes, ::testing::EndsWith(",2.7\r\n"));
}

TEST(CsvExport, AnEmptyFuelLogGivesTheHeaderAlone) {
    ExportDoc empty;
    EXPECT_EQ(FormatFuelCsv(empty.doc.records),
              "\xEF\xBB\xBF車名,燃料,日時,単価(円/L),給油量(L),走行距離(km),燃費(km/L)\r\n");
}

TEST(CsvExport, StopsAtTheStoredSlots) {
    ExportDoc d;
    CNenpi& car = d.AddCar("車", 1);
    // The values are non-zero so that no entry passes for an empty slot, and the name has no line
    // break, so counting LF counts records: the header plus kStoredSlots rows, though kSlots
    // entries are added.
    for (int i = 0; i < CNenpi::kSlots; ++i) ExportDoc::AddEntry(car, CDateTime(2024, 1, 1, 0, 0, 0), 1, 10, 1);
    const std::string bytes = FormatFuelCsv(d.doc.records);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 1 + CNenpi::kStoredSlots);
}

struct FieldCase {
    std::string text, field;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FieldCase. Escaping the control characters keeps a printed case on one line.
void PrintTo(const FieldCase& c, std::ostream* os) {
    for (const char ch : c.text)
        *os << (ch == '\t' ? "\\t" : ch == '\n' ? "\\n" : ch == '\r' ? "\\r" : std::string(1, ch));
}

class CsvTextFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(CsvTextFieldTest, QuotesWhereNeededAndDisarmsFormulas) {
    EXPECT_EQ(CsvTextField(GetParam().text), GetParam().field);
}

// Only the first character makes a text a formula, so a=b is unchanged. Where both rules apply,
// the apostrophe goes inside the quotes: =a,b becomes "'=a,b".
INSTANTIATE_TEST_SUITE_P(Fields, CsvTextFieldTest,
                         ::testing::Values(FieldCase{"", ""}, FieldCase{"ﾏｲｶｰ 1", "ﾏｲｶｰ 1"},
                                           FieldCase{"a,b", "\"a,b\""}, FieldCase{"say \"hi\"", "\"say \"\"hi\"\"\""},
                                           FieldCase{"a\nb", "\"a\nb\""}, FieldCase{"a\rb", "\"a\rb\""},
                                           FieldCase{"=1+2", "'=1+2"}, FieldCase{"+81", "'+81"}, FieldCase{"-x", "'-x"},
                                           FieldCase{"@sum", "'@sum"}, FieldCase{"\tx", "'\tx"},
                                           FieldCase{"=a,b", "\"'=a,b\""}, FieldCase{"a=b", "a=b"}));

} // namespace
