// The rows of the list pane and the drawing of the fuel page on larger logs:
// the rows come in the order that inserting them one at a time, each after
// the rows whose date text is not greater, has always given; and the page,
// whose cars are summed once per change, draws after every kind of change
// exactly what summing its cars afresh draws.
#include "FuelFixture.h"

#include "fuel/NenpiGraph.h"
#include "fuel/NenpiList.h"
#include "platform/RecordingDC.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace fuel;

namespace {

// The order of old: every row inserted on its own after the rows whose date
// text is not greater than its own.
std::vector<CNenpiRow> RowsInsertedOneByOne(const CVemoraDoc& doc) {
    std::vector<CNenpiRow> rows;
    for (const CNenpi& car : doc.records.nenpiList) {
        if (car.page != doc.view.s_nenpipage) continue;
        for (int slot = 0; slot < car.UsedEntries(); ++slot) {
            const CNenpiEntry entry = EntryAt(car, slot);
            if (entry.IsEmpty()) continue;
            const CNenpiRow row{RowTexts(entry), PriceIcon(entry.yen, doc.settings.refPrice)};
            auto at = rows.end();
            while (at != rows.begin() && row.texts.date < std::prev(at)->texts.date) --at;
            rows.insert(at, row);
        }
    }
    return rows;
}

// A small generator of the same sequence on every platform.
struct Lcg {
    uint32_t state;
    int Next(int bound) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<uint32_t>(bound));
    }
};

std::string Recorded(const CRecordingDC& dc) {
    std::string out;
    for (const CRecordingDC::Call& c : dc.calls()) {
        out += std::to_string(static_cast<int>(c.op)) + ' ' + std::to_string(c.point.x) + ',' +
               std::to_string(c.point.y) + ' ' + std::to_string(c.before.position.x) + ',' +
               std::to_string(c.before.position.y) + ' ' + std::string(c.text.bytes()) + '\n';
    }
    return out;
}

// The page drawn with the first car of the page summed afresh.
std::string DrawnAfresh(const CVemoraDoc& doc) {
    CRecordingDC dc;
    DrawNenpiGraph(dc, doc.view.graphKind);
    for (const CNenpi& car : doc.records.nenpiList) {
        if (car.page != doc.view.s_nenpipage) continue;
        DrawNenpiBars(dc, car, doc.view.graphKind, doc.view.graphNow);
        DrawNenpiTotals(dc, SumNenpiTotals(car));
        DrawNenpiName(dc, doc, car.page, car.carName, car.fuelType);
        break;
    }
    return Recorded(dc);
}

std::string DrawnPage(const CVemoraDoc& doc) {
    CRecordingDC dc;
    DrawNenpiPage(dc, doc);
    return Recorded(dc);
}

} // namespace

using NenpiPageRows = FuelTest;

TEST_F(NenpiPageRows, RowsOfInterleavedCarsComeInTheOrderOfOneByOneInsertion) {
    doc.view.s_nenpipage = 2;
    doc.settings.refPrice = 85;
    // Dates drawn from a few days and times so that many rows share a date
    // text (a time with seconds shows without them), some midnight (the bare
    // date sorts first), some invalid (its text sorts last); every eighth
    // entry empty, every fifth car on another page.
    Lcg random{24};
    std::vector<CNenpi*> cars;
    for (int c = 0; c < 20; ++c) cars.push_back(&AddCar(c % 5 == 4 ? 3 : 2, {}));
    for (int i = 0; i < 20 * 120; ++i) {
        const int day = 1 + random.Next(4), hour = random.Next(3) * 9, second = random.Next(2) * 30;
        const CDateTime date =
            random.Next(40) == 0 ? CDateTime(0.0, CDateTime::invalid) : At(2000, 5, day, hour, 5, second);
        const bool empty = i % 8 == 7;
        test_support::AddRefuelling(
            *cars[static_cast<std::size_t>(i) % cars.size()],
            {date, empty ? 0 : 80 + random.Next(10), empty ? 0 : 100 + random.Next(3), empty ? 0 : random.Next(5)});
    }
    const std::vector<CNenpiRow> expected = RowsInsertedOneByOne(doc);
    ASSERT_GT(expected.size(), 1500u);
    EXPECT_EQ(NenpiRows(doc), expected);

    CNenpiRowList list;
    FillNenpiList(list, doc);
    EXPECT_EQ(list.rows(), expected);
}

TEST_F(NenpiPageRows, AnAppendedRowGoesAfterTheRowsOfItsDateText) {
    doc.view.s_nenpipage = 1;
    AddCar(1, {{At(2000, 5, 3), 80, 100, 1}, {At(2000, 5, 3, 12, 34), 81, 100, 2}, {At(2000, 5, 3), 82, 100, 3}});
    CNenpiRowList list;
    FillNenpiList(list, doc);
    ASSERT_TRUE(AppendNenpiEntry(list, doc, {At(2000, 5, 3), 83, 100, 4}));
    std::vector<std::string> kms;
    for (const CNenpiRow& row : list.rows()) kms.push_back(std::string(row.texts.kyori.bytes()));
    EXPECT_EQ(kms, (std::vector<std::string>{"1", "3", "4", "2"}));
    EXPECT_EQ(list.rows(), RowsInsertedOneByOne(doc));
}

TEST_F(NenpiPageRows, ThePageDrawsWhatItsCarsHoldAfterEveryChange) {
    doc.view.graphNow = At(2000, 6, 30, 12);
    doc.view.s_nenpipage = 1;
    for (int c = 0; c < 3; ++c) {
        CNenpi& car = AddCar(c == 1 ? 2 : 1, {});
        car.carName = CString(std::string("car") + std::to_string(c));
        for (int i = 0; i < 40; ++i)
            test_support::AddRefuelling(car, {At(2000, 6 - i / 10, 1 + i % 28, c), 80 + i, 200 + 10 * c, 300 + i});
    }
    const auto texts = [&](int slot) { return MatchTexts(EntryAt(doc.records.nenpiList.GetHead(), slot)); };
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"first paint", [] {}},
        {"refuelling recorded",
         [&] {
             ASSERT_TRUE(RecordNenpiEntry(doc, {At(2000, 6, 29), 99, 400, 500}));
         }},
        {"refuelling edited",
         [&] {
             ASSERT_TRUE(UpdateNenpiEntry(doc, texts(3), {At(2000, 6, 28), 70, 250, 90}));
         }},
        {"refuellings deleted",
         [&] {
             DeleteNenpiEntries(doc, {texts(4), texts(5)});
         }},
        {"undone", [&] { doc.Undo(); }},
        {"redone", [&] { doc.Redo(); }},
        {"graph kind", [&] { doc.view.graphKind = 2; }},
        {"page turned", [&] { doc.view.s_nenpipage = 2; }},
        {"car named",
         [&] {
             const auto pos = FindNenpi(doc.records, 2);
             const CNenpi& car = doc.records.nenpiList.GetAt(*pos);
             ASSERT_TRUE(SetNenpi(doc.records, 0, *pos, CString("renamed"), 2, EntryAt(car, 0), car.page, car.count,
                                  car.comment));
         }},
        {"car added",
         [&] {
             AddNenpi(doc.records, CString("new"), 0, {At(2000, 6, 30), 90, 300, 10}, 2, CString());
         }},
        {"back on page 1", [&] { doc.view.s_nenpipage = 1; }},
        {"now moved", [&] { doc.view.graphNow = At(2000, 4, 15); }},
        {"records replaced",
         [&] {
             // As many cars as before, as a file read aside and taken whole.
             CDocumentRecords other;
             for (int c = 0; c < doc.records.nenpiList.GetCount(); ++c) {
                 auto car = std::make_unique<CNenpi>();
                 car->page = 1;
                 car->dates[0] = At(2000, 4, 1 + c);
                 car->yen[0] = 85;
                 car->ryou[0] = 300;
                 car->kyori[0] = 400 + c;
                 car->count = 1;
                 other.nenpiList.AddTail(std::move(car));
             }
             doc.records.SwapContents(other);
         }},
    };
    for (const auto& [name, change] : changes) {
        change();
        EXPECT_EQ(DrawnPage(doc), DrawnAfresh(doc)) << "after: " << name;
    }
}
