/*
 * Keeps one page summary per thread beside the key it was made from. A call builds the key of the
 * document it is given and, when that differs, walks the fuel list to the shown page's car, sums
 * its totals and collects its bars. The document is only read.
 */
#include "fuel/NenpiPageSummary.h"

#include "fuel/NenpiGraph.h"

#include <optional>

namespace fuel {
namespace {

// What a summary was made from.
struct SummaryKey {
    uint64_t stamp = 0; // no list has stamp 0
    int cars = 0;       // a car appended keeps the stamp
    int page = 0;
    CDateTime now;
    friend bool operator==(const SummaryKey&, const SummaryKey&) = default;
};

SummaryKey KeyOf(const CVemoraDoc& doc) {
    const CNenpiList& list = doc.records.nenpiList;
    return {list.Stamp(), list.GetCount(), doc.view.s_nenpipage, doc.view.graphNow};
}

CNenpiPageSummary::Car SummaryOf(const CNenpi& car, const CDateTime& now) {
    CNenpiPageSummary::Car summary{car.carName, car.fuelType, SumNenpiTotals(car), {}};
    for (int slot = 0; slot < car.UsedEntries(); ++slot) {
        const CNenpiEntry entry = EntryAt(car, slot);
        // An entry for which BarX gives no x gets no bar, yet it still counts in the totals, which
        // run over all used entries.
        if (const std::optional<int> x = BarX(entry.date, now)) summary.bars.push_back({*x, entry});
    }
    return summary;
}

} // namespace

CNenpiPageSummary::CNenpiPageSummary(const CVemoraDoc& doc) {
    for (const CNenpi& car : doc.records.nenpiList) {
        if (car.page == doc.view.s_nenpipage) {
            m_car = SummaryOf(car, doc.view.graphNow);
            return;
        }
    }
}

const CNenpiPageSummary& NenpiPageSummaryOf(const CVemoraDoc& doc) {
    thread_local SummaryKey key;
    thread_local CNenpiPageSummary summary;
    if (const SummaryKey now = KeyOf(doc); !(now == key)) {
        summary = CNenpiPageSummary(doc);
        // Set only once the summary is made: if making it throws, the old key stays and the next
        // call tries again.
        key = now;
    }
    return summary;
}

} // namespace fuel
