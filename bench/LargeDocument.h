// A document of a given number of records for the paint and memo benchmarks,
// shaped like a long-used file: three in five records are day titles (one
// a day, running back from the shown month), the rest memos, address-book
// entries, timetables and cars of the fuel log with one refuelling for every
// ten records, every list spread over many more pages than show.
#pragma once

#include "model/ScriptedDocument.h"
#include "model/VemoraDoc.h"

#include <algorithm>
#include <map>
#include <memory>

namespace bench {

inline std::unique_ptr<CText> Text(int k1, int k2, int k3, const CString& text) {
    auto t = std::make_unique<CText>();
    t->key1 = k1;
    t->key2 = k2;
    t->key3 = k3;
    t->text = text;
    return t;
}

// An address-book entry of page row i % 12 of page i / 12 + 1.
inline std::unique_ptr<CMail> Mail(int i, const CString& name) {
    auto m = std::make_unique<CMail>();
    m->row = i % 12;
    m->page = i / 12 + 1;
    m->name = name;
    m->email = CString("taro.yamada@example.jp");
    m->phone = CString("090-1234-5678");
    return m;
}

// The day the fuel log's refuellings run up to.
inline CDateTime FuelLogEnd() { return CDateTime(2025, 6, 30, 18, 0, 0); }

// How the refuellings of a fuel log reach the file.
enum class FuelOrder {
    // Each car holds a run of consecutive refuellings: the list is in date order.
    byDate,
    // The cars of a page take the page's refuellings in turn (the first to car
    // 1, the next to car 2, ...), so the rows of the page arrive out of order.
    interleaved,
};

// Appends cars of up to 300 refuellings each, carsPerPage of them on each
// page from 1 up, holding refuellings in all. The refuellings of each page
// come one every 14 hours up to FuelLogEnd(), so about 300 of them fall in
// its graph's six months.
// Returns the number of cars.
inline int AddFuelLog(CVemoraDoc& doc, int refuellings, int carsPerPage, FuelOrder order) {
    static const CString name = SystemText("ﾜｺﾞﾝ");
    const int perCar = CNenpi::kStoredSlots, perPage = perCar * carsPerPage;
    const int cars = (refuellings + perCar - 1) / perCar;
    const double end = FuelLogEnd().value();
    for (int c = 0; c < cars; ++c) {
        auto car = std::make_unique<CNenpi>();
        car->carName = name;
        car->fuelType = c % 3;
        car->page = c / carsPerPage + 1;
        const int onPage = std::min(perPage, refuellings - (car->page - 1) * perPage);
        const int carOfPage = c % carsPerPage;
        const int carsOfPage = (onPage + perCar - 1) / perCar;
        for (int slot = 0; slot < perCar; ++slot) {
            const int ofPage =
                order == FuelOrder::interleaved ? slot * carsOfPage + carOfPage : carOfPage * perCar + slot;
            if (ofPage >= onPage) break;
            const int i = (car->page - 1) * perPage + ofPage; // the i-th refuelling of the whole log
            car->dates[slot] = CDateTime(end - (onPage - 1 - ofPage) * (14.0 / 24.0), CDateTime::valid);
            car->yen[slot] = 150 + i % 31;
            car->ryou[slot] = 200 + i * 7 % 300;
            car->kyori[slot] = 250 + i * 13 % 400;
            car->count = slot + 1;
        }
        doc.records.nenpiList.AddTail(std::move(car));
    }
    return cars;
}

// The refuellings of a page that the list pane shows, and of the document.
inline int RefuellingsOn(const CVemoraDoc& doc, int page) {
    int n = 0;
    for (const CNenpi& car : doc.records.nenpiList)
        if (car.page == page)
            for (int slot = 0; slot < car.UsedEntries(); ++slot)
                n += car.yen[slot] || car.ryou[slot] || car.kyori[slot];
    return n;
}

// records in all; the shown month is the last one with titles, page 1 the
// mail, timetable and fuel page shown. The refuellings arrive out of order,
// 34 cars on a page (10,000 refuellings on page 1 with 100,000 records).
inline void FillLargeDocument(CVemoraDoc& doc, int records) {
    static const CString title = SystemText("打ち合わせ 10:00 本社");
    static const CString memo = SystemText("持ち物: 資料、名刺\r\n帰りに買い物\r\n");
    static const CString name = SystemText("山田 太郎");
    static const CString station = SystemText("新宿");
    const int titles = records / 10 * 6, dayMemos = records / 10 * 3, mails = records / 20, timetables = records / 100;
    const int cars = AddFuelLog(doc, records / 10, 34, FuelOrder::interleaved);
    const int otherMemos = records - titles - dayMemos - mails - timetables - cars;
    const int lastYear = 2025, firstYear = lastYear - titles / 372;
    for (int i = 0; i < titles; ++i)
        doc.records.dayTitleList.AddTail(Text(firstYear + i / 372, i / 31 % 12 + 1, i % 31 + 1, title));
    for (int i = 0; i < dayMemos; ++i)
        doc.records.dayMemoList.AddTail(Text(firstYear + i / 372, i / 31 % 12 + 1, i % 31 + 1, memo));
    for (int i = 0; i < otherMemos; ++i)
        doc.records.mailMemoList.AddTail(Text(i % 12, i / 12 + 1, kMailMemoKey3, memo));
    for (int i = 0; i < mails; ++i) doc.records.mailEntryList.AddTail(Mail(i, name));
    for (int i = 0; i < timetables; ++i) {
        auto j = std::make_unique<CJikoku>();
        j->station = station;
        for (int line = 0; line < CJikoku::kShownLines; ++line) j->lines[line] = CString("03 13 23 33 43 53");
        j->dayType = i % 2;
        j->page = i / 2 + 1;
        doc.records.jikokuList.AddTail(std::move(j));
    }
    const int last = titles - 1;
    doc.view.calYear = firstYear + last / 372;
    doc.view.calMonth = last / 31 % 12 + 1;
    doc.view.calDay = 1;
    doc.view.mailPage = doc.view.jikokuPage = doc.view.s_nenpipage = 1;
}

// The records of a document of FillLargeDocument with that many records,
// built once per size and kept for the program's life, so that a benchmark
// times its own work and not the building.
inline CDocumentRecords& LargeRecords(int records) {
    static std::map<int, std::unique_ptr<CScriptedDocument>> documents;
    auto& d = documents[records];
    if (!d) {
        d = std::make_unique<CScriptedDocument>();
        FillLargeDocument(d->doc, records);
    }
    return d->doc.records;
}

} // namespace bench
