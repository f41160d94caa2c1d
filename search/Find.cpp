#include "search/Find.h"

#include "search/Fold.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace search {
namespace {

// Orders a timetable's memo of a slot after the hour line of the slot, and
// the texts that belong to no slot before and after the slots.
constexpr int64_t kBeforeSlots = -1, kAfterSlots = CJikoku::kLines;

// A text that held every word, before it is made a result: where it goes in
// the order, and where it is.
struct Hit {
    std::array<int64_t, 5> order;
    Place place;
    Field field;
    const CString* text;
};

class CCollector {
public:
    explicit CCollector(const std::vector<std::u32string>& words) : m_words(words) {}

    // Whether the text holds every word.
    bool Matches(const CString& text) {
        if (text.IsEmpty()) return false;
        m_folded.clear();
        FoldRecordText(text.bytes(), m_folded);
        const std::u32string_view folded(m_folded);
        return std::all_of(m_words.begin(), m_words.end(),
                           [&](const std::u32string& word) { return folded.find(word) != folded.npos; });
    }

    // The text kept as a hit; order, after the mode, says where it goes.
    void Add(const CString& text, const Place& place, Field field, const std::array<int64_t, 4>& order) {
        m_hits.push_back({{ModeNumber(place.mode), order[0], order[1], order[2], order[3]}, place, field, &text});
    }

    std::vector<Hit> TakeHits() { return std::move(m_hits); }

private:
    const std::vector<std::u32string>& m_words;
    std::u32string m_folded; // one buffer for every text, so that folding allocates once
    std::vector<Hit> m_hits;
};

// The texts of a list whose records are found by three keys; a text the
// page does not show (not the first of its keys) is left out.
template <class PlaceOf, class OrderOf>
void OfferTexts(CTextList& list, Field field, CCollector& collector, PlaceOf placeOf, OrderOf orderOf) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        const CText& t = *it;
        if (!collector.Matches(t.text) || list.FindFirst(t.key1, t.key2, t.key3) != it.position()) continue;
        collector.Add(t.text, placeOf(t), field, orderOf(t));
    }
}

void OfferSchedule(CDocumentRecords& records, CCollector& collector) {
    const auto place = [](const CText& t) { return Place::Day(t.key1, t.key2, t.key3); };
    OfferTexts(records.dayTitleList, Field::dayTitle, collector, place, [](const CText& t) {
        return std::array<int64_t, 4>{t.key1, t.key2, t.key3, 0};
    });
    OfferTexts(records.dayMemoList, Field::dayMemo, collector, place, [](const CText& t) {
        return std::array<int64_t, 4>{t.key1, t.key2, t.key3, 1};
    });
}

void OfferMail(CDocumentRecords& records, CCollector& collector) {
    for (auto it = records.mailEntryList.begin(); it != records.mailEntryList.end(); ++it) {
        const CMail& m = *it;
        const Place place = Place::MailRow(m.page, m.row);
        const std::pair<const CString&, Field> texts[] = {
            {m.name, Field::name}, {m.email, Field::email}, {m.phone, Field::phone}, {m.other, Field::other}};
        for (int i = 0; i < 4; ++i) {
            const auto& [text, field] = texts[i];
            if (!collector.Matches(text) || records.mailEntryList.FindFirst(m.row, m.page) != it.position()) continue;
            collector.Add(text, place, field, {m.page, m.row, i, 0});
        }
    }
    // The memo of a row: key1 the row, key2 the page.
    OfferTexts(
        records.mailMemoList, Field::mailMemo, collector, [](const CText& t) { return Place::MailRow(t.key2, t.key1); },
        [](const CText& t) {
            return std::array<int64_t, 4>{t.key2, t.key1, 4, 0};
        });
}

void OfferTimetables(CDocumentRecords& records, CCollector& collector) {
    for (auto it = records.jikokuList.begin(); it != records.jikokuList.end(); ++it) {
        const CJikoku& j = *it;
        const auto shown = [&] { return records.jikokuList.FindFirst(j.page) == it.position(); };
        const auto offer = [&](const CString& text, Field field, std::optional<int> slot, int64_t order) {
            if (collector.Matches(text) && shown())
                collector.Add(text, Place::Timetable(j.page, slot), field, {j.page, order, 0, 0});
        };
        offer(j.station, Field::station, std::nullopt, kBeforeSlots);
        offer(j.direction, Field::direction, std::nullopt, kBeforeSlots);
        for (int slot = 0; slot < CJikoku::kShownLines; ++slot) offer(j.lines[slot], Field::hourLine, slot, slot);
        offer(j.note, Field::note, std::nullopt, kAfterSlots);
    }
    // The memo of an hour slot: key1 the slot, key2 the page; it follows
    // the slot's line.
    OfferTexts(
        records.jikokuMemoList, Field::timetableMemo, collector,
        [](const CText& t) { return Place::Timetable(t.key2, t.key1); },
        [](const CText& t) {
            return std::array<int64_t, 4>{t.key2, t.key1, 1, 0};
        });
}

void OfferFuel(CDocumentRecords& records, CCollector& collector) {
    int64_t car = 0; // the cars of a page in list order
    for (const CNenpi& n : records.nenpiList) {
        const Place place = Place::FuelPage(n.page);
        if (collector.Matches(n.carName)) collector.Add(n.carName, place, Field::carName, {n.page, 0, car, 0});
        if (collector.Matches(n.comment)) collector.Add(n.comment, place, Field::comment, {n.page, 0, car, 1});
        ++car;
    }
    // The memo of a page: key1 kNenpiMemoKey1, key2 the page.
    OfferTexts(
        records.nenpiMemoList, Field::fuelMemo, collector, [](const CText& t) { return Place::FuelPage(t.key2); },
        [](const CText& t) {
            return std::array<int64_t, 4>{t.key2, 1, 0, 0};
        });
}

bool IsLineBreak(char32_t c) { return c == '\r' || c == '\n'; }

// The match made of a hit: where the first word occurs, with its line around it.
Match MakeMatch(const Hit& hit, const std::u32string& firstWord) {
    constexpr std::size_t kBefore = 10, kAfter = 30;
    Match match;
    match.place = hit.place;
    match.field = hit.field;
    match.text = *hit.text;
    std::u32string folded;
    std::vector<uint32_t> starts;
    FoldRecordText(hit.text->bytes(), folded, &starts);
    const std::size_t size = hit.text->bytes().size();
    const auto byteAt = [&](std::size_t i) { return i < starts.size() ? std::size_t{starts[i]} : size; };
    const std::size_t found = folded.find(firstWord);
    const std::size_t end = found + firstWord.size();
    match.at = byteAt(found);
    match.length = byteAt(end) - match.at;

    std::size_t from = found, to = end;
    while (from > 0 && found - from < kBefore && !IsLineBreak(folded[from - 1])) --from;
    while (to < folded.size() && to - end < kAfter && !IsLineBreak(folded[to])) ++to;
    const std::string_view bytes = hit.text->bytes();
    std::string context = CString(bytes.substr(byteAt(from), byteAt(to) - byteAt(from))).ToUtf8();
    std::replace(context.begin(), context.end(), '\t', ' ');
    const bool cutBefore = from > 0 && !IsLineBreak(folded[from - 1]);
    const bool cutAfter = to < folded.size() && !IsLineBreak(folded[to]);
    match.context = (cutBefore ? "…" : "") + context + (cutAfter ? "…" : "");
    return match;
}

} // namespace

const char* FieldKey(Field field) {
    switch (field) {
    case Field::dayTitle: return "title";
    case Field::dayMemo: return "memo";
    case Field::name: return "name";
    case Field::email: return "email";
    case Field::phone: return "phone";
    case Field::other: return "other";
    case Field::mailMemo: return "memo";
    case Field::station: return "station";
    case Field::direction: return "direction";
    case Field::hourLine: return "hours";
    case Field::note: return "note";
    case Field::timetableMemo: return "memo";
    case Field::carName: return "car";
    case Field::comment: return "comment";
    case Field::fuelMemo: return "memo";
    }
    return "";
}

const char* FieldLabel(Field field) {
    switch (field) {
    case Field::dayTitle: return "ﾀｲﾄﾙ";
    case Field::dayMemo:
    case Field::mailMemo:
    case Field::timetableMemo:
    case Field::fuelMemo: return "ﾒﾓ";
    case Field::name: return "名前";
    case Field::email: return "e-mail";
    case Field::phone: return "携帯";
    case Field::other: return "その他";
    case Field::station: return "駅";
    case Field::direction: return "方面";
    case Field::hourLine: return "時刻";
    case Field::note: return "備考";
    case Field::carName: return "車の名前";
    case Field::comment: return "ｺﾒﾝﾄ";
    }
    return "";
}

bool IsMemo(Field field) {
    return field == Field::dayMemo || field == Field::mailMemo || field == Field::timetableMemo ||
           field == Field::fuelMemo;
}

CViewState Place::ShownIn(const CViewState& view) const {
    CViewState shown = view;
    shown.mode = mode;
    switch (mode) {
    case Mode::schedule:
        shown.calYear = year;
        shown.calMonth = month;
        shown.calDay = day;
        break;
    case Mode::mail:
        shown.mailPage = page;
        shown.mailRow = row.value_or(view.mailRow);
        break;
    case Mode::timetable:
        shown.jikokuPage = page;
        shown.jikokuSlot = slot.value_or(view.jikokuSlot);
        break;
    case Mode::fuel: shown.s_nenpipage = page; break;
    }
    return shown;
}

std::string Place::Describe() const {
    using std::to_string;
    switch (mode) {
    case Mode::schedule: return to_string(year) + "年" + to_string(month) + "月" + to_string(day) + "日";
    case Mode::mail: return to_string(page) + "ﾍﾟｰｼﾞ " + to_string(row.value_or(0) + 1) + "行目";
    case Mode::timetable: return to_string(page) + "ﾍﾟｰｼﾞ" + (slot ? " " + to_string(*slot + 5) + "時" : std::string());
    case Mode::fuel: return to_string(page) + "ﾍﾟｰｼﾞ";
    }
    return {};
}

Results Find(CDocumentRecords& records, const std::vector<std::u32string>& words, std::size_t limit) {
    Results results;
    if (words.empty()) return results;
    CCollector collector(words);
    OfferSchedule(records, collector);
    OfferMail(records, collector);
    OfferTimetables(records, collector);
    OfferFuel(records, collector);
    std::vector<Hit> hits = collector.TakeHits();
    // Stable: records of one place stay in list order.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.order < b.order; });
    results.total = hits.size();
    const std::size_t kept = std::min(limit, hits.size());
    results.matches.reserve(kept);
    for (std::size_t i = 0; i < kept; ++i) results.matches.push_back(MakeMatch(hits[i], words.front()));
    return results;
}

} // namespace search
