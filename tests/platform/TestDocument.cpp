/*
 * Checks that a new document has no path, and that the in-memory settings store gives the caller's
 * default until a value of the asked type is written.
 */
#include "platform/Document.h"
#include "platform/Profile.h"

#include <gtest/gtest.h>

namespace {

class TestDocument : public CDocument {};

} // namespace

TEST(Document, PathStartsClear) {
    TestDocument doc;
    EXPECT_TRUE(doc.GetPathName().empty());
}

TEST(MemoryProfileStore, AMissingOrOtherTypedValueReadsAsTheDefault) {
    CMemoryProfileStore store;
    EXPECT_EQ(store.GetProfileInt("Settings", "joutai", 7), 7);
    EXPECT_EQ(store.GetProfileString("Settings", "name", CString("x")).bytes(), "x");
    store.WriteProfileInt("Settings", "joutai", 2);
    store.WriteProfileString("Settings", "name", CString("abc"));
    EXPECT_EQ(store.GetProfileInt("Settings", "joutai", 7), 2);
    EXPECT_EQ(store.GetProfileString("Settings", "name", CString()).bytes(), "abc");
    // "abc" is stored under this key, but as a string, so the integer read gives 5.
    EXPECT_EQ(store.GetProfileInt("Settings", "name", 5), 5);
    EXPECT_EQ(store.GetProfileInt("Window size", "joutai", 5), 5);
}
