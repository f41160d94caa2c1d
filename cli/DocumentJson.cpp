/*
 * Builds a JSON value from the records of a document. DocumentToJson passes each list to
 * ListToJson, which picks a ToJson overload by record type; the overloads turn CString text into
 * UTF-8, the encoding nlohmann::json expects. The records are only read, so the result is a
 * separate copy.
 */
#include "cli/DocumentJson.h"

namespace cli {
namespace {

using nlohmann::json;

json ToJson(const CText& t) {
    // Nested braces become an object only while each inner pair starts with a string key;
    // otherwise the library makes an array.
    return {{"caretLine", t.caretLine}, {"lineCount", t.lineCount}, {"key1", t.key1},
            {"key2", t.key2},           {"key3", t.key3},           {"text", t.text.ToUtf8()}};
}

json ToJson(const CMail& m) {
    return {{"row", m.row},
            {"page", m.page},
            {"name", m.name.ToUtf8()},
            {"email", m.email.ToUtf8()},
            {"phone", m.phone.ToUtf8()},
            {"other", m.other.ToUtf8()}};
}

json ToJson(const CJikoku& j) {
    json lines = json::array();
    for (const CString& line : j.lines) lines.push_back(line.ToUtf8());
    return {{"station", j.station.ToUtf8()},
            {"direction", j.direction.ToUtf8()},
            {"lines", std::move(lines)},
            {"dayType", j.dayType},
            {"page", j.page},
            {"note", j.note.ToUtf8()}};
}

json ToJson(const CNenpi& n) {
    json slots = json::array();
    // Writes kStoredSlots entries whatever count says. Each is an array read by position: status,
    // date value, yen, ryou, kyori, so kyori is at index 4.
    for (int i = 0; i < CNenpi::kStoredSlots; ++i)
        slots.push_back(
            {static_cast<int>(n.dates[i].GetStatus()), n.dates[i].value(), n.yen[i], n.ryou[i], n.kyori[i]});
    return {{"carName", n.carName.ToUtf8()}, {"fuelType", n.fuelType}, {"slots", std::move(slots)}, {"page", n.page},
            {"comment", n.comment.ToUtf8()}, {"count", n.count}};
}

template <class T>
json ListToJson(const CObList<T>& list) {
    // Starts as an array so that an empty list gives [] and not null.
    json out = json::array();
    // A new record type should have its ToJson above this template, since ordinary lookup from
    // here sees just the earlier overloads.
    for (const T& record : list) out.push_back(ToJson(record));
    return out;
}

} // namespace

json DocumentToJson(const CDocumentRecords& records) {
    return {{"dayTitles", ListToJson(records.dayTitleList)},
            {"dayMemos", ListToJson(records.dayMemoList)},
            {"mailEntries", ListToJson(records.mailEntryList)},
            {"mailMemos", ListToJson(records.mailMemoList)},
            {"timetables", ListToJson(records.jikokuList)},
            {"timetableMemos", ListToJson(records.jikokuMemoList)},
            {"fuelPages", ListToJson(records.nenpiList)},
            {"fuelMemos", ListToJson(records.nenpiMemoList)},
            {"restDays", records.restDays},
            {"restDaysSpare", records.restDaysSpare},
            {"holidayRest", records.holidayRest}};
}

} // namespace cli
