// The holiday check both rule sets' tables run: the name of a holiday, or for
// an ordinary day (name "") no holiday and the name left untouched.
#pragma once

#include "calendar/DateRules.h"

#include <gtest/gtest.h>

inline void ExpectHolidayName(int y, int m, int d, const char* expected, calendar::RuleSet rules) {
    CString name("untouched");
    const bool found = calendar::GetHolidayName(y, m, d, name, rules);
    if (*expected == '\0') {
        EXPECT_FALSE(found) << name.ToUtf8();
        EXPECT_EQ(name, CString("untouched"));
    } else {
        EXPECT_TRUE(found);
        EXPECT_EQ(name.ToUtf8(), expected);
    }
}
