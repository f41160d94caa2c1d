// The fuel page right of the list pane: the six-month bar graph of one of four
// quantities, the totals box under it and the car's name in the page head,
// all in page units (590 × 370).
#pragma once

#include "fuel/NenpiLog.h"
#include "fuel/NenpiTotals.h"
#include "platform/CDC.h"

#include <optional>

namespace fuel {

// The four graph kinds: litres, kilometres, cost in yen, km per litre.
enum GraphKind { kGraphLitres = 0, kGraphDistance = 1, kGraphCost = 2, kGraphEfficiency = 3 };

// Everything of the fuel page after the band and body fills and the page
// frame: the graph of doc.view.graphKind, then the bars, totals and name of
// the car of doc.view.s_nenpipage (the first of the list on that page).
void DrawNenpiPage(CDC& dc, const CVemoraDoc& doc);

// Frame, totals box with its heads, scale labels of the kind, grid and month
// labels; a kind outside 0..3 has no scale labels.
void DrawNenpiGraph(CDC& dc, int kind);
// The bars of a car's entries less than 180 days older than now.
void DrawNenpiBars(CDC& dc, const CNenpi& car, int kind, const CDateTime& now);
// The three texts in the value row of the totals box.
void DrawNenpiTotals(CDC& dc, const CNenpiTotals& totals);
// The car name and fuel type name in the page head, if page is the current one.
void DrawNenpiName(CDC& dc, const CVemoraDoc& doc, int page, const CString& name, int fuelType);

// Where the bar of an entry stands: nothing when it is 180 days or more older
// than now (or lies beyond any coordinate).
std::optional<int> BarX(const CDateTime& date, const CDateTime& now);
// The top of the bar of an entry (the zero line is y 290): nothing for a kind
// outside 0..3 and, in kind 3, for an entry of less than one litre.
std::optional<int> BarTop(const CNenpiEntry& entry, int kind);

} // namespace fuel
