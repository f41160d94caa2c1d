// The rows of the fuel list pane: every refuelling of the current page with
// its four texts and price icon. The pane's row model implements
// CNenpiListModel; CNenpiRowList is the same list held in memory.
#pragma once

#include "fuel/NenpiLog.h"

#include <vector>

namespace fuel {

struct CNenpiRow {
    CNenpiRowTexts texts;
    int icon = 1; // PriceIcon
    friend bool operator==(const CNenpiRow&, const CNenpiRow&) = default;
};

// The list control as the fuel log sees it. The list keeps its rows sorted
// ascending by the bytes of the date text, a new row after the rows whose
// date text equals its own.
class CNenpiListModel {
public:
    virtual ~CNenpiListModel() = default;
    // Every row anew, given in the list's order.
    virtual void SetRows(std::vector<CNenpiRow> rows) = 0;
    // One more row, in its place.
    virtual void InsertItem(const CNenpiRow& row) = 0;
};

class CNenpiRowList : public CNenpiListModel {
public:
    void SetRows(std::vector<CNenpiRow> rows) override { m_rows = std::move(rows); }
    void InsertItem(const CNenpiRow& row) override;
    const std::vector<CNenpiRow>& rows() const { return m_rows; }

private:
    std::vector<CNenpiRow> m_rows;
};

// The rows of the current page in the list's order: each entry that is not
// empty, of every car of the page, dated without its seconds. Rows with equal
// date texts keep the order of their cars in the list and of their slots.
std::vector<CNenpiRow> NenpiRows(const CVemoraDoc& doc);

// Rebuilds every row (NenpiRows) in one call.
void FillNenpiList(CNenpiListModel& list, const CVemoraDoc& doc);

// Records one refuelling on the current page (RecordNenpiEntry) and adds its
// row, the date as given; a refused refuelling adds no row.
bool AppendNenpiEntry(CNenpiListModel& list, CVemoraDoc& doc, const CNenpiEntry& entry);

} // namespace fuel
