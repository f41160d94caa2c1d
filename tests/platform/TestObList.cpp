#include "platform/ObList.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

std::vector<int> Contents(const CObList<int>& list) {
    std::vector<int> out;
    for (const int& v : list) out.push_back(v);
    return out;
}

} // namespace

TEST(ObList, KeepsInsertionOrder) {
    CObList<int> list;
    for (int v : {3, 1, 2}) list.AddTail(std::make_unique<int>(v));
    EXPECT_EQ(Contents(list), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(list.GetCount(), 3);
}

TEST(ObList, PositionsSurviveAppendsAndOtherRemovals) {
    CObList<int> list;
    const auto first = list.AddTail(std::make_unique<int>(1));
    const auto second = list.AddTail(std::make_unique<int>(2));
    for (int v = 3; v < 1000; ++v) list.AddTail(std::make_unique<int>(v));
    list.RemoveAt(first);
    EXPECT_EQ(list.GetAt(second), 2);
    list.GetAt(second) = 20;
    EXPECT_EQ(*list.begin(), 20);
    EXPECT_EQ(list.GetCount(), 998);
}

TEST(ObList, RemoveAllEmptiesAndSwapExchanges) {
    CObList<int> a, b;
    a.AddTail(std::make_unique<int>(1));
    b.AddTail(std::make_unique<int>(2));
    b.AddTail(std::make_unique<int>(3));
    a.swap(b);
    EXPECT_EQ(Contents(a), (std::vector<int>{2, 3}));
    EXPECT_EQ(Contents(b), (std::vector<int>{1}));
    a.RemoveAll();
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(a.GetCount(), 0);
}
