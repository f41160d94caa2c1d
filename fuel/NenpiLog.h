// The document side of the fuel log: the car of a page, its refuellings and
// the texts by which a row of the list pane names one refuelling again.
#pragma once

#include "model/VemoraDoc.h"
#include "platform/CString.h"
#include "platform/DateTime.h"

#include <optional>
#include <vector>

namespace fuel {

// One refuelling slot of a car.
struct CNenpiEntry {
    CDateTime date;
    int32_t yen = 0;   // yen per litre
    int32_t ryou = 0;  // tenths of a litre
    int32_t kyori = 0; // km since the previous refuelling

    // Deleted or never filled: listed nowhere, adds nothing.
    bool IsEmpty() const { return yen == 0 && ryou == 0 && kyori == 0; }
    // Litres with the tenths cut off, as the totals and the graph count them.
    int32_t WholeLitres() const { return ryou / 10; }
};

// The four texts of a list row: date, unit price, litres, distance.
struct CNenpiRowTexts {
    CString date, yen, ryou, kyori;
    friend bool operator==(const CNenpiRowTexts&, const CNenpiRowTexts&) = default;
};

// Year, month, day, hour and minute of a found refuelling (-1 each when its
// date-time is invalid).
struct CNenpiEntryTime {
    int year, month, day, hour, minute;
    friend bool operator==(const CNenpiEntryTime&, const CNenpiEntryTime&) = default;
};

// The name a car gets when a refuelling is recorded on a page without one.
const CString& DefaultCarName();
// "軽油", "ガソリン", "ハイオク" for fuel types 0, 1, 2, "未選択" for any other.
const CString& FuelTypeName(int fuelType);

CNenpiEntry EntryAt(const CNenpi& car, int slot);

// The text of a date-time, the same for rows and for matching; an invalid one
// has CDateTime::InvalidText().
CString DateText(const CDateTime& date);
// The value a date-time counts with on the time axis: 0.0 when invalid.
double DateValue(const CDateTime& date);
// The date-time set again with second 0; an invalid one stays invalid.
CDateTime WithoutSeconds(const CDateTime& date);
// Texts of an entry with its date as given (matching) or without seconds (rows).
CNenpiRowTexts MatchTexts(const CNenpiEntry& entry);
CNenpiRowTexts RowTexts(const CNenpiEntry& entry);

// Image of a row in the price icons: 0 dearer than refPrice, 1 equal, 2 cheaper.
int PriceIcon(int yen, int refPrice);

// The first car of the list whose page is page.
std::optional<CNenpiList::POSITION> FindNenpi(CDocumentRecords& records, int page);

// Appends a new car with one entry; the other slots carry the same date-time
// and nothing else.
void AddNenpi(CDocumentRecords& records, const CString& carName, int fuelType, const CNenpiEntry& entry, int page,
              const CString& comment);

// Rewrites the car at pos, its slot at index with entry. An index outside the
// stored slots changes nothing and returns false.
bool SetNenpi(CDocumentRecords& records, int index, CNenpiList::POSITION pos, const CString& carName, int fuelType,
              const CNenpiEntry& entry, int page, int count, const CString& comment);

// Records a refuelling on the current fuel page, creating its car if there is
// none. A car that holds every stored slot refuses it with a message and
// stays unchanged; returns whether it was recorded.
bool RecordNenpiEntry(CVemoraDoc& doc, const CNenpiEntry& entry);

// The three operations on the refuelling a row names: the first entry, among
// the cars of the current page in list order, whose match texts equal row.
// Update and delete refill the list panes.
bool UpdateNenpiEntry(CVemoraDoc& doc, const CNenpiRowTexts& row, const CNenpiEntry& newEntry);
std::optional<CNenpiEntryTime> GetNenpiEntryTime(const CVemoraDoc& doc, const CNenpiRowTexts& row);
bool DeleteNenpiEntry(CVemoraDoc& doc, const CNenpiRowTexts& row);
// Deletes the entries of the rows, read before the first deletion refills the
// list, as one undo step.
void DeleteNenpiEntries(CVemoraDoc& doc, const std::vector<CNenpiRowTexts>& rows);

} // namespace fuel
