/*
 * Adds up a car's used entries in wrapping 32-bit sums and turns these into the texts of the
 * totals box, the economy being worked out from the sums and not averaged over the entries.
 */
#include "fuel/NenpiTotals.h"

#include "fuel/NenpiFormat.h"
#include "fuel/NenpiLog.h"

namespace fuel {
namespace {

// Adding as unsigned keeps overflow defined: 2147483647 plus 1 gives -2147483648.
int32_t WrappingAdd(int32_t a, int64_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

} // namespace

std::optional<float> CNenpiTotals::Efficiency() const {
    if (litres == 0) return std::nullopt;
    return static_cast<float>(static_cast<double>(distance) / litres);
}

CNenpiTotals SumNenpiTotals(const CNenpi& car) {
    CNenpiTotals totals;
    for (int i = 0; i < car.UsedEntries(); ++i) {
        const CNenpiEntry entry = EntryAt(car, i);
        totals.distance = WrappingAdd(totals.distance, entry.kyori);
        totals.litres = WrappingAdd(totals.litres, entry.WholeLitres());
        // Multiplied in 64 bits, since yen times litres can pass the 32-bit range before
        // WrappingAdd cuts it down.
        totals.cost = WrappingAdd(totals.cost, static_cast<int64_t>(entry.yen) * entry.WholeLitres());
    }
    return totals;
}

CNenpiTotalsTexts FormatTotals(const CNenpiTotals& totals) {
    const auto efficiency = totals.Efficiency();
    return {(efficiency ? FormatLitres(*efficiency) : CString("--.-")) + CString("km/l"),
            FormatGrouped(7, totals.distance) + CString("km"),
            CString("\\") + FormatGrouped(9, totals.cost) + CString("-")};
}

} // namespace fuel
