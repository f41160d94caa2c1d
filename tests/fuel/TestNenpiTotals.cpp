/*
 * Checks the sums SumNenpiTotals makes of a car's refuellings and the texts FormatTotals makes of
 * those sums, from ordinary values through a car without fuel to sums that do not fit 32 bits.
 */
#include "FuelFixture.h"

#include "fuel/NenpiTotals.h"

#include <climits>

using namespace fuel;

using NenpiTotals = FuelTest;

TEST_F(NenpiTotals, TheExampleCar) {
    const CNenpi& car = AddCar(1, {{At(2024, 1, 1), 85, 300, 400}, {At(2024, 1, 20), 90, 255, 350}});
    // Amounts are in tenths of a litre and are cut per refuelling: 300 and 255 give 30 + 25 = 55
    // litres, so the cost is 30 * 85 + 25 * 90 = 4800, and 750 / 55 shows as 13.6.
    const CNenpiTotals totals = SumNenpiTotals(car);
    EXPECT_EQ(totals.distance, 750);
    EXPECT_EQ(totals.litres, 55);
    EXPECT_EQ(totals.cost, 4800);
    const CNenpiTotalsTexts texts = FormatTotals(totals);
    EXPECT_EQ(texts.efficiency.bytes(), "13.6km/l");
    EXPECT_EQ(texts.distance.bytes(), "    750km");
    EXPECT_EQ(texts.cost.bytes(), "\\    4,800-");
}

TEST_F(NenpiTotals, ANewCarHasNoEfficiencyValue) {
    AddNenpi(doc.records, CString("new"), 1, {CDateTime::GetCurrentTime(), 0, 0, 0}, 1, CString());
    // With no litres there is nothing to divide by, so dashes take the place of the efficiency.
    const CNenpiTotalsTexts texts = FormatTotals(SumNenpiTotals(*doc.records.nenpiList.begin()));
    EXPECT_EQ(texts.efficiency.bytes(), "--.-km/l");
    EXPECT_EQ(texts.distance.bytes(), "      0km");
    EXPECT_EQ(texts.cost.bytes(), "\\        0-");
}

TEST_F(NenpiTotals, WholeLitresCutTheTenthsAndEveryEntryCounts) {
    // 10.0 and 10.9 litres both count 10; 0.9 litres counts nothing but its km.
    const CNenpi& car = AddCar(1, {{At(1990, 1, 1), 100, 100, 100},
                                   {At(2024, 1, 1), 100, 109, 100},
                                   {CDateTime(2024, 2, 30, 0, 0, 0), 100, 9, 50}});
    const CNenpiTotals totals = SumNenpiTotals(car);
    EXPECT_EQ(totals.litres, 20);
    EXPECT_EQ(totals.cost, 2000);
    EXPECT_EQ(totals.distance, 250);
    EXPECT_EQ(FormatTotals(totals).efficiency.bytes(), "12.5km/l");
}

TEST_F(NenpiTotals, HostileValuesWrapInsteadOfOverflowing) {
    CNenpi& car = AddCar(1, {});
    // This count is far beyond the 300 slots, so the summing must stop at the end of the arrays
    // whatever the count says.
    car.count = INT_MAX;
    car.yen.fill(INT_MAX);
    car.ryou.fill(INT_MAX);
    car.kyori.fill(INT_MAX);
    const CNenpiTotals totals = SumNenpiTotals(car); // 300 entries, 32-bit sums
    // The wrapped sums come to -300 km and -240 litres.
    EXPECT_EQ(totals.distance, static_cast<int32_t>(300u * static_cast<uint32_t>(INT_MAX)));
    EXPECT_EQ(totals.litres, static_cast<int32_t>(300u * static_cast<uint32_t>(INT_MAX / 10)));
}
