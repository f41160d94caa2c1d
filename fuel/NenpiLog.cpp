/*
 * Reads and changes the refuellings stored in the cars of the current fuel page. A row of the list
 * pane carries no index, so FindEntry formats the stored entries until one has the same four
 * texts. Changes are made in a copy of the car, which is then handed back whole through the
 * records, inside an undo step opened by the calling operation. New refuellings go to the first
 * car of the page, or to a new car when there is none.
 */
#include "fuel/NenpiLog.h"

#include "fuel/NenpiFormat.h"

#include <optional>

namespace fuel {
namespace {

// The entry a row names, as its car and slot: the cars of the current page
// in list order and their slots in order, so that of two entries with
// identical texts the earlier is always the one found.
struct FoundEntry {
    // Stays usable only while the car is in the list; the functions here use it at once and do not
    // keep it.
    CNenpiList::CONST_POSITION car;
    int slot;
};

// Compares texts and not numbers, so a row must have been formatted exactly as MatchTexts does it,
// blanks included.
std::optional<FoundEntry> FindEntry(const CVemoraDoc& doc, const CNenpiRowTexts& row) {
    const CNenpiList& cars = doc.records.nenpiList;
    for (auto it = cars.begin(); it != cars.end(); ++it) {
        if (it->page != doc.view.s_nenpipage) continue;
        for (int slot = 0; slot < it->UsedEntries(); ++slot)
            if (MatchTexts(EntryAt(*it, slot)) == row) return FoundEntry{it.position(), slot};
    }
    return std::nullopt;
}

// Does not check slot. AddNenpi passes 0, SetNenpi checks its index first, and ReplaceEntry passes
// a slot that FindEntry has just found.
void StoreEntry(CNenpi& car, int slot, const CNenpiEntry& entry) {
    car.dates[slot] = entry.date;
    car.yen[slot] = entry.yen;
    car.ryou[slot] = entry.ryou;
    car.kyori[slot] = entry.kyori;
}

} // namespace

const CString& DefaultCarName() {
    static const CString name = SystemText("ｸﾘｯｸして車名を入力");
    return name;
}

const CString& FuelTypeName(int fuelType) {
    static const CString names[] = {SystemText("軽油"), SystemText("ガソリン"), SystemText("ハイオク")};
    static const CString unselected = SystemText("未選択");
    return fuelType >= 0 && fuelType < 3 ? names[fuelType] : unselected;
}

CNenpiEntry EntryAt(const CNenpi& car, int slot) {
    return {car.dates[slot], car.yen[slot], car.ryou[slot], car.kyori[slot]};
}

CString DateText(const CDateTime& date) { return date.Format(); }

double DateValue(const CDateTime& date) { return date.IsValid() ? date.value() : 0.0; }

CDateTime WithoutSeconds(const CDateTime& date) {
    // An invalid date has no usable parts to build a new one from, so it is returned before they
    // are read.
    if (!date.IsValid()) return date;
    return CDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), date.GetHour(), date.GetMinute(), 0);
}

// ryou is in tenths, so 455 becomes "45.5" and 95 becomes " 9.5" with its leading blank.
CNenpiRowTexts MatchTexts(const CNenpiEntry& entry) {
    return {DateText(entry.date), FormatInt(entry.yen), FormatLitres(static_cast<float>(entry.ryou) / 10.0f),
            FormatInt(entry.kyori)};
}

CNenpiRowTexts RowTexts(const CNenpiEntry& entry) {
    CNenpiEntry shown = entry;
    shown.date = WithoutSeconds(entry.date);
    return MatchTexts(shown);
}

int PriceIcon(int yen, int refPrice) {
    if (yen > refPrice) return 0;
    return yen == refPrice ? 1 : 2;
}

std::optional<CNenpiList::POSITION> FindNenpi(CDocumentRecords& records, int page) {
    for (auto it = records.nenpiList.begin(); it != records.nenpiList.end(); ++it)
        if (it->page == page) return it.position();
    return std::nullopt;
}

void AddNenpi(CDocumentRecords& records, const CString& carName, int fuelType, const CNenpiEntry& entry, int page,
              const CString& comment) {
    CNenpi car;
    car.carName = carName;
    car.fuelType = fuelType;
    car.dates.fill(entry.date);
    StoreEntry(car, 0, entry);
    car.page = page;
    car.comment = comment;
    car.count = 1;
    records.AddNenpi(car);
}

bool SetNenpi(CDocumentRecords& records, int index, CNenpiList::POSITION pos, const CString& carName, int fuelType,
              const CNenpiEntry& entry, int page, int count, const CString& comment) {
    if (index < 0 || index >= CNenpi::kStoredSlots) return false;
    // Works on a copy, so the stored car stays whole until records.SetNenpi replaces it. carName
    // and comment may refer to the stored car's own texts, as they do from RecordNenpiEntry, and
    // are therefore read before that call.
    CNenpi car = records.nenpiList.GetAt(pos);
    car.carName = carName;
    car.fuelType = fuelType;
    StoreEntry(car, index, entry);
    car.page = page;
    car.comment = comment;
    car.count = count;
    records.SetNenpi(pos, car);
    return true;
}

bool RecordNenpiEntry(CVemoraDoc& doc, const CNenpiEntry& entry) {
    CUndoStack::Step step(doc.undo, "給油の記録", doc.view);
    const auto pos = FindNenpi(doc.records, doc.view.s_nenpipage);
    if (!pos) {
        // Fuel type 1 is "ガソリン" in FuelTypeName.
        AddNenpi(doc.records, DefaultCarName(), 1, entry, doc.view.s_nenpipage, CString());
        return true;
    }
    const CNenpi& car = doc.records.nenpiList.GetAt(*pos);
    // The file keeps the stored slots only; a count out of range counts as
    // the slots it may walk, so nothing is written past them.
    const int used = car.UsedEntries();
    if (used >= CNenpi::kStoredSlots) {
        doc.prompt().MessageBox("この車の燃費記録は300件までです。これ以上は追加できません。", CPrompt::ok);
        return false;
    }
    // Slots count from 0, so used is the first free one: with 12 used, slot 12 is written and the
    // count becomes 13. Deleting does not lower the count, so deleted slots are not filled again
    // and still count towards the limit.
    return SetNenpi(doc.records, used, *pos, car.carName, car.fuelType, entry, doc.view.s_nenpipage, used + 1,
                    car.comment);
}

namespace {

// The entry stored anew in a copy of its car, which replaces the car.
void ReplaceEntry(CVemoraDoc& doc, const FoundEntry& found, const CNenpiEntry& entry) {
    // FindEntry searches a const document and yields a const position; SetNenpi needs the
    // changeable one.
    const CNenpiList::POSITION pos = doc.records.nenpiList.Unconst(found.car);
    CNenpi car = doc.records.nenpiList.GetAt(pos);
    StoreEntry(car, found.slot, entry);
    doc.records.SetNenpi(pos, car);
}

} // namespace

bool UpdateNenpiEntry(CVemoraDoc& doc, const CNenpiRowTexts& row, const CNenpiEntry& newEntry) {
    const auto found = FindEntry(doc, row);
    if (!found) return false;
    // Opened after the search, so a row that names no entry leaves the undo stack alone.
    CUndoStack::Step step(doc.undo, "給油の編集", doc.view);
    ReplaceEntry(doc, *found, newEntry);
    doc.RefreshNenpiLists();
    return true;
}

std::optional<CNenpiEntryTime> GetNenpiEntryTime(const CVemoraDoc& doc, const CNenpiRowTexts& row) {
    const auto found = FindEntry(doc, row);
    if (!found) return std::nullopt;
    const CDateTime& d = found->car->dates[found->slot];
    return CNenpiEntryTime{d.GetYear(), d.GetMonth(), d.GetDay(), d.GetHour(), d.GetMinute()};
}

bool DeleteNenpiEntry(CVemoraDoc& doc, const CNenpiRowTexts& row) {
    const auto found = FindEntry(doc, row);
    if (!found) return false;
    CUndoStack::Step step(doc.undo, "給油の削除", doc.view);
    // The slot keeps its date: a deleted refuelling is one of 0 yen, 0 litres and 0 km.
    ReplaceEntry(doc, *found, {found->car->dates[found->slot], 0, 0, 0});
    doc.RefreshNenpiLists();
    return true;
}

void DeleteNenpiEntries(CVemoraDoc& doc, const std::vector<CNenpiRowTexts>& rows) {
    // Opened before the loop and alive until its end, so it encloses the steps that
    // DeleteNenpiEntry opens itself. A row that is not found is passed over. Of two equal rows the
    // second finds the next matching entry, since the first deletion has already changed the texts
    // of the earlier one to zeros.
    CUndoStack::Step step(doc.undo, "給油の削除", doc.view);
    for (const CNenpiRowTexts& row : rows) DeleteNenpiEntry(doc, row);
}

} // namespace fuel
