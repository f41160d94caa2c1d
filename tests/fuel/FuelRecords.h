// A car on a fuel page, for the fuel tests with or without a window.
#pragma once

#include "fuel/NenpiLog.h"
#include "model/VemoraDoc.h"

#include <initializer_list>
#include <memory>

// A car on page with these entries, appended to the document's fuel pages.
inline CNenpi& AddCar(CVemoraDoc& doc, int page, std::initializer_list<fuel::CNenpiEntry> entries) {
    auto car = std::make_unique<CNenpi>();
    car->page = page;
    for (const fuel::CNenpiEntry& e : entries) {
        const int i = car->count++;
        car->dates[i] = e.date;
        car->yen[i] = e.yen;
        car->ryou[i] = e.ryou;
        car->kyori[i] = e.kyori;
    }
    return doc.nenpiList.GetAt(doc.nenpiList.AddTail(std::move(car)));
}
