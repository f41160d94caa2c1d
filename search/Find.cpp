#include "search/Find.h"

#include "search/Fold.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <future>
#include <string_view>
#include <tuple>

namespace search {
namespace {

// Where a timetable's texts go among its hour slots: station and direction
// before them, the note after them.
constexpr int32_t kBeforeSlots = -1, kAfterSlots = CJikoku::kLines;

// A text that held every word, before it is made a result: its place in the
// order, from which its place on the pages follows (see PlaceOf), and the
// text itself.
//   schedule:  year, month, day, 0 title | 1 memo
//   mail:      page, row, 0 name .. 3 other | 4 memo
//   timetable: page, slot (or kBeforeSlots, kAfterSlots), 0 | 1 (the slot's memo, the direction)
//   fuel:      page, 0 a car | 1 the memo, the car's place in the list, 0 name | 1 comment
struct Hit {
    std::array<int32_t, 5> order; // the mode first
    uint32_t sequence;            // list order, between hits of one place
    Field field;
    const CString* text;

    friend bool operator<(const Hit& a, const Hit& b) {
        return std::tie(a.order, a.sequence) < std::tie(b.order, b.sequence);
    }
};

Place PlaceOf(const Hit& hit) {
    const auto& o = hit.order;
    switch (static_cast<Mode>(o[0])) {
    case Mode::schedule: return Place::Day(o[1], o[2], o[3]);
    case Mode::mail: return Place::MailRow(o[1], o[2]);
    case Mode::timetable:
        return Place::Timetable(o[1],
                                o[2] >= 0 && o[2] < CJikoku::kShownLines ? std::optional<int>(o[2]) : std::nullopt);
    case Mode::fuel: return Place::FuelPage(o[1]);
    }
    return {};
}

class CCollector {
public:
    explicit CCollector(const std::vector<std::u32string>& words) : m_words(words), m_prefilter(words) {}

    // Whether the text holds every word.
    bool Matches(const CString& text) {
        const std::string_view bytes = text.bytes();
        if (!m_prefilter.MayHold(bytes)) return false;
        m_folded.clear();
        FoldRecordText(bytes, m_folded);
        const std::u32string_view folded(m_folded);
        return std::all_of(m_words.begin(), m_words.end(),
                           [&](const std::u32string& word) { return folded.find(word) != folded.npos; });
    }

    void Add(const CString& text, Mode mode, Field field, int32_t a, int32_t b, int32_t c, int32_t d) {
        m_hits.push_back({{ModeNumber(mode), a, b, c, d}, static_cast<uint32_t>(m_hits.size()), field, &text});
    }

    std::vector<Hit>& hits() { return m_hits; }

private:
    const std::vector<std::u32string>& m_words;
    const CPrefilter m_prefilter;
    std::u32string m_folded; // one buffer for every text, so that folding allocates once
    std::vector<Hit> m_hits;
};

} // namespace

bool CFinder::Hidden::Holds(const void* record) const {
    return !records.empty() && std::binary_search(records.begin(), records.end(), record);
}

template <class List, class KeyOf>
const CFinder::Hidden& CFinder::HiddenOf(const List& list, Hidden& hidden, KeyOf keyOf) {
    if (hidden.stamp == list.Stamp() && hidden.count == list.GetCount()) return hidden;
    // Sorted by key, then list order: every record after the first of its
    // key is one the page does not show.
    using Key = decltype(keyOf(*list.begin()));
    std::vector<std::pair<Key, uint32_t>> keys;
    std::vector<const void*> records;
    keys.reserve(static_cast<std::size_t>(list.GetCount()));
    records.reserve(static_cast<std::size_t>(list.GetCount()));
    for (const auto& record : list) {
        keys.emplace_back(keyOf(record), static_cast<uint32_t>(records.size()));
        records.push_back(&record);
    }
    std::sort(keys.begin(), keys.end());
    hidden.records.clear();
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (keys[i].first == keys[i - 1].first) hidden.records.push_back(records[keys[i].second]);
    std::sort(hidden.records.begin(), hidden.records.end());
    hidden.stamp = list.Stamp();
    hidden.count = list.GetCount();
    return hidden;
}

namespace {

bool IsLineBreak(char32_t c) { return c == '\r' || c == '\n'; }

// The match made of a hit: where the first word occurs, with its line around it.
Match MakeMatch(const Hit& hit, const std::u32string& firstWord) {
    constexpr std::size_t kBefore = 10, kAfter = 30;
    Match match;
    match.place = PlaceOf(hit);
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

Results CFinder::Find(const std::vector<std::u32string>& words, std::size_t limit) {
    Results results;
    if (words.empty() || CPrefilter(words).Impossible()) return results;
    CDocumentRecords& r = m_records;
    const auto textKey = [](const CText& t) { return std::tuple(t.key1, t.key2, t.key3); };
    // Brought up to date before the lists are searched side by side.
    const Hidden& titles = HiddenOf(r.dayTitleList, m_titles, textKey);
    const Hidden& dayMemos = HiddenOf(r.dayMemoList, m_dayMemos, textKey);
    const Hidden& mails = HiddenOf(r.mailEntryList, m_mails, [](const CMail& m) { return std::pair(m.page, m.row); });
    const Hidden& mailMemos = HiddenOf(r.mailMemoList, m_mailMemos, textKey);
    const Hidden& timetables = HiddenOf(r.jikokuList, m_timetables, [](const CJikoku& j) { return j.page; });
    const Hidden& timetableMemos = HiddenOf(r.jikokuMemoList, m_timetableMemos, textKey);
    const Hidden& fuelMemos = HiddenOf(r.nenpiMemoList, m_fuelMemos, textKey);

    // Day titles and memos, most of a document's text, are searched in halves
    // on threads of their own while this one searches the other lists. Their
    // keys are the date.
    using Days = CTextList::const_iterator;
    const auto offerDays = [&words](Days from, Days to, const Hidden* hidden, Field field, int32_t order) {
        CCollector collector(words);
        for (; from != to; ++from)
            if (collector.Matches(from->text) && !hidden->Holds(&*from))
                collector.Add(from->text, Mode::schedule, field, from->key1, from->key2, from->key3, order);
        return std::move(collector.hits());
    };
    std::vector<std::future<std::vector<Hit>>> dayHits;
    const auto searchHalves = [&](const CTextList& list, const Hidden& hidden, Field field, int32_t order) {
        const Days middle = std::next(list.begin(), list.GetCount() / 2);
        for (const auto& [from, to] : {std::pair(list.begin(), middle), std::pair(middle, list.end())})
            dayHits.push_back(std::async(std::launch::async, offerDays, from, to, &hidden, field, order));
    };
    searchHalves(r.dayTitleList, titles, Field::dayTitle, 0);
    searchHalves(r.dayMemoList, dayMemos, Field::dayMemo, 1);

    CCollector collector(words);
    for (const CMail& m : r.mailEntryList) {
        const std::pair<const CString&, Field> texts[] = {
            {m.name, Field::name}, {m.email, Field::email}, {m.phone, Field::phone}, {m.other, Field::other}};
        for (int32_t i = 0; i < 4; ++i)
            if (collector.Matches(texts[i].first) && !mails.Holds(&m))
                collector.Add(texts[i].first, Mode::mail, texts[i].second, m.page, m.row, i, 0);
    }
    // The memo of a mail row: key1 the row, key2 the page.
    for (const CText& t : r.mailMemoList)
        if (collector.Matches(t.text) && !mailMemos.Holds(&t))
            collector.Add(t.text, Mode::mail, Field::mailMemo, t.key2, t.key1, 4, 0);

    // A page shows its first timetable, and of it the hour lines it has room for.
    for (const CJikoku& j : r.jikokuList) {
        if (timetables.Holds(&j)) continue;
        const auto offer = [&](const CString& text, Field field, int32_t slot, int32_t order) {
            if (collector.Matches(text)) collector.Add(text, Mode::timetable, field, j.page, slot, order, 0);
        };
        offer(j.station, Field::station, kBeforeSlots, 0);
        offer(j.direction, Field::direction, kBeforeSlots, 1);
        for (int32_t slot = 0; slot < CJikoku::kShownLines; ++slot) offer(j.lines[slot], Field::hourLine, slot, 0);
        offer(j.note, Field::note, kAfterSlots, 0);
    }
    // The memo of an hour slot: key1 the slot, key2 the page; it follows the slot's line.
    for (const CText& t : r.jikokuMemoList)
        if (collector.Matches(t.text) && !timetableMemos.Holds(&t))
            collector.Add(t.text, Mode::timetable, Field::timetableMemo, t.key2, t.key1, 1, 0);

    // The cars of a page in list order, then the page's memo (key2 the page).
    int32_t car = 0;
    for (const CNenpi& n : r.nenpiList) {
        if (collector.Matches(n.carName)) collector.Add(n.carName, Mode::fuel, Field::carName, n.page, 0, car, 0);
        if (collector.Matches(n.comment)) collector.Add(n.comment, Mode::fuel, Field::comment, n.page, 0, car, 1);
        ++car;
    }
    for (const CText& t : r.nenpiMemoList)
        if (collector.Matches(t.text) && !fuelMemos.Holds(&t))
            collector.Add(t.text, Mode::fuel, Field::fuelMemo, t.key2, 1, 0, 0);

    // A day shows one title and one memo, so hits of the halves never tie;
    // the sequence orders the texts of one place of the other lists.
    std::vector<Hit> hits;
    for (auto& half : dayHits) {
        const std::vector<Hit> found = half.get();
        hits.insert(hits.end(), found.begin(), found.end());
    }
    hits.insert(hits.end(), collector.hits().begin(), collector.hits().end());
    results.total = hits.size();
    // Only the results kept are put in order.
    const std::size_t kept = std::min(limit, hits.size());
    std::partial_sort(hits.begin(), hits.begin() + static_cast<std::ptrdiff_t>(kept), hits.end());
    results.matches.reserve(kept);
    for (std::size_t i = 0; i < kept; ++i) results.matches.push_back(MakeMatch(hits[i], words.front()));
    return results;
}

} // namespace search
