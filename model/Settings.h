// CSettings: the user's settings as the profile holds them and the property
// sheet edits them. None of them is part of the document's file.
#pragma once

#include "platform/CString.h"

struct CSettings {
    CString userName;
    int startPassword = 0;
    int alwaysOnTop = 0;
    CString password; // the stored form (an old plain value until the sheet is confirmed)
    int noDoubleStart = 0;
    int cursorShape = 0;
    int securityOn = 0;
    int refKind = 1;
    int priceGasorin = 85;
    int priceKeiyu = 70;
    int priceHaioku = 95;
    int shukujitsu = 0; // holiday rules: 0 the law in force on each date, 1 the rules of 2000
    int refPrice = 85;  // the average price of the comparison fuel (refKind), kept by the sheet
    int backup = 1;     // 1: a save keeps the file it replaces as a generation
    friend bool operator==(const CSettings&, const CSettings&) = default;
};
