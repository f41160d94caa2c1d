/*
 * Writes the fuel log as CSV in UTF-8, one line per refuelling, with the car's name and fuel
 * repeated on each. WriteFuelCsv sends rows to a sink as it goes, and FormatFuelCsv collects the
 * same bytes in a string. WriteRow only joins fields, so free text has to pass through
 * CsvTextField beforehand.
 */
#include "export/CsvExport.h"

#include "export/ExchangeText.h"
#include "fuel/NenpiLog.h"

#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

// Spreadsheet programs recognise the file as UTF-8 by this mark, so it has to come before the
// header.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// value / 10^1 with one decimal, from integers so that no locale or binary
// fraction can change a digit.
std::string Tenths(int64_t tenths) {
    const char* sign = tenths < 0 ? "-" : "";
    // Negating as unsigned is defined even for the smallest int64_t. The separate sign keeps -5 as
    // -0.5, which division alone would turn into 0.5.
    const uint64_t magnitude = tenths < 0 ? 0 - static_cast<uint64_t>(tenths) : static_cast<uint64_t>(tenths);
    return sign + std::to_string(magnitude / 10) + "." + std::to_string(magnitude % 10);
}

// km per litre in tenths, rounded half away from zero: kyori / (ryou / 10).
std::string KmPerLitre(int32_t kyori, int32_t ryou) {
    if (ryou <= 0) return {};
    // Tenths of km per litre are kyori * 100 / ryou. For 350 km and 304 tenths of a litre, (35000
    // + 152) / 304 is 115, written 11.5.
    const int64_t scaled = static_cast<int64_t>(kyori) * 100;
    const int64_t half = ryou / 2;
    return Tenths((scaled + (scaled < 0 ? -half : half)) / ryou);
}

std::string IsoDateTime(const CDateTime& date) {
    if (!date.IsValid() || date.GetYear() < 1) return {};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", date.GetYear(), date.GetMonth(), date.GetDay(),
                  date.GetHour(), date.GetMinute(), date.GetSecond());
    return text;
}

void WriteRow(CByteSink& out, const std::vector<std::string>& fields) {
    std::string row;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) row += ',';
        row += fields[i];
    }
    row += "\r\n";
    out.Write(row);
}

} // namespace

std::string CsvTextField(const std::string& text) {
    std::string field = text;
    // Spreadsheets may take such a first character for a formula; the apostrophe makes it text.
    // =1,2 becomes '=1,2 and is then quoted for its comma.
    if (!field.empty() && std::string_view("=+-@\t").find(field.front()) != std::string_view::npos)
        field.insert(0, 1, '\'');
    if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
    std::string quoted = "\"";
    for (const char c : field) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

void WriteFuelCsv(const CDocumentRecords& records, CByteSink& out) {
    out.Write(kByteOrderMark);
    WriteRow(out, {"車名", "燃料", "日時", "単価(円/L)", "給油量(L)", "走行距離(km)", "燃費(km/L)"});
    for (const CNenpi& car : records.nenpiList) {
        const std::string carName = CsvTextField(ExchangeText(car.carName));
        const std::string fuelType = CsvTextField(ExchangeText(fuel::FuelTypeName(car.fuelType)));
        for (int slot = 0; slot < car.UsedEntries(); ++slot) {
            const fuel::CNenpiEntry entry = fuel::EntryAt(car, slot);
            if (entry.IsEmpty()) continue;
            // Numbers bypass CsvTextField, so a negative one gets no apostrophe. An invalid date
            // or an amount of zero or less leaves its field empty, but the columns stay in place.
            WriteRow(out, {carName, fuelType, IsoDateTime(entry.date), std::to_string(entry.yen), Tenths(entry.ryou),
                           std::to_string(entry.kyori), KmPerLitre(entry.kyori, entry.ryou)});
        }
    }
}

std::string FormatFuelCsv(const CDocumentRecords& records) {
    std::string text;
    CStringSink sink(text);
    WriteFuelCsv(records, sink);
    return text;
}
