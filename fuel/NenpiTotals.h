// The three totals of a car shown in the totals box of the fuel page:
// distance, cost and fuel economy over every entry, whatever its date.
#pragma once

#include "model/Nenpi.h"
#include "platform/CString.h"

#include <cstdint>
#include <optional>

namespace fuel {

struct CNenpiTotals {
    int32_t distance = 0; // Σ kyori, km
    int32_t litres = 0;   // Σ whole litres
    int32_t cost = 0;     // Σ yen × whole litres

    // km per litre; nothing while no whole litre has been counted.
    std::optional<float> Efficiency() const;
};

// Sums in 32-bit arithmetic that wraps as the stored numbers do, so no file
// can make the sums undefined.
CNenpiTotals SumNenpiTotals(const CNenpi& car);

// The texts of the totals box: "13.6km/l" ("--.-km/l" without a value),
// "    750km", "\    4,800-" (the byte 0x5C is drawn as the yen sign).
struct CNenpiTotalsTexts {
    CString efficiency, distance, cost;
};
CNenpiTotalsTexts FormatTotals(const CNenpiTotals& totals);

} // namespace fuel
