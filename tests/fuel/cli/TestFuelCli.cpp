// vemora-cli fuel prints the list pane, totals box and head of a fuel page;
// render --mode 3 draws the page.
#include "tests/cli/CliRunner.h"

#include "tests/support/Records.h"
#include "tests/support/UnattendedDocument.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// Two cars on page 1 (the first with an empty entry) and one on page 2.
class FuelCli : public ::testing::Test {
protected:
    // The document lives only inside this constructor; the tests reach its contents through the
    // saved file. The first car's entries are out of date order, so sorted output cannot come from
    // the stored order.
    FuelCli() {
        test_support::TestDoc scripted;
        CVemoraDoc& doc = scripted.doc;
        AddCar(doc, 1, SystemText("ﾌﾟﾘｳｽ"), 1,
               {{CDateTime(2024, 4, 1, 8, 30, 0), 86, 352, 610},
                {CDateTime(2024, 3, 1, 0, 0, 0), 0, 0, 0},
                {CDateTime(2024, 3, 15, 0, 0, 0), 84, 95, 100}});
        AddCar(doc, 2, SystemText("別の車"), 2, {{CDateTime(2024, 3, 1, 9, 0, 0), 90, 300, 300}});
        AddCar(doc, 1, SystemText("軽トラ"), 0, {{CDateTime(2024, 3, 20, 12, 0, 0), 85, 300, 400}});
        doc.SaveFile(file);
    }

    static void AddCar(CVemoraDoc& doc, int page, const CString& name, int fuelType,
                       std::initializer_list<fuel::CNenpiEntry> refuellings) {
        CNenpi& car = test_support::AddCar(doc, page, refuellings);
        car.carName = name;
        car.fuelType = fuelType;
    }

    // This must stay declared before the file path, which is built from it: members are
    // initialised in declaration order, and both are needed when the constructor body saves.
    TempFolder folder;
    const std::string file = folder / "cars.vmr";
};

TEST_F(FuelCli, PrintsTheRowsThenTheTotalsAndNameOfEveryCarOfThePage) {
    const CliResult r = RunCli({"fuel", file, "--page", "1"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Rows of both cars are merged by date, while totals and names follow car by car. The all-zero
    // entry of 1 March gives no row. For the first car, 35 and 9 whole litres cost 35 * 86 + 9 *
    // 84 = 3766, and 710 / 44 shows as 16.1.
    EXPECT_EQ(r.out, "row\t2024/03/15\t84\t 9.5\t100\t2\n"
                     "row\t2024/03/20 12:00:00\t85\t30.0\t400\t1\n"
                     "row\t2024/04/01 8:30:00\t86\t35.2\t610\t0\n"
                     "totals\t16.1km/l\t    710km\t\\    3,766-\n"
                     "name\tﾌﾟﾘｳｽ\tガソリン\n"
                     "totals\t13.3km/l\t    400km\t\\    2,550-\n"
                     "name\t軽トラ\t軽油\n");
}

TEST_F(FuelCli, TheReferencePriceChoosesTheIcons) {
    // The last field of a row is the icon: 2 below the reference price, 1 at it and 0 above it.
    // With 86 as the reference, 85 yen moves from 1 to 2 and 86 yen from 0 to 1.
    const CliResult r = RunCli({"fuel", file, "--page", "1", "--ref-price", "86"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Only the rows are compared, up to the first totals line.
    EXPECT_EQ(r.out.substr(0, r.out.find("totals")), "row\t2024/03/15\t84\t 9.5\t100\t2\n"
                                                     "row\t2024/03/20 12:00:00\t85\t30.0\t400\t2\n"
                                                     "row\t2024/04/01 8:30:00\t86\t35.2\t610\t1\n");
}

TEST_F(FuelCli, APageWithoutACarPrintsNothing) {
    const CliResult r = RunCli({"fuel", file, "--page", "5"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
}

TEST_F(FuelCli, BadUsageAndMissingFiles) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
    };
    // Arguments that cannot be used exit with 2, a missing file with 1. The reference price must
    // be a whole number, so 8.5 counts as bad usage. Nothing may reach standard output in either
    // case.
    const Case cases[] = {
        {{"fuel", file}, 2},
        {{"fuel", file, "--page"}, 2},
        {{"fuel", file, "--page", "one"}, 2},
        {{"fuel", file, "--page", "1", "--ref-price", "8.5"}, 2},
        {{"fuel", "--page", "1"}, 2},
        {{"fuel", folder / "missing.vmr", "--page", "1"}, 1},
    };
    for (const Case& c : cases) {
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.back();
        EXPECT_EQ(r.out, "") << c.args.back();
    }
}

TEST_F(FuelCli, RendersTheFuelPage) {
    if (!VEMORA_CLI_RENDERS) GTEST_SKIP() << "this vemora-cli draws no pages";
    const std::string png = folder / "fuel.png";
    const CliResult r = RunCli(
        {"render", file, "--mode", "3", "--page", "1", "--graph", "2", "--now", "2024-04-10T12:00", "--out", png});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // These eight bytes are the PNG signature; what the picture shows is not compared here.
    EXPECT_EQ(ReadAll(png).substr(0, 8), "\x89PNG\r\n\x1a\n");
}

} // namespace
