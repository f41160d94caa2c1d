// A document with a scripted prompt and a few ways to fill its fuel pages.
#pragma once

#include "fuel/NenpiLog.h"
#include "tests/support/Records.h"
#include "tests/support/UnattendedDocument.h"

#include <gtest/gtest.h>

#include <initializer_list>

class FuelTest : public ::testing::Test {
protected:
    // A car on page with these entries, appended to the fuel-page list.
    CNenpi& AddCar(int page, std::initializer_list<fuel::CNenpiEntry> entries) {
        return test_support::AddCar(doc, page, entries);
    }

    static CDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
        return CDateTime(y, mo, d, h, mi, s);
    }

    test_support::TestDoc scripted;
    CScriptedPrompt& prompt = scripted.prompt;
    CVemoraDoc& doc = scripted.doc;
};
