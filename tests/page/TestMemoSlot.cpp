// Where each page keeps the memo of its selection, and how a memo given for
// it is stored: under the selection's key, over the first record with that
// key, whatever keys the memo came with.
#include "page/ModePage.h"
#include "tests/support/Records.h"
#include "tests/support/UnattendedDocument.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

CText Memo(const char* text) {
    CText memo;
    memo.caretLine = 2;
    memo.lineCount = 3;
    memo.key1 = memo.key2 = memo.key3 = -1; // a key of no selection
    memo.text = CString(text);
    return memo;
}

struct Case {
    Mode mode;
    CTextList CDocumentRecords::*list;
    std::tuple<int, int, int> key; // of the selection set up below
};

class MemoSlot : public testing::TestWithParam<Case> {
protected:
    MemoSlot() {
        doc.view.mode = GetParam().mode;
        doc.view.calYear = 2000, doc.view.calMonth = 5, doc.view.calDay = 3;
        doc.view.mailRow = 4, doc.view.mailPage = 2;
        doc.view.jikokuSlot = 7, doc.view.jikokuPage = 3;
        doc.view.s_nenpipage = 5;
    }
    CTextList& List() { return doc.records.*GetParam().list; }

    test_support::TestDoc t;
    CVemoraDoc& doc = t.doc;
};

TEST_P(MemoSlot, AddsUnderTheKeyThenOverwritesTheFirstRecordWithIt) {
    const auto [key1, key2, key3] = GetParam().key;
    const auto slot = page::PageFor(doc.view.mode).Memo(doc);
    ASSERT_TRUE(slot);
    slot->Store(doc, Memo("first"));
    ASSERT_EQ(List().GetCount(), 1);
    const CText& added = List().GetHead();
    EXPECT_EQ(std::tuple(added.key1, added.key2, added.key3), GetParam().key);
    EXPECT_EQ(std::tuple(added.caretLine, added.lineCount, added.text), std::tuple(2, 3, CString("first")));
    EXPECT_TRUE(doc.IsModified());

    // A second record with the same key, as a file may hold, is left alone.
    test_support::AddText(List(), key1, key2, key3, CString("second"));
    doc.SetModifiedFlag(false);
    slot->Store(doc, Memo("typed"));
    ASSERT_EQ(List().GetCount(), 2);
    EXPECT_EQ(List().GetHead().text, CString("typed"));
    EXPECT_EQ(List().GetTail().text, CString("second"));
    EXPECT_TRUE(doc.IsModified());
}

INSTANTIATE_TEST_SUITE_P(
    EachMode, MemoSlot,
    testing::Values(Case{Mode::schedule, &CDocumentRecords::dayMemoList, {2000, 5, 3}},
                    Case{Mode::mail, &CDocumentRecords::mailMemoList, {4, 2, kMailMemoKey3}},
                    Case{Mode::timetable, &CDocumentRecords::jikokuMemoList, {7, 3, kJikokuMemoKey3}},
                    Case{Mode::fuel, &CDocumentRecords::nenpiMemoList, {kNenpiMemoKey1, 5, kNenpiMemoKey3}}));

TEST(MemoSlotOfNoPage, IsNothing) {
    test_support::TestDoc t;
    EXPECT_FALSE(page::PageFor(static_cast<Mode>(7)).Memo(t.doc));
}

} // namespace
