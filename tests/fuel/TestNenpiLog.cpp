/*
 * Tests the refuelling log: adding, finding, changing and deleting entries, and listing them as
 * rows of text. An entry lives in a slot of its car's arrays, while edits and deletions are given
 * the texts of a row, so much here is about which slot a text leads back to. The page in the view
 * decides which cars are searched and listed; tests that don't set it rely on the view starting at
 * page 1. The checks cover the slots as well as the modified flag, the refreshes and the undo
 * steps that go with a change.
 */
#include "FuelFixture.h"
#include "tests/support/RefreshCounter.h"

#include "fuel/NenpiList.h"

using namespace fuel;

namespace {

std::vector<std::string> Dates(const CNenpiRowList& list) {
    std::vector<std::string> out;
    for (const CNenpiRow& row : list.rows()) out.emplace_back(row.texts.date.bytes());
    return out;
}

CNenpiRowTexts Row(const char* date, const char* yen, const char* ryou, const char* kyori) {
    return {CString(date), CString(yen), CString(ryou), CString(kyori)};
}

} // namespace

using NenpiLog = FuelTest;

TEST_F(NenpiLog, AddNenpiAppendsACarWithOneEntry) {
    AddCar(1, {});
    const CDateTime when = At(2024, 3, 1, 9, 30);
    // Page 4 is passed in and is not the page in view, so the new car has to take its page from
    // the argument.
    AddNenpi(doc.records, CString("car"), 2, {when, 150, 300, 410}, 4, CString("note"));

    ASSERT_EQ(doc.records.nenpiList.GetCount(), 2);
    const CNenpi& car = *std::next(doc.records.nenpiList.begin());
    EXPECT_EQ(car.carName, CString("car"));
    EXPECT_EQ(car.fuelType, 2);
    EXPECT_EQ(car.page, 4);
    EXPECT_EQ(car.comment, CString("note"));
    EXPECT_EQ(car.count, 1);
    EXPECT_EQ(car.yen[0], 150);
    EXPECT_EQ(car.ryou[0], 300);
    EXPECT_EQ(car.kyori[0], 410);
    EXPECT_EQ(car.dates[299], when); // every slot carries the date, nothing else
    // The OR is zero only when all three amounts are zero.
    EXPECT_EQ(car.yen[299] | car.ryou[299] | car.kyori[299], 0);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(NenpiLog, FindNenpiTakesTheFirstCarOfThePage) {
    // A car of another page stands first, so taking the head of the list would fail.
    AddCar(2, {});
    CNenpi& first = AddCar(3, {});
    AddCar(3, {});
    const auto pos = FindNenpi(doc.records, 3);
    ASSERT_TRUE(pos);
    // Compared by address, because the two cars on page 3 have the same contents.
    EXPECT_EQ(&doc.records.nenpiList.GetAt(*pos), &first);
    EXPECT_FALSE(FindNenpi(doc.records, 5));
}

TEST_F(NenpiLog, SetNenpiRewritesTheCarAndRefusesSlotsBeyondTheFile) {
    AddCar(1, {{At(2024, 1, 1), 80, 100, 200}});
    const auto pos = *FindNenpi(doc.records, 1);
    const CDateTime when = At(2024, 2, 2);
    // The entry goes to slot 1, and the 1 and 2 behind it are the car's page and its new count.
    // Slot 0 must keep its 80 yen.
    EXPECT_TRUE(SetNenpi(doc.records, 1, pos, CString("van"), 0, {when, 90, 250, 300}, 1, 2, CString("c")));
    const CNenpi& car = doc.records.nenpiList.GetAt(pos);
    EXPECT_EQ(car.carName, CString("van"));
    EXPECT_EQ(car.fuelType, 0);
    EXPECT_EQ(car.count, 2);
    EXPECT_EQ(car.comment, CString("c"));
    EXPECT_EQ(car.dates[1], when);
    EXPECT_EQ(car.yen[0], 80);
    EXPECT_TRUE(doc.IsModified());

    // Cleared so that the check after the loop can tell whether a refused call marked the
    // document.
    doc.SetModifiedFlag(false);
    // One below the range, the first index past the stored slots, and the number of slots itself.
    // kStoredSlots is still an element of the arrays, yet it must be refused, and before the name
    // or count has been touched.
    for (const int index : {-1, CNenpi::kStoredSlots, CNenpi::kSlots}) {
        EXPECT_FALSE(SetNenpi(doc.records, index, pos, CString("x"), 1, {when, 1, 1, 1}, 1, 3, CString()));
        EXPECT_EQ(car.carName, CString("van"));
        EXPECT_EQ(car.count, 2);
    }
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(NenpiLog, AppendOnAPageWithoutACarCreatesOne) {
    doc.view.s_nenpipage = 7;
    CNenpiRowList list;
    // With no car on page 7, the entry brings one into being: default name, fuel type 1 and the
    // page of the view.
    ASSERT_TRUE(AppendNenpiEntry(list, doc, {At(2024, 5, 3, 12, 34), 85, 255, 350}));

    const CNenpi& car = *doc.records.nenpiList.begin();
    EXPECT_EQ(car.carName, DefaultCarName());
    EXPECT_EQ(car.fuelType, 1);
    EXPECT_EQ(car.page, 7);
    EXPECT_EQ(car.count, 1);
    ASSERT_EQ(list.rows().size(), 1u);
    EXPECT_EQ(list.rows()[0].texts, Row("2024/05/03 12:34:00", "85", "25.5", "350"));
    // Icon 1 stands for a price equal to the reference price, here 85.
    EXPECT_EQ(list.rows()[0].icon, 1);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(NenpiLog, AppendGoesToSlotCountAndKeepsTheCar) {
    CNenpi& car = AddCar(1, {{At(2024, 1, 1), 80, 100, 200}, {At(2024, 1, 9), 81, 110, 210}});
    car.carName = CString("mine");
    car.fuelType = 2;
    car.comment = CString("keep");
    CNenpiRowList list;

    // Deleting clears the amounts but leaves count at 2, because count is the next slot to fill
    // and not the number of entries left. The append below therefore goes to slot 2.
    ASSERT_TRUE(DeleteNenpiEntry(doc, Row("2024/01/01", "80", "10.0", "200")));
    ASSERT_TRUE(AppendNenpiEntry(list, doc, {At(2024, 2, 1), 90, 300, 400}));

    EXPECT_EQ(car.count, 3); // the freed slot 0 is not reused
    EXPECT_EQ(car.yen[0], 0);
    EXPECT_EQ(car.dates[0], At(2024, 1, 1)); // a deleted slot keeps its date
    EXPECT_EQ(car.yen[2], 90);
    EXPECT_EQ(car.carName, CString("mine"));
    EXPECT_EQ(car.fuelType, 2);
    EXPECT_EQ(car.comment, CString("keep"));
}

TEST_F(NenpiLog, AFullCarRefusesAnotherEntryWithAMessage) {
    CNenpi& car = AddCar(1, {});
    // The slots stay empty: the refusal goes by count alone.
    car.count = CNenpi::kStoredSlots;
    CNenpiRowList list;

    EXPECT_FALSE(AppendNenpiEntry(list, doc, {At(2024, 2, 1), 90, 300, 400}));
    EXPECT_EQ(car.count, CNenpi::kStoredSlots);
    // This slot exists in memory, so a write past the limit would show here.
    EXPECT_EQ(car.yen[CNenpi::kStoredSlots], 0);
    EXPECT_TRUE(list.rows().empty());
    EXPECT_FALSE(doc.IsModified());
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0], "message:この車の燃費記録は300件までです。これ以上は追加できません。");
}

TEST_F(NenpiLog, AStoredCountOutOfRangeWalksOnlyTheStoredSlots) {
    struct Case {
        int32_t count;
        size_t rows;
        bool appended;
    };
    // Counts above 300 are walked as 300 and leave no room to append. A negative count is walked
    // as 0, so the append goes to slot 0 and count becomes 1.
    const Case cases[] = {{301, 300, false}, {2000000000, 300, false}, {-5, 0, true}};
    for (const Case& c : cases) {
        doc.records.nenpiList.RemoveAll();
        CNenpi& car = AddCar(1, {});
        // Fills the slots beyond the stored ones too, so that a walk going too far would give
        // extra rows.
        for (int i = 0; i < CNenpi::kSlots; ++i) {
            car.dates[i] = CDateTime(40000.0 + i, CDateTime::valid);
            car.yen[i] = 100;
            car.ryou[i] = 100;
            car.kyori[i] = 100;
        }
        car.count = c.count;
        CNenpiRowList list;
        FillNenpiList(list, doc);
        EXPECT_EQ(list.rows().size(), c.rows) << c.count;
        EXPECT_EQ(AppendNenpiEntry(list, doc, {At(2024, 2, 1), 90, 300, 400}), c.appended) << c.count;
        if (c.appended) {
            EXPECT_EQ(car.count, 1);
            EXPECT_EQ(car.yen[0], 90);
        }
    }
}

TEST_F(NenpiLog, ARowWithSecondsDroppedMatchesNoStoredSecond) {
    AddCar(1, {{At(2024, 4, 1, 8, 15, 30), 85, 200, 300}});
    CNenpiRowList list;
    FillNenpiList(list, doc);
    ASSERT_EQ(list.rows().size(), 1u);
    // The list shows 8:15:00 for a stored 8:15:30. Time lookup, update and deletion compare with
    // the text of the stored date, so this row finds nothing and the document stays unmodified.
    const CNenpiRowTexts shown = list.rows()[0].texts;
    EXPECT_EQ(shown, Row("2024/04/01 8:15:00", "85", "20.0", "300"));

    EXPECT_FALSE(GetNenpiEntryTime(doc, shown));
    EXPECT_FALSE(UpdateNenpiEntry(doc, shown, {At(2024, 4, 1), 1, 1, 1}));
    EXPECT_FALSE(DeleteNenpiEntry(doc, shown));
    EXPECT_FALSE(doc.IsModified());
    // Matching converts the date as stored, seconds included.
    EXPECT_TRUE(GetNenpiEntryTime(doc, Row("2024/04/01 8:15:30", "85", "20.0", "300")));
}

TEST_F(NenpiLog, IdenticalRowsActOnTheEarlierSlot) {
    // The time has no seconds, so the texts of the row lead back to both slots.
    const CNenpiEntry same{At(2024, 4, 1, 10, 0), 85, 200, 300};
    CNenpi& car = AddCar(1, {same, same});
    const CNenpiRowTexts row = RowTexts(same);

    // The first match wins. The changed slot 0 no longer has the old texts, which lets the same
    // row reach slot 1 in the deletion below.
    ASSERT_TRUE(UpdateNenpiEntry(doc, row, {At(2024, 4, 2, 10, 0), 90, 210, 310}));
    EXPECT_EQ(car.yen[0], 90);
    EXPECT_EQ(car.yen[1], 85);

    ASSERT_TRUE(DeleteNenpiEntry(doc, row)); // now only slot 1 has these texts
    EXPECT_EQ(car.yen[0], 90);
    EXPECT_EQ(car.yen[1], 0);
    EXPECT_EQ(car.count, 2);
}

TEST_F(NenpiLog, UpdateAndDeleteRefillTheListsAndMarkTheDocument) {
    // Counts the refreshes that observers get: one for each successful change, none for a deletion
    // that matches nothing.
    test_support::RefreshCounter view;
    doc.AddObserver(view);
    CNenpi& car = AddCar(1, {{At(2024, 4, 1, 10, 0), 85, 200, 300}});
    const CNenpiRowTexts row = Row("2024/04/01 10:00:00", "85", "20.0", "300");

    EXPECT_EQ(GetNenpiEntryTime(doc, row), (CNenpiEntryTime{2024, 4, 1, 10, 0}));
    const CNenpiEntry changed{At(2024, 4, 3, 11, 5), 88, 255, 333};
    ASSERT_TRUE(UpdateNenpiEntry(doc, row, changed));
    EXPECT_EQ(EntryAt(car, 0).date, changed.date);
    EXPECT_EQ(car.yen[0], 88);
    EXPECT_EQ(car.ryou[0], 255);
    EXPECT_EQ(car.kyori[0], 333);
    EXPECT_EQ(view.refreshes, 1);
    EXPECT_TRUE(doc.IsModified());

    doc.SetModifiedFlag(false);
    // The row is built from the changed entry, since the old texts no longer match the slot.
    ASSERT_TRUE(DeleteNenpiEntry(doc, RowTexts(changed)));
    EXPECT_EQ(view.refreshes, 2);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(DeleteNenpiEntry(doc, RowTexts(changed))); // now empty: nothing matches
    EXPECT_EQ(view.refreshes, 2);
    // The counter is a local object and the document belongs to the fixture, so it has to be taken
    // off before it goes out of scope.
    doc.RemoveObserver(view);
}

TEST_F(NenpiLog, OnlyTheCurrentPageIsSearched) {
    const CNenpiEntry same{At(2024, 4, 1, 10, 0), 85, 200, 300};
    // Added before the car of page 1, so a search that ignored the page would hit this one first.
    CNenpi& other = AddCar(2, {same});
    CNenpi& mine = AddCar(1, {same});
    ASSERT_TRUE(DeleteNenpiEntry(doc, RowTexts(same)));
    EXPECT_EQ(other.yen[0], 85);
    EXPECT_EQ(mine.yen[0], 0);
}

TEST_F(NenpiLog, AnInvalidDateTimeCanStillBeEditedAndDeleted) {
    // April has 30 days, so the date is invalid. All invalid dates share one text, and by that
    // text the row can still be matched.
    const CDateTime april31(2024, 4, 31, 10, 0, 0);
    ASSERT_FALSE(april31.IsValid());
    CNenpiRowList list;
    ASSERT_TRUE(AppendNenpiEntry(list, doc, {april31, 85, 200, 300}));
    FillNenpiList(list, doc);
    ASSERT_EQ(list.rows().size(), 1u);
    const CNenpiRowTexts row = list.rows()[0].texts;
    EXPECT_EQ(row.date, CDateTime::InvalidText());

    // There is no time to show for such an entry, so each field comes back as -1, though the
    // lookup itself succeeds.
    EXPECT_EQ(GetNenpiEntryTime(doc, row), (CNenpiEntryTime{-1, -1, -1, -1, -1}));
    ASSERT_TRUE(UpdateNenpiEntry(doc, row, {april31, 86, 200, 300}));
    // The temporary string lives until the end of the whole call, which keeps the pointer given to
    // Row valid. The price is 86 by now, so the old row would not match.
    ASSERT_TRUE(DeleteNenpiEntry(doc, Row(std::string(row.date.bytes()).c_str(), "86", "20.0", "300")));
    EXPECT_EQ(doc.records.nenpiList.begin()->yen[0], 0);
}

TEST_F(NenpiLog, PriceIconsAgainstTheReferencePrice) {
    EXPECT_EQ(PriceIcon(86, 85), 0);
    EXPECT_EQ(PriceIcon(85, 85), 1);
    EXPECT_EQ(PriceIcon(84, 85), 2);

    doc.settings.refPrice = 85;
    // Prices above, at and below the reference, on rising dates. The rows keep this order, so each
    // icon equals its row index.
    AddCar(1, {{At(2024, 1, 1), 86, 100, 1}, {At(2024, 1, 2), 85, 100, 1}, {At(2024, 1, 3), 84, 100, 1}});
    CNenpiRowList list;
    FillNenpiList(list, doc);
    ASSERT_EQ(list.rows().size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(list.rows()[i].icon, i);
}

TEST_F(NenpiLog, RowsListEveryFilledEntryOfThePageInDateTextOrder) {
    doc.view.s_nenpipage = 2;
    // The empty entry in the middle must not become a row. Unlike the graph, the list takes in
    // both cars of page 2.
    AddCar(2, {{At(2024, 3, 5, 9, 0), 85, 95, 100}, {}, {At(2024, 3, 5), 85, 109, 100}});
    AddCar(1, {{At(2024, 3, 6), 85, 100, 100}});
    AddCar(2, {{At(2023, 12, 31, 23, 59), 85, 100, 100}, {CDateTime(2024, 2, 30, 0, 0, 0), 85, 100, 100}});
    CNenpiRowList list;
    // Filling has to replace the rows that are already there.
    list.InsertItem({Row("stale", "0", "0", "0"), 0});
    FillNenpiList(list, doc);

    // Sorted as text: the entry at midnight has no time part, and "2024/03/05" comes before the
    // longer text that begins with it. The litres checked below tell the two entries of that day
    // apart.
    EXPECT_EQ(Dates(list), (std::vector<std::string>{"2023/12/31 23:59:00", "2024/03/05", "2024/03/05 9:00:00",
                                                     std::string(CDateTime::InvalidText().bytes())}));
    EXPECT_EQ(list.rows()[1].texts.ryou.bytes(), "10.9");
    EXPECT_EQ(list.rows()[2].texts.ryou.bytes(), " 9.5");
}

TEST_F(NenpiLog, LoadedCountsAboveTheStoredSlotsAreWalkedAsThem) {
    for (const char* name : {"nenpi-count301.vmr", "nenpi-count-huge.vmr"}) {
        doc.LoadFile(std::string(VEMORA_TEST_DATA) + "/" + name);
        ASSERT_EQ(doc.records.nenpiList.GetCount(), 1) << name;
        const CNenpi& car = *doc.records.nenpiList.begin();
        // Loading keeps the count as the file has it, so the limit has to be applied wherever
        // slots are walked or added.
        ASSERT_GT(car.count, CNenpi::kStoredSlots) << name;
        doc.view.s_nenpipage = car.page;
        CNenpiRowList list;
        FillNenpiList(list, doc);
        EXPECT_FALSE(list.rows().empty()) << name;
        EXPECT_FALSE(AppendNenpiEntry(list, doc, {At(2024, 2, 1), 90, 300, 400})) << name;
        EXPECT_EQ(doc.records.nenpiList.begin()->yen[CNenpi::kStoredSlots], 0) << name;
    }
}

TEST_F(NenpiLog, RefuellingsRecordedEditedAndDeletedTogetherAreOneUndoStepEach) {
    AddCar(1, {{At(2024, 4, 1, 10, 0), 85, 200, 300}, {At(2024, 4, 8, 10, 0), 86, 210, 310}});
    // Starts the history and the modified flag afresh after the cars were put in, so that only the
    // three actions below count as steps.
    doc.undo.Clear();
    doc.SetModifiedFlag(false);
    const std::string opened = doc.FileImage();

    ASSERT_TRUE(RecordNenpiEntry(doc, {At(2024, 4, 15, 10, 0), 87, 220, 320}));
    EXPECT_EQ(doc.undo.UndoLabel(), "給油の記録");
    ASSERT_TRUE(UpdateNenpiEntry(doc, Row("2024/04/01 10:00:00", "85", "20.0", "300"), {At(2024, 4, 2), 1, 2, 3}));
    EXPECT_EQ(doc.undo.UndoLabel(), "給油の編集");
    const std::string edited = doc.FileImage();
    // Two rows handed over in one call must make a single step, which brings the total to three.
    DeleteNenpiEntries(
        doc, {Row("2024/04/08 10:00:00", "86", "21.0", "310"), Row("2024/04/15 10:00:00", "87", "22.0", "320")});
    EXPECT_EQ(doc.undo.UndoLabel(), "給油の削除");
    EXPECT_EQ(doc.undo.StepCount(), 3u);

    doc.Undo();
    // Compared inside EXPECT_TRUE, so a failure doesn't print two whole file images.
    EXPECT_TRUE(doc.FileImage() == edited) << "both rows back in one step";
    doc.Undo();
    doc.Undo();
    EXPECT_TRUE(doc.FileImage() == opened);
    // Undoing every step since the flag was cleared must also bring back the unmodified state.
    EXPECT_FALSE(doc.IsModified());
}
