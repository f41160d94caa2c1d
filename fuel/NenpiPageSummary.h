// What the fuel page draws of its car, worked out once per change and kept:
// the car of the shown page (the first of the list on it, the one its name
// dialog and its new refuellings go to) with its totals, its name and the
// refuellings that stand in the graph's six months. A paint then costs what
// the page shows, however many refuellings and cars the log holds.
#pragma once

#include "fuel/NenpiLog.h"
#include "fuel/NenpiTotals.h"

#include <cstdint>
#include <optional>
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
    // The car of doc.view.s_nenpipage, placed on the axis of doc.view.graphNow.
    explicit CNenpiPageSummary(const CVemoraDoc& doc);

    // Nothing on a page without a car.
    const std::optional<Car>& car() const { return m_car; }

private:
    std::optional<Car> m_car;
};

// The summary of the fuel page doc shows, made again only when the fuel list,
// the shown page or the graph's "now" has changed since the last one asked
// for on this thread. Every change of a car gives the fuel list a new stamp,
// unique among all lists, so a summary is never taken for another document's.
// The reference lasts until the next call on the thread.
const CNenpiPageSummary& NenpiPageSummaryOf(const CVemoraDoc& doc);

} // namespace fuel
