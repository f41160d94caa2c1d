// CNenpi: one car's fuel log on a page. Entries 0..count-1 are used; only the
// first kStoredSlots slots are kept in files.
#pragma once

#include "platform/Archive.h"
#include "platform/CString.h"
#include "platform/DateTime.h"

#include <algorithm>
#include <array>
#include <cstdint>

class CNenpi : public CObject {
    DECLARE_SERIAL(CNenpi)
public:
    static constexpr int kSlots = 330;
    static constexpr int kStoredSlots = 300;

    CNenpi();

    CString carName;
    int32_t fuelType = 1; // 0 diesel, 1 petrol, 2 high-octane
    std::array<CDateTime, kSlots> dates{};
    std::array<int32_t, kSlots> yen{};   // yen per litre
    std::array<int32_t, kSlots> ryou{};  // tenths of a litre
    std::array<int32_t, kSlots> kyori{}; // km since the previous refuelling
    int32_t page = 0;
    CString comment;
    int32_t count = 0; // kept as stored, even above kStoredSlots

    // The number of entries that may be walked: count, within the stored slots.
    int UsedEntries() const { return std::clamp(count, 0, kStoredSlots); }

    void Serialize(CArchive& ar) override;
};
