/*
 * Builds the rows of the fuel list from the document and keeps them in date order. FillNenpiList
 * replaces the whole list with sorted rows, while AppendNenpiEntry changes the document first and
 * then inserts a single row. Both ways order rows with DateBefore, which compares date texts and
 * not times.
 */
#include "fuel/NenpiList.h"

#include <algorithm>

namespace fuel {
namespace {

bool DateBefore(const CNenpiRow& a, const CNenpiRow& b) { return a.texts.date < b.texts.date; }

} // namespace

void CNenpiRowList::InsertItem(const CNenpiRow& row) {
    // The binary search needs m_rows sorted already, so SetRows must be given rows in DateBefore
    // order.
    m_rows.insert(std::upper_bound(m_rows.begin(), m_rows.end(), row, DateBefore), row);
}

std::vector<CNenpiRow> NenpiRows(const CVemoraDoc& doc) {
    std::vector<CNenpiRow> rows;
    for (const CNenpi& car : doc.records.nenpiList) {
        if (car.page != doc.view.s_nenpipage) continue;
        for (int slot = 0; slot < car.UsedEntries(); ++slot) {
            const CNenpiEntry entry = EntryAt(car, slot);
            if (!entry.IsEmpty()) rows.push_back({RowTexts(entry), PriceIcon(entry.yen, doc.settings.refPrice)});
        }
    }
    // Stable: the order that inserting the rows one by one, each after the
    // rows not greater than it, has always given.
    std::stable_sort(rows.begin(), rows.end(), DateBefore);
    return rows;
}

void FillNenpiList(CNenpiListModel& list, const CVemoraDoc& doc) { list.SetRows(NenpiRows(doc)); }

bool AppendNenpiEntry(CNenpiListModel& list, CVemoraDoc& doc, const CNenpiEntry& entry) {
    if (!RecordNenpiEntry(doc, entry)) return false;
    list.InsertItem({MatchTexts(entry), PriceIcon(entry.yen, doc.settings.refPrice)});
    return true;
}

} // namespace fuel
