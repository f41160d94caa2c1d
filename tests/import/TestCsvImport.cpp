// Refuellings of the fuel CSV onto the cars of their names, in date order,
// with duplicates, full cars and rows that cannot be read.
#include "ImportTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace import_test;
using ::testing::HasSubstr;

const std::string kHeader = "車名,燃料,日時,単価(円/L),給油量(L),走行距離(km),燃費(km/L)\r\n";

class CsvImportTest : public ::testing::Test, protected test_support::TestDoc {
protected:
    // Plans and applies in one step, so the document already holds the refuellings when the plan
    // comes back for its counts.
    CImportPlan ImportCsv(const std::string& bytes) { return Import(doc, ImportFormat::csv, bytes); }
};

// A byte order mark, a car name with a quoted comma, one with quotes, rows
// out of date order.
TEST_F(CsvImportTest, FixtureOfASpreadsheetGivesCarsOnNewPagesInDateOrder) {
    const CImportPlan plan = ImportCsv(FixtureText("import/spreadsheet-fuel.csv"));
    EXPECT_EQ(Refuellings(doc.records), (std::vector<Refuelling>{
                                            {"ﾌﾟﾘｳｽ, 白", 1, "2025/04/01 8:30:00", 170, 352, 610},
                                            {"ﾌﾟﾘｳｽ, 白", 1, "2025/04/20 9:00:00", 168, 401, 702},
                                            {"軽トラ \"仕事\"", 2, "2025/05/02 18:45:00", 150, 200, 300},
                                        }));
    EXPECT_EQ(doc.records.nenpiList.GetTail().fuelType, 0); // 軽油
    // Fields left out of the initializer keep their defaults, so the comparison also fails when
    // any other count has moved.
    EXPECT_EQ(plan.counts, (CImportCounts{.added = 3}));
}

TEST_F(CsvImportTest, RefuellingsJoinTheCarOfTheirNameAndKnownOnesAreSkipped) {
    // This refuelling equals one of the fixture's in date, price, amount and distance, so it is
    // counted as existing and not stored twice. The car keeps page 7 and receives the other
    // refuelling of its name; the unknown car goes to page 1, not to the page after 7.
    test_support::AddCar(doc, 7, {{CDateTime(2025, 4, 1, 8, 30, 0), 170, 352, 610}}).carName = Sjis("ﾌﾟﾘｳｽ, 白");
    const CImportPlan plan = ImportCsv(FixtureText("import/spreadsheet-fuel.csv"));
    EXPECT_EQ(plan.counts, (CImportCounts{.added = 2, .existing = 1}));
    EXPECT_EQ(Refuellings(doc.records), (std::vector<Refuelling>{
                                            {"ﾌﾟﾘｳｽ, 白", 7, "2025/04/01 8:30:00", 170, 352, 610},
                                            {"ﾌﾟﾘｳｽ, 白", 7, "2025/04/20 9:00:00", 168, 401, 702},
                                            {"軽トラ \"仕事\"", 1, "2025/05/02 18:45:00", 150, 200, 300},
                                        }));
    // Everything in the file is now in the records, so planning it once more must leave nothing to
    // apply.
    EXPECT_TRUE(PlanImport(doc.records, ImportFormat::csv, FixtureText("import/spreadsheet-fuel.csv"), "f.csv",
                           Range(2025, 2026))
                    .IsEmpty());
}

TEST_F(CsvImportTest, AFullCarCountsTheRestAsNotPlaced) {
    CNenpi& car = test_support::AddCar(doc, 1);
    car.carName = Sjis("満杯");
    // Fills every slot. The minutes repeat after sixty entries, but the price rises with each one,
    // so no two refuellings are equal.
    for (int i = 0; i < CNenpi::kStoredSlots; ++i)
        test_support::AddRefuelling(car, {CDateTime(2020, 1, 1, 0, i % 60, 0), 100 + i, 10, 1});
    // The row itself is readable and its car is known; only the missing slot keeps it out. That is
    // reported as a count, not thrown as an error.
    const CImportPlan plan = ImportCsv(kHeader + "満杯,ガソリン,2025-01-01T00:00:00,150,10.0,100,10.0\r\n");
    EXPECT_EQ(plan.counts, (CImportCounts{.notPlaced = 1}));
    EXPECT_EQ(ImportSummary(plan), "給油 0件を追加、1件は空きがなく追加できません");
}

// Saved again by a spreadsheet on a Japanese system: code page 932, no mark.
TEST_F(CsvImportTest, AFileInCodePage932IsRead) {
    const std::string row = std::string(Sjis("軽トラ,軽油,2025/05/02 18:45,150,20,300\r\n").bytes());
    // This header has no efficiency column, and the row is still accepted. An amount of 20 without
    // decimals is stored as 200 tenths, and the time without seconds reads back with :00.
    ImportCsv(std::string(Sjis("車名,燃料,日時,単価(円/L),給油量(L),走行距離(km)\r\n").bytes()) + row);
    EXPECT_EQ(Refuellings(doc.records), (std::vector<Refuelling>{{"軽トラ", 1, "2025/05/02 18:45:00", 150, 200, 300}}));
}

// The first string of the pair is the file's bytes, the second a piece of the message expected for
// it.
class CsvRefusalTest : public ::testing::TestWithParam<std::pair<std::string, std::string>>,
                       protected test_support::TestDoc {};

TEST_P(CsvRefusalTest, NamesTheFileAndTheLine) {
    try {
        // The refusal comes from planning, before anything could be applied. Without the FAIL
        // below, a file that is accepted would pass the test unnoticed.
        PlanImport(doc.records, ImportFormat::csv, GetParam().first, "燃費.csv", Range(2025, 2026));
        FAIL() << "accepted";
    } catch (const CImportError& e) {
        EXPECT_THAT(e.what(), HasSubstr("\"燃費.csv\""));
        EXPECT_THAT(e.what(), HasSubstr(GetParam().second));
    }
}

// Amounts are kept in tenths of a litre, so 10.25 cannot be held and is refused as a number. The
// rows with an empty date are refused for their numbers or their quote, not for the date.
INSTANTIATE_TEST_SUITE_P(
    Files, CsvRefusalTest,
    ::testing::Values(std::pair{std::string("a,b,c\r\n1,2,3\r\n"), "1行目が燃費表の見出し"},
                      std::pair{kHeader + "車,ガソリン,2025-01-01T00:00:00,150,10.0\r\n", "2行目の列が足りません"},
                      std::pair{kHeader + "車,ガソリン,昨日,150,10.0,100,10.0\r\n", "2行目の日時 \"昨日\""},
                      std::pair{kHeader + "車,ガソリン,,150,10.25,100,\r\n", "2行目の数値"},
                      std::pair{kHeader + "車,ガソリン,,abc,10.0,100,\r\n", "2行目の数値"},
                      std::pair{kHeader + "\"車,ガソリン,,150,10.0,100,\r\n", "2行目の引用符"}));

} // namespace
