/*
 * Checks a list that takes its elements over from unique_ptr and hands out a position for each one
 * appended. The tests append, then remove, swap or move, and compare what iteration yields from
 * head to tail with the values expected. Two things matter most to callers: a position stays good
 * until its own element is removed, and elements outlive the list object they were first added to.
 */
#include "platform/ObList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Gathers the values by iterating, independently of GetCount(), so a wrong link and a wrong count
// show up separately.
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
    // Adds 3 to 999, that is 997 elements. With the two before them there are 999, and 998 once
    // the first is removed.
    for (int v = 3; v < 1000; ++v) list.AddTail(std::make_unique<int>(v));
    list.RemoveAt(first);
    EXPECT_EQ(list.GetAt(second), 2);
    // GetAt() gives a reference into the list, so the assignment must show through begin() as
    // well.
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

TEST(ObList, AddNewAppendsAnElementFilledInPlace) {
    CObList<std::string> list;
    list.AddTail(std::make_unique<std::string>("first"));
    // A hundred characters exceed the small-string buffers of the common standard libraries, so
    // this element owns heap memory.
    list.AddNew() = std::string(100, 'x');
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetHead(), "first");
    EXPECT_EQ(list.GetTail(), std::string(100, 'x'));
}

// Elements live in nodes of a pool that the list shares with whatever it was
// moved or swapped into: they must outlive the list they were added to.
TEST(ObList, ElementsSurviveTheListTheyCameFrom) {
    CObList<std::string> kept;
    kept.AddTail(std::make_unique<std::string>("old"));
    {
        CObList<std::string> source;
        for (int v = 0; v < 5000; ++v) source.AddTail(std::make_unique<std::string>(std::to_string(v)));
        // The assignment has to drop "old" and take over all 5000 elements; source is destroyed at
        // the brace right after.
        kept = std::move(source);
    }
    CObList<std::string> swapped;
    {
        CObList<std::string> other;
        other.AddTail(std::make_unique<std::string>("other"));
        // swapped now has the 5000 elements and kept is empty. moved then takes "other", and the
        // next swap hands it to kept. Both other and moved die at the closing brace, while their
        // element must live on.
        swapped.swap(kept);
        CObList<std::string> moved(std::move(other));
        kept.swap(moved);
    }
    ASSERT_EQ(swapped.GetCount(), 5000);
    int expected = 0;
    for (const std::string& v : swapped) EXPECT_EQ(v, std::to_string(expected++));
    ASSERT_EQ(kept.GetCount(), 1);
    EXPECT_EQ(kept.GetHead(), "other");
}

TEST(ObList, RemovedNodesAreReusedAndTheRestKeepTheirValues) {
    CObList<int> list;
    std::vector<CObList<int>::POSITION> positions;
    for (int v = 0; v < 3000; ++v) positions.push_back(list.AddTail(std::make_unique<int>(v)));
    // Position v belongs to value v, so this removes the 1500 even values.
    for (int v = 0; v < 3000; v += 2) list.RemoveAt(positions[static_cast<std::size_t>(v)]);
    for (int v = 3000; v < 4500; ++v) list.AddTail(std::make_unique<int>(v));
    std::vector<int> expected;
    for (int v = 1; v < 3000; v += 2) expected.push_back(v);
    // 1500 new elements match the 1500 removed. Even in reused nodes they must come last: 1, 3,
    // ... 2999, then 3000 to 4499.
    for (int v = 3000; v < 4500; ++v) expected.push_back(v);
    EXPECT_EQ(Contents(list), expected);
}
