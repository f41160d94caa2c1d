/*
 * Reads a fuel log in CSV form into a plan of changed and new cars, leaving the records themselves
 * alone. The text is brought to UTF-8, cut into rows and checked for the header; each row then
 * becomes a refuelling, and the refuellings are sorted by date before CFuelPlanner places them.
 * The planner works on copies of the cars and hands over the changed ones in Finish, which has to
 * come after the last Add. A row that cannot be read throws, and nothing of the plan is returned.
 */
#include "import/CsvImport.h"

#include "fuel/NenpiLog.h"
#include "import/ImportText.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <vector>

namespace {

constexpr int kFirstPage = 1;
constexpr int kLastPage = 49;
constexpr std::size_t kColumns = 6; // car, fuel, date-time, yen, litres, km (km per litre is worked out again)

struct Row {
    std::vector<std::string> fields;
    int lineNumber;
};

std::string What(const std::string& path) { return "ファイル \"" + path + "\" は燃費表CSVとして読み込めません: "; }

// The records of an RFC 4180 file; a quoted field may hold line breaks.
std::vector<Row> Rows(std::string_view text, const std::string& path) {
    std::vector<Row> rows;
    // A row starts with one empty field, so fields.back() and fields[0] exist from the first
    // character on.
    Row row{{std::string()}, 1};
    int line = 1;
    bool quoted = false, fieldStarted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one: "a""b" gives a"b. The second is
            // skipped here, or it would close the field.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                row.fields.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                if (c == '\n') ++line;
                row.fields.back() += c;
            }
        } else if (c == '"' && !fieldStarted) {
            // A quote opens a quoted field only as its first character; in 5"x it is kept as text
            // by the last branch.
            quoted = fieldStarted = true;
        } else if (c == ',') {
            row.fields.emplace_back();
            fieldStarted = false;
        } else if (c == '\r' || c == '\n') {
            // CR LF is one line end; taken as two it would put the line numbers in messages out of
            // step.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            // A row of one empty field is a blank line and is dropped, though its line is still
            // counted.
            if (row.fields.size() > 1 || !row.fields[0].empty()) rows.push_back(std::move(row));
            row = Row{{std::string()}, ++line};
            fieldStarted = false;
        } else {
            row.fields.back() += c;
            fieldStarted = true;
        }
    }
    // Names the line on which the unfinished row began, since the open quote has swallowed the
    // rest of the file.
    if (quoted) throw CImportError(What(path) + std::to_string(row.lineNumber) + "行目の引用符が閉じていません");
    // The last row may end without a line break.
    if (row.fields.size() > 1 || !row.fields[0].empty()) rows.push_back(std::move(row));
    return rows;
}

std::optional<int> WholeNumber(std::string_view s) {
    int value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole field has to be a number: 12a stops before the end, and a value beyond int sets
    // the error.
    if (error != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return value;
}

// "12.3" as 123 tenths; a whole number too.
std::optional<int> Tenths(std::string_view s) {
    const std::size_t dot = s.find('.');
    if (dot == std::string_view::npos) {
        const auto whole = WholeNumber(s);
        // The bound keeps the tenths within int: 200,000,000 times 10 is 2,000,000,000, below
        // 2,147,483,647.
        if (!whole || *whole > 200'000'000 || *whole < -200'000'000) return std::nullopt;
        return *whole * 10;
    }
    const std::string_view fraction = s.substr(dot + 1);
    if (fraction.size() != 1 || fraction[0] < '0' || fraction[0] > '9') return std::nullopt;
    // The sign is kept apart because a whole part of -0 would lose it: -0.5 gives whole 0 and
    // fraction 5, so 5 tenths, then -5.
    const bool negative = s.starts_with('-');
    const auto whole = WholeNumber(s.substr(negative ? 1 : 0, dot - (negative ? 1 : 0)));
    if (!whole || *whole > 200'000'000) return std::nullopt;
    const int tenths = *whole * 10 + (fraction[0] - '0');
    return negative ? -tenths : tenths;
}

// "2024-03-15T08:30:00" (or with "/" and a space, seconds optional); empty
// gives a date-time that is not valid, as the export writes it.
std::optional<CDateTime> DateTimeOf(std::string_view s) {
    if (s.empty()) return CDateTime(0.0, CDateTime::invalid);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    char a = 0, b = 0, t = 0;
    const std::string text(s);
    const int n = std::sscanf(text.c_str(), "%d%c%d%c%d%c%d:%d:%d", &y, &a, &mo, &b, &d, &t, &h, &mi, &sec);
    // The count shows how far the text went: 5 is a date alone, left at midnight, 8 adds hours and
    // minutes, 9 the seconds. With 6 or 7 the time breaks off and the field is refused.
    if (n < 5 || a != b || (a != '-' && a != '/')) return std::nullopt;
    if (n > 5 && n < 8) return std::nullopt;
    if (n >= 8 && t != 'T' && t != ' ') return std::nullopt;
    CDateTime when;
    if (!when.SetDateTime(y, mo, d, h, mi, sec)) return std::nullopt;
    return when;
}

// The text a spreadsheet cell held: our export puts an apostrophe before
// what a spreadsheet would take for a formula.
std::string CellText(const std::string& field) {
    // '=A becomes =A, while 'abc and a lone apostrophe stay as they are.
    if (field.size() >= 2 && field[0] == '\'' && std::string_view("=+-@\t").find(field[1]) != std::string_view::npos)
        return field.substr(1);
    return field;
}

int FuelTypeOf(const CString& name) {
    for (int type = 0; type <= 2; ++type)
        if (fuel::FuelTypeName(type) == name) return type;
    return 1; // petrol, as a new car has it
}

struct Refuelling {
    CString carName;
    int fuelType;
    fuel::CNenpiEntry entry;
    int lineNumber;
};

// Places refuellings on copies of the cars, found by name. Later calls of Add see what earlier
// ones placed, in slots as well as in pages.
class CFuelPlanner {
public:
    CFuelPlanner(CDocumentRecords& records, CImportPlan& plan) : m_plan(plan) {
        int index = 0;
        for (const CNenpi& car : records.nenpiList) {
            m_pagesTaken.push_back(car.page);
            // Of several cars with one name the first in the list gets the refuellings. The others
            // still take up their pages and count in index, which is the position in the list.
            if (!m_byName.contains(std::string(car.carName.bytes())))
                m_byName[std::string(car.carName.bytes())] = {index, car};
            ++index;
        }
    }

    void Add(const Refuelling& r) {
        const std::string key(r.carName.bytes());
        auto it = m_byName.find(key);
        if (it == m_byName.end()) {
            // Without a free page the car is not entered in m_byName, so each further row of that
            // name comes here again and is counted as not placed too.
            const auto page = FreePage();
            if (!page) {
                ++m_plan.counts.notPlaced;
                return;
            }
            CNenpi car;
            car.carName = r.carName;
            car.fuelType = r.fuelType;
            car.page = *page;
            car.dates.fill(r.entry.date);
            car.count = 0;
            // Index -1 marks a car the list does not hold yet; Finish tells new cars from changed
            // ones by it.
            it = m_byName.emplace(key, CarState{-1, car}).first;
        }
        CarState& state = it->second;
        CNenpi& car = state.car;
        const int used = car.UsedEntries();
        // The slots filled during this import are compared too, so a row that stands twice in the
        // file is added once and then counted as existing. All four values must agree; a different
        // distance alone makes a new refuelling.
        for (int slot = 0; slot < used; ++slot) {
            const fuel::CNenpiEntry e = fuel::EntryAt(car, slot);
            if (!e.IsEmpty() && e.date == r.entry.date && e.yen == r.entry.yen && e.ryou == r.entry.ryou &&
                e.kyori == r.entry.kyori) {
                ++m_plan.counts.existing;
                return;
            }
        }
        if (used >= CNenpi::kStoredSlots) {
            ++m_plan.counts.notPlaced;
            return;
        }
        // The entry goes into the slot right after the used ones, and count must grow with it for
        // the next Add to see it.
        car.dates[used] = r.entry.date;
        car.yen[used] = r.entry.yen;
        car.ryou[used] = r.entry.ryou;
        car.kyori[used] = r.entry.kyori;
        car.count = used + 1;
        state.changed = true;
        ++m_plan.counts.added;
    }

    void Finish() {
        std::vector<CImportPlan::CarChange> added;
        for (auto& [name, state] : m_byName) {
            // The map runs in order of name, so changed cars enter the plan that way, while new
            // ones are gathered apart for sorting.
            if (!state.changed) continue;
            (state.index < 0 ? added : m_plan.cars).push_back({state.index, state.car});
        }
        // New cars in the order of their pages.
        std::ranges::sort(added, {}, [](const CImportPlan::CarChange& c) { return c.car.page; });
        m_plan.cars.insert(m_plan.cars.end(), added.begin(), added.end());
    }

private:
    struct CarState {
        int index = -1;
        CNenpi car;
        bool changed = false;
    };

    // Gives the lowest free page and marks it taken at once: with 1, 2 and 4 taken, the next two
    // new cars get 3 and 5.
    std::optional<int> FreePage() {
        for (int page = kFirstPage; page <= kLastPage; ++page) {
            if (std::ranges::find(m_pagesTaken, page) == m_pagesTaken.end()) {
                m_pagesTaken.push_back(page);
                return page;
            }
        }
        return std::nullopt;
    }

    CImportPlan& m_plan;
    std::map<std::string, CarState> m_byName;
    std::vector<int> m_pagesTaken;
};

void CheckHeader(const std::vector<Row>& rows, const std::string& path) {
    static const std::vector<std::string> kHeader{"車名", "燃料", "日時", "単価(円/L)", "給油量(L)", "走行距離(km)"};
    // Only the leading columns have to match, so further ones may follow. The size is tested
    // before the comparison, which would otherwise read past a short row.
    if (rows.empty() || rows[0].fields.size() < kHeader.size() ||
        !std::equal(kHeader.begin(), kHeader.end(), rows[0].fields.begin()))
        throw CImportError(What(path) +
                           "1行目が燃費表の見出し（車名,燃料,日時,単価(円/L),給油量(L),走行距離(km),…）ではありません");
}

} // namespace

CImportPlan PlanCsvImport(CDocumentRecords& records, std::string_view bytes, const std::string& path) {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    // Saved by a spreadsheet on a Japanese system, the file is in code page 932.
    const std::string text = IsUtf8(bytes) ? std::string(bytes) : CString(bytes).ToUtf8();
    const std::vector<Row> rows = Rows(text, path);
    CheckHeader(rows, path);

    CImportPlan plan(ImportKind::refuellings);
    std::vector<Refuelling> refuellings;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const std::string at = What(path) + std::to_string(row.lineNumber) + "行目";
        if (row.fields.size() < kColumns) throw CImportError(at + "の列が足りません");
        CReplacedCount replaced;
        const auto when = DateTimeOf(row.fields[2]);
        const auto yen = WholeNumber(row.fields[3]);
        const auto ryou = Tenths(row.fields[4]);
        const auto kyori = WholeNumber(row.fields[5]);
        // An empty date passes here, because DateTimeOf returns an invalid date-time for it and
        // not nullopt.
        if (!when) throw CImportError(at + "の日時 \"" + row.fields[2] + "\" が読めません");
        if (!yen || !ryou || !kyori) throw CImportError(at + "の数値が読めません");
        // The name is cut before it is used as a key, so names that agree after the cut mean the
        // same car.
        Refuelling r{CutToBytes(DocumentText(CellText(row.fields[0]), replaced), 80),
                     FuelTypeOf(DocumentText(row.fields[1], replaced)),
                     {*when, *yen, *ryou, *kyori},
                     row.lineNumber};
        if (r.carName.IsEmpty()) r.carName = fuel::DefaultCarName();
        if (r.entry.IsEmpty()) continue; // a row of nothing records nothing
        // Added only now, so that a row skipped as empty does not raise the count.
        plan.counts.replaced += replaced.count;
        refuellings.push_back(std::move(r));
    }
    // The new refuellings in date order; rows of one time keep the file's order.
    std::ranges::stable_sort(refuellings, {}, [](const Refuelling& r) { return fuel::DateValue(r.entry.date); });
    // The sorted order decides who gets the room: with one slot left, the earlier of two new
    // refuellings takes it and the later is not placed.
    CFuelPlanner planner(records, plan);
    for (const Refuelling& r : refuellings) planner.Add(r);
    planner.Finish();
    return plan;
}
