/*
 * Builds the records of a test document by hand. Each adding function fills a record of its own,
 * hands it to the matching list of the document and returns a reference to it there, so a test can
 * go on setting fields. Texts given as UTF-8 pass through Sjis first, while the CString form of
 * AddText stores its bytes as given. The lists own what was added, so a reference is good only
 * while its record stays in the list.
 */
#include "tests/support/Records.h"

#include "tests/Sjis.h"

#include <memory>
#include <utility>

namespace test_support {

namespace {

// The record appended to list, as the list now holds it.
template <class List, class Record>
Record& Append(List& list, std::unique_ptr<Record> record) {
    // The move leaves record empty, so the reference is fetched through the position that AddTail
    // returns.
    return list.GetAt(list.AddTail(std::move(record)));
}

} // namespace

CText& AddText(CTextList& list, int key1, int key2, int key3, const CString& text) {
    auto record = std::make_unique<CText>();
    record->key1 = key1;
    record->key2 = key2;
    record->key3 = key3;
    record->text = text;
    return Append(list, std::move(record));
}

CText& AddText(CTextList& list, int key1, int key2, int key3, std::string_view utf8) {
    return AddText(list, key1, key2, key3, Sjis(utf8));
}

// Returned by value and owned by the caller; no document is touched.
CText Keyed(int key1, int key2, int key3, std::string_view utf8) {
    CText text;
    text.key1 = key1;
    text.key2 = key2;
    text.key3 = key3;
    text.text = Sjis(utf8);
    return text;
}

// The date goes into the keys from year to day: 5 March 2024 becomes key1 2024, key2 3 and key3 5.
CText& AddDayTitle(CVemoraDoc& doc, int year, int month, int day, std::string_view utf8) {
    return AddText(doc.records.dayTitleList, year, month, day, utf8);
}

CText& AddDayMemo(CVemoraDoc& doc, int year, int month, int day, std::string_view utf8) {
    return AddText(doc.records.dayMemoList, year, month, day, utf8);
}

CMail& AddMail(CVemoraDoc& doc, int row, int page, std::string_view name, std::string_view email,
               std::string_view phone, std::string_view other) {
    auto record = std::make_unique<CMail>();
    record->row = row;
    record->page = page;
    record->name = Sjis(name);
    record->email = Sjis(email);
    record->phone = Sjis(phone);
    record->other = Sjis(other);
    return Append(doc.records.mailEntryList, std::move(record));
}

CJikoku& AddTimetable(CVemoraDoc& doc, int page, std::string_view station, std::string_view direction, int dayType) {
    auto record = std::make_unique<CJikoku>();
    record->page = page;
    record->station = Sjis(station);
    record->direction = Sjis(direction);
    record->dayType = dayType;
    return Append(doc.records.jikokuList, std::move(record));
}

CNenpi& AddCar(CVemoraDoc& doc, int page, std::initializer_list<fuel::CNenpiEntry> refuellings) {
    auto car = std::make_unique<CNenpi>();
    car->page = page;
    // Done before the car is handed over, since the pointer is empty afterwards. Two refuellings
    // fill slots 0 and 1 in the order given and leave count at 2.
    for (const fuel::CNenpiEntry& refuelling : refuellings) AddRefuelling(*car, refuelling);
    return Append(doc.records.nenpiList, std::move(car));
}

void AddRefuelling(CNenpi& car, const fuel::CNenpiEntry& refuelling) {
    // Takes the old count as the slot and raises it: with count 2 the values go to index 2 and
    // count becomes 3. The four arrays share this index, and the car must still have a free slot.
    const int i = car.count++;
    car.dates[i] = refuelling.date;
    car.yen[i] = refuelling.yen;
    car.ryou[i] = refuelling.ryou;
    car.kyori[i] = refuelling.kyori;
}

} // namespace test_support
