// A document with a scripted prompt and a few ways to fill its fuel pages.
#pragma once

#include "fuel/NenpiLog.h"
#include "model/ScriptedDocument.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

class FuelTest : public ::testing::Test {
protected:
    // A car on page with these entries, appended to the fuel-page list.
    CNenpi& AddCar(int page, std::initializer_list<fuel::CNenpiEntry> entries) {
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

    static CDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
        return CDateTime(y, mo, d, h, mi, s);
    }

    CScriptedDocument scripted;
    CScriptedPrompt& prompt = scripted.prompt;
    CVemoraDoc& doc = scripted.doc;
};

// Counts the refill messages the document sends to its views.
class RefreshCounter : public CView {
public:
    void OnDocumentMessage(unsigned message, int) override {
        if (message == WM_DOC_NENPILIST) ++refreshes;
    }
    int refreshes = 0;
};
