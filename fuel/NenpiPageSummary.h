// What the fuel page draws of its cars, worked out once per change and kept:
// the cars of the shown page in list order, each with its totals, its name and
// the refuellings that stand in the graph's six months. A paint then costs
// what the page shows, however many refuellings its cars hold.
#pragma once

#include "fuel/NenpiLog.h"
#include "fuel/NenpiTotals.h"

#include <cstdint>
#include <vector>

namespace fuel {

class CNenpiPageSummary {
public:
    // A refuelling inside the graph's time axis, at its x.
    struct Bar {
        int x;
        CNenpiEntry entry;
    };
    struct Car {
        CString name;
        int fuelType = 1;
        CNenpiTotals totals;
        std::vector<Bar> bars; // in slot order
    };

    CNenpiPageSummary() = default;
    // The cars of doc.view.s_nenpipage, placed on the axis of doc.view.graphNow.
    explicit CNenpiPageSummary(const CVemoraDoc& doc);

    const std::vector<Car>& cars() const { return m_cars; }

private:
    std::vector<Car> m_cars;
};

// The summary of the fuel page doc shows, made again only when the fuel list,
// the shown page or the graph's "now" has changed since the last one asked
// for on this thread. Every change of a car gives the fuel list a new stamp,
// unique among all lists, so a summary is never taken for another document's.
// The reference lasts until the next call on the thread.
const CNenpiPageSummary& NenpiPageSummaryOf(const CVemoraDoc& doc);

} // namespace fuel
