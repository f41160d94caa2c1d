#include "fuel/NenpiList.h"

#include <algorithm>

namespace fuel {

void CNenpiRowList::InsertItem(const CNenpiRow& row) {
    const auto at = std::upper_bound(m_rows.begin(), m_rows.end(), row, [](const CNenpiRow& a, const CNenpiRow& b) {
        return a.texts.date < b.texts.date;
    });
    m_rows.insert(at, row);
}

void FillNenpiList(CNenpiListModel& list, const CVemoraDoc& doc) {
    list.DeleteAllItems();
    for (const CNenpi& car : doc.records.nenpiList) {
        if (car.page != doc.view.s_nenpipage) continue;
        for (int slot = 0; slot < car.UsedEntries(); ++slot) {
            const CNenpiEntry entry = EntryAt(car, slot);
            if (!entry.IsEmpty()) list.InsertItem({RowTexts(entry), PriceIcon(entry.yen, doc.settings.refPrice)});
        }
    }
}

bool AppendNenpiEntry(CNenpiListModel& list, CVemoraDoc& doc, const CNenpiEntry& entry) {
    if (!RecordNenpiEntry(doc, entry)) return false;
    list.InsertItem({MatchTexts(entry), PriceIcon(entry.yen, doc.settings.refPrice)});
    return true;
}

} // namespace fuel
