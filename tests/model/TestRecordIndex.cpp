// The indexes of the record lists against a plain walk of the list, after
// random runs of every operation that changes a list: the document's own
// operations, appends and removals straight on the list, a load that swaps
// the lists in, and keys changed in place.
#include "tests/support/Records.h"
#include "tests/support/UnattendedDocument.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <optional>
#include <random>
#include <tuple>
#include <vector>

namespace {

// The answers the lists gave before they were indexed.
template <class List, class Match>
std::optional<typename List::POSITION> WalkFirst(List& list, Match match) {
    // The first match in list order wins, so where several records share a key the index must give
    // the earliest one. An empty list or an unknown key gives nullopt.
    for (auto it = list.begin(); it != list.end(); ++it)
        if (match(*it)) return it.position();
    return std::nullopt;
}

// Collects addresses, not copies. Comparing two such vectors therefore asks for the same record
// objects in the same order, and records with equal fields are still told apart.
template <class T, class List, class Match>
std::vector<const T*> WalkAll(const List& list, Match match) {
    std::vector<const T*> all;
    for (const T& record : list)
        if (match(record)) all.push_back(&record);
    return all;
}

// The caller wraps the list's own visiting method in a lambda, which receives the collecting
// visitor as its argument. The list passed first is not read here.
template <class T, class List, class ForEach>
std::vector<const T*> Visited(const List&, ForEach forEach) {
    std::vector<const T*> all;
    forEach([&](const T& record) { all.push_back(&record); });
    return all;
}

// Small key ranges, so that records share keys and pages.
class RandomEdits {
public:
    // The seed alone sets the engine, so a failing run repeats with its seed. Every draw moves the
    // sequence on: one extra call to Key or Choice changes all the edits after it.
    explicit RandomEdits(unsigned seed) : m_random(seed) {}
    int Key(int range) { return std::uniform_int_distribution<int>(1, range)(m_random); }
    // Gives 0 to n - 1. n must be at least 1, because the distribution does not allow an upper
    // bound below the lower one.
    int Choice(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    // Needs a list that is not empty, since Choice cannot draw from nothing. With three records
    // the draw is 0, 1 or 2, so the walk stops on the last record at the furthest.
    template <class List>
    typename List::POSITION Any(List& list) {
        auto it = list.begin();
        for (int i = Choice(list.GetCount()); i > 0; --i) ++it;
        return it.position();
    }

private:
    std::mt19937 m_random;
};

// Six keys are drawn from the 3 * 3 * 4 = 36 possible ones, whether or not a record has them, so
// misses are compared as well as hits.
void CheckTexts(CTextList& list, RandomEdits& r) {
    for (int i = 0; i < 6; ++i) {
        const int k1 = r.Key(3), k2 = r.Key(3), k3 = r.Key(4);
        EXPECT_EQ(list.FindFirst(k1, k2, k3),
                  WalkFirst(list, [&](const CText& t) { return t.key1 == k1 && t.key2 == k2 && t.key3 == k3; }));
        // The month is the first two keys only. For 2 and 1, records with any third key from 1 to
        // 4 must be visited, in list order.
        EXPECT_EQ(Visited<CText>(list, [&](auto visit) { list.ForEachOfMonth(k1, k2, visit); }),
                  WalkAll<CText>(list, [&](const CText& t) { return t.key1 == k1 && t.key2 == k2; }));
    }
}

void CheckMail(CMailList& list, RandomEdits& r) {
    for (int i = 0; i < 6; ++i) {
        const int row = r.Key(3), page = r.Key(4);
        // Row and page together make the key here, while the visit below goes by page alone and so
        // takes in all three rows.
        EXPECT_EQ(list.FindFirst(row, page),
                  WalkFirst(list, [&](const CMail& m) { return m.row == row && m.page == page; }));
        EXPECT_EQ(Visited<CMail>(list, [&](auto visit) { list.ForEachOnPage(page, visit); }),
                  WalkAll<CMail>(list, [&](const CMail& m) { return m.page == page; }));
    }
}

void CheckJikoku(CJikokuList& list, RandomEdits& r) {
    for (int i = 0; i < 6; ++i) {
        const int page = r.Key(4);
        // The page is the whole key, so the record found first must also be the first one that the
        // visit below reaches.
        EXPECT_EQ(list.FindFirst(page), WalkFirst(list, [&](const CJikoku& j) { return j.page == page; }));
        EXPECT_EQ(Visited<CJikoku>(list, [&](auto visit) { list.ForEachOnPage(page, visit); }),
                  WalkAll<CJikoku>(list, [&](const CJikoku& j) { return j.page == page; }));
    }
}

void EditTexts(CVemoraDoc& doc, RandomEdits& r) {
    CText title;
    title.key1 = r.Key(3);
    title.key2 = r.Key(3);
    title.key3 = r.Key(4);
    CTextList& list = doc.records.dayTitleList;
    // The other cases need a position in the list, so an empty list can only be added to.
    // Otherwise the draw is 0 to 4, and 4 falls to the default.
    switch (list.IsEmpty() ? 0 : r.Choice(5)) {
    case 0: doc.records.AddDayTitle(title); break;
    case 1: doc.records.SetDayTitle(r.Any(list), title); break; // may move the title to another day
    case 2: doc.records.RemoveDayTitle(r.Any(list)); break;
    case 3: {
        // A key changed in place, as its owner announces it.
        list.GetAt(r.Any(list)).key3 = r.Key(4);
        // The key was written through the reference from GetAt, which the list cannot notice by
        // itself. Without this call the index could go on answering for the old key.
        list.MarkChanged();
        break;
    }
    // Goes past the document's operations, so the index has to follow a change made on the list
    // itself.
    default: list.AddTail(std::make_unique<CText>(title)); break;
    }
}

void EditMail(CVemoraDoc& doc, RandomEdits& r) {
    CMail entry;
    entry.row = r.Key(3);
    entry.page = r.Key(4);
    CMailList& list = doc.records.mailEntryList;
    switch (list.IsEmpty() ? 0 : r.Choice(3)) {
    case 0: doc.records.AddMailEntry(entry); break;
    case 1: doc.records.SetMailEntry(r.Any(list), entry); break;
    default: doc.records.RemoveMailEntry(r.Any(list)); break;
    }
}

void EditJikoku(CVemoraDoc& doc, RandomEdits& r) {
    CJikoku timetable;
    timetable.page = r.Key(4);
    // Any line slot from 0 to kLines - 1. The slot is no part of the key that the index answers
    // for.
    const int slot = r.Choice(CJikoku::kLines);
    CJikokuList& list = doc.records.jikokuList;
    switch (list.IsEmpty() ? 0 : r.Choice(4)) {
    case 0: doc.records.AddJikoku(slot, timetable); break;
    case 1: doc.records.SetJikoku(slot, r.Any(list), timetable); break;
    case 2: doc.records.ClearJikokuLine(slot, r.Any(list)); break;
    // Removes straight from the list, as the default case of EditTexts appends straight to it.
    default: list.RemoveAt(r.Any(list)); break;
    }
}

// Replaces the lists as a load does, with a copy of what they hold now.
void Reload(CVemoraDoc& doc) {
    // The inner block ends the writing archive before its bytes are read back. The reader is given
    // a string_view, which owns nothing, so bytes must live until the second Serialize returns.
    std::string bytes;
    {
        CArchive out(bytes);
        doc.Serialize(out);
    }
    CArchive in{std::string_view(bytes)};
    doc.Serialize(in);
}

// The parameter is the seed for RandomEdits.
class RecordIndex : public ::testing::TestWithParam<unsigned> {};

// Each step makes one edit per list and then compares all three with the walk. Reloads come at
// steps 96, 193, 290 and 387, in front of that step's edits, so the checks also meet lists that
// were just swapped in. The helpers use EXPECT, which does not stop the test; the HasFailure check
// ends it at the first bad step and names it.
TEST_P(RecordIndex, AnswersAsAWalkOfTheListAfterEveryEdit) {
    test_support::TestDoc d;
    CVemoraDoc& doc = d.doc;
    RandomEdits r(GetParam());
    for (int step = 0; step < 400; ++step) {
        if (step % 97 == 96) Reload(doc);
        if (step == 250) doc.records.DeleteAllRecords();
        EditTexts(doc, r);
        EditMail(doc, r);
        EditJikoku(doc, r);
        CheckTexts(doc.records.dayTitleList, r);
        CheckMail(doc.records.mailEntryList, r);
        CheckJikoku(doc.records.jikokuList, r);
        if (HasFailure()) FAIL() << "after step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RecordIndex, ::testing::Values(1u, 2u, 3u, 42u));

TEST(RecordIndexLists, AMemoEditThatKeepsTheKeyLeavesTheIndexAsItIs) {
    test_support::TestDoc d;
    CVemoraDoc& doc = d.doc;
    CText memo;
    memo.key1 = 2024;
    memo.key2 = 5;
    memo.key3 = 3;
    doc.records.AddEdtText(doc.records.dayMemoList, memo);
    const auto pos = CDocumentRecords::FindMemo(doc.records.dayMemoList, 2024, 5, 3);
    ASSERT_TRUE(pos);
    // The stamp stands for the state of the keys: a new text under the same key must leave it
    // alone, and a new key must change it.
    const uint64_t stamp = doc.records.dayMemoList.Stamp();
    memo.text = CString("typed");
    doc.records.SetEdtText(doc.records.dayMemoList, *pos, memo);
    EXPECT_EQ(doc.records.dayMemoList.Stamp(), stamp);
    memo.key3 = 4;
    doc.records.SetEdtText(doc.records.dayMemoList, *pos, memo);
    EXPECT_NE(doc.records.dayMemoList.Stamp(), stamp);
    EXPECT_FALSE(CDocumentRecords::FindMemo(doc.records.dayMemoList, 2024, 5, 3));
    // The record keeps its position; only the key it is found under has changed.
    EXPECT_EQ(CDocumentRecords::FindMemo(doc.records.dayMemoList, 2024, 5, 4), pos);
}

TEST(RecordIndexLists, ListsMovedOrSwappedAreNotAnsweredFromTheOldIndex) {
    CTextList a, b;
    test_support::AddText(a, 2000, 1, 1, CString());
    test_support::AddText(b, 2000, 1, 2, CString());
    // Both lists are asked once before the swap, so that an index built for the old contents would
    // show up as a wrong answer afterwards.
    ASSERT_TRUE(a.FindFirst(2000, 1, 1));
    ASSERT_TRUE(b.FindFirst(2000, 1, 2));
    a.swap(b);
    EXPECT_FALSE(a.FindFirst(2000, 1, 1));
    EXPECT_TRUE(a.FindFirst(2000, 1, 2));
    CTextList c(std::move(a));
    EXPECT_TRUE(c.FindFirst(2000, 1, 2));
    EXPECT_FALSE(a.FindFirst(2000, 1, 2)); // NOLINT(bugprone-use-after-move): a moved-from list is empty
}

} // namespace

// The group table of an index through many doublings, with keys that differ
// in one field only and keys at the ends of the int range, against a map.
TEST(RecordGroupTable, FindsEveryKeyItWasGivenAndNoOther) {
    // The loops give 6 * 40 * 4 = 960 different keys, numbered from 0 in the order they are added.
    RecordGroupTable table;
    std::map<std::tuple<int32_t, int32_t, int32_t>, uint32_t> given;
    uint32_t index = 0;
    for (int32_t a : {INT32_MIN, -1, 0, 1, 2026, INT32_MAX})
        for (int32_t b = 0; b < 40; ++b)
            for (int32_t c : {0, 1, 31, INT32_MIN}) {
                table.FindOrAdd({a, b, c}, index);
                given.emplace(std::tuple{a, b, c}, index++);
            }
    // The key 0, 0, 0 was added after two values of a with 160 keys each, so its number is 320.
    // Asking again with 9999 must return 320 and leave it stored.
    EXPECT_EQ(table.FindOrAdd({0, 0, 0}, 9999).first, given.at({0, 0, 0})); // found, not added again
    for (const auto& [key, first] : given) {
        const auto& [a, b, c] = key;
        const RecordGroup* group = table.Find({a, b, c});
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->first, first);
        // b was 0 to 39, so b + 100 is 100 to 139 and was never added.
        EXPECT_EQ(table.Find({a, b + 100, c}), nullptr);
    }
    table.Clear();
    EXPECT_EQ(table.Find({0, 0, 0}), nullptr);
}
