// What the import tests read back of the records: the day titles, the memos,
// the contacts and the refuellings as plain UTF-8 values.
#pragma once

#include "fuel/NenpiLog.h"
#include "import/ImportCommand.h"
#include "tests/Sjis.h"
#include "tests/support/FixtureFiles.h"
#include "tests/support/Records.h"
#include "tests/support/UnattendedDocument.h"

#include <chrono>
#include <string>
#include <tuple>
#include <vector>

namespace import_test {

using Keyed = std::tuple<int, int, int, std::string>; // keys and text

inline std::vector<Keyed> Texts(const CTextList& list) {
    std::vector<Keyed> out;
    for (const CText& t : list) out.emplace_back(t.key1, t.key2, t.key3, t.text.ToUtf8());
    return out;
}

// page, row, name, e-mail, phone, other
using Contact = std::tuple<int, int, std::string, std::string, std::string, std::string>;
inline std::vector<Contact> Contacts(const CDocumentRecords& records) {
    std::vector<Contact> out;
    for (const CMail& m : records.mailEntryList)
        out.emplace_back(m.page, m.row, m.name.ToUtf8(), m.email.ToUtf8(), m.phone.ToUtf8(), m.other.ToUtf8());
    return out;
}

// car name, page, date text, yen, tenths of a litre, km
using Refuelling = std::tuple<std::string, int, std::string, int, int, int>;
inline std::vector<Refuelling> Refuellings(const CDocumentRecords& records) {
    std::vector<Refuelling> out;
    for (const CNenpi& car : records.nenpiList)
        for (int slot = 0; slot < car.UsedEntries(); ++slot) {
            const fuel::CNenpiEntry e = fuel::EntryAt(car, slot);
            if (!e.IsEmpty())
                out.emplace_back(car.carName.ToUtf8(), car.page, fuel::DateText(e.date).ToUtf8(), e.yen, e.ryou,
                                 e.kyori);
        }
    return out;
}

inline CImportRange Range(int fromYear, int toYear) {
    using namespace std::chrono;
    return {year{fromYear} / 1 / 1, year{toYear} / 12 / 31};
}

inline std::string FixtureText(const std::string& name) { return test_support::ReadFile(test_support::Fixture(name)); }

// The plan of bytes applied to doc; the plan is handed back for its counts.
inline CImportPlan Import(CVemoraDoc& doc, ImportFormat format, const std::string& bytes,
                          const CImportRange& range = Range(2000, 2040)) {
    CImportPlan plan = PlanImport(doc.records, format, bytes, "in.file", range);
    ApplyImportPlan(doc, plan, ImportLabel(format));
    return plan;
}

} // namespace import_test
