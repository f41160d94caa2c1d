#include "export/ICalendarExport.h"

#include "export/ExchangeText.h"
#include "export/OrderedBatches.h"

#include <libical/ical.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono;

// The program as the producer of the file.
constexpr const char* kProductId = "-//kirobun//暦丸//JA";
// The last year whose dates libical writes; it writes no date after 3000.
constexpr int kLastYear = 3000;
// A batch of events ends with a day once it holds this many records or this
// many bytes of stored text: small, since every worker holds a few batches,
// and large enough that handing one over costs little beside making it.
constexpr std::size_t kBatchRecords = 256;
constexpr std::size_t kBatchTextBytes = 32 * 1024;

struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// The non-blank texts of one day, in list order.
struct DayTexts {
    std::vector<std::string> titles;
    std::vector<std::string> memos;
};

std::optional<year_month_day> DateOf(const CText& t) {
    if (t.key1 < 1 || t.key1 > kLastYear || t.key2 < 1 || t.key2 > 12 || t.key3 < 1 || t.key3 > 31) return std::nullopt;
    const year_month_day date{year{t.key1}, month{static_cast<unsigned>(t.key2)}, day{static_cast<unsigned>(t.key3)}};
    return date.ok() ? std::optional(date) : std::nullopt;
}

// The day of a record that has a date, counted from 1970-01-01.
int32_t DayNumber(year_month_day date) { return static_cast<int32_t>(sys_days{date}.time_since_epoch().count()); }
int32_t DayOf(const CText& dated) { return DayNumber(*DateOf(dated)); }

// The records of one list that have a date, in date order and on one day in
// list order. A pointer each: the export holds eight bytes for every dated
// record, and its texts are converted only when their day is written.
std::vector<const CText*> InDateOrder(const CTextList& list) {
    std::vector<const CText*> dated;
    dated.reserve(static_cast<std::size_t>(list.GetCount()));
    bool ordered = true;
    int32_t last = INT32_MIN;
    for (const CText& t : list) {
        if (const auto date = DateOf(t)) {
            const int32_t day = DayNumber(*date);
            ordered = ordered && day >= last;
            last = day;
            dated.push_back(&t);
        }
    }
    if (ordered) return dated; // as most lists are
    // Sorted with each day beside its record, so that no comparison reads a
    // record; the pairs live only while sorting.
    std::vector<std::pair<int32_t, const CText*>> keyed;
    keyed.reserve(dated.size());
    for (const CText* t : dated) keyed.emplace_back(DayOf(*t), t);
    std::ranges::stable_sort(keyed, {}, &std::pair<int32_t, const CText*>::first);
    std::ranges::transform(keyed, dated.begin(), &std::pair<int32_t, const CText*>::second);
    return dated;
}

// The day titles and the day memos that have a date, each list in date order.
struct DatedLists {
    std::vector<const CText*> titles;
    std::vector<const CText*> memos;
};

// A place in both lists: the first title and the first memo not yet passed.
struct ListPlace {
    std::size_t title = 0;
    std::size_t memo = 0;
    friend bool operator==(const ListPlace&, const ListPlace&) = default;
};

// The days of DatedLists from one place to another, one at a time, each with
// its titles and its memos.
class DayWalk {
public:
    DayWalk(const DatedLists& lists, ListPlace from, ListPlace to) : m_lists(lists), m_at(from), m_to(to) {}

    bool Done() const { return m_at == m_to; }
    ListPlace Place() const { return m_at; }

    // Steps over the next day and gives it; titles and memos are the ranges
    // of that day in the lists.
    struct Day {
        int32_t day;
        std::span<const CText*const> titles, memos;
    };
    Day Next() {
        const int32_t day =
            std::min(HeadDay(m_lists.titles, m_at.title, m_to.title), HeadDay(m_lists.memos, m_at.memo, m_to.memo));
        const auto titles = Take(m_lists.titles, m_at.title, m_to.title, day);
        const auto memos = Take(m_lists.memos, m_at.memo, m_to.memo, day);
        return {day, titles, memos};
    }

private:
    static int32_t HeadDay(const std::vector<const CText*>& list, std::size_t at, std::size_t to) {
        return at < to ? DayOf(*list[at]) : INT32_MAX;
    }
    static std::span<const CText* const> Take(const std::vector<const CText*>& list, std::size_t& at, std::size_t to,
                                              int32_t day) {
        const std::size_t first = at;
        while (at < to && DayOf(*list[at]) == day) ++at;
        return {list.data() + first, at - first};
    }

    const DatedLists& m_lists;
    ListPlace m_at;
    const ListPlace m_to;
};

// Where the batches of events begin, each batch a run of whole days; the
// last entry is the end of both lists.
std::vector<ListPlace> BatchStarts(const DatedLists& lists) {
    const ListPlace end{lists.titles.size(), lists.memos.size()};
    std::vector<ListPlace> starts{ListPlace{}};
    std::size_t records = 0;
    std::size_t textBytes = 0;
    for (DayWalk walk(lists, {}, end); !walk.Done();) {
        const DayWalk::Day day = walk.Next();
        for (const auto part : {day.titles, day.memos})
            for (const CText* t : part) textBytes += static_cast<std::size_t>(t->text.GetLength());
        records += day.titles.size() + day.memos.size();
        if (records >= kBatchRecords || textBytes >= kBatchTextBytes || walk.Done()) {
            starts.push_back(walk.Place());
            records = textBytes = 0;
        }
    }
    return starts;
}

void CollectTexts(std::span<const CText* const> records, std::vector<std::string>& texts) {
    texts.clear();
    for (const CText* r : records) {
        std::string text = ExchangeText(r->text);
        if (!IsBlank(text)) texts.push_back(std::move(text));
    }
}

icaltimetype DateValue(year_month_day date) {
    icaltimetype value = icaltime_null_date();
    value.year = static_cast<int>(date.year());
    value.month = static_cast<int>(static_cast<unsigned>(date.month()));
    value.day = static_cast<int>(static_cast<unsigned>(date.day()));
    return value;
}

// All-day events written one after the other through one VEVENT whose
// property values are set anew for each: libical still writes every event,
// but builds its component once. On the last day that can be written the end
// is left out, which RFC 5545 reads as one day all the same.
class DayEventWriter {
public:
    explicit DayEventWriter(icaltimetype stamp) : m_event(icalcomponent_new_vevent()) {
        m_uid = Add(icalproperty_new_uid(""));
        Add(icalproperty_new_dtstamp(stamp));
        m_start = Add(icalproperty_new_dtstart(icaltime_null_date()));
        m_end = Add(icalproperty_new_dtend(icaltime_null_date()));
        m_summary = Add(icalproperty_new_summary(""));
    }

    // Appends the event to out.
    void Write(year_month_day date, int index, const std::string& summary, const std::string& description,
               std::string& out) {
        SetText(m_uid, DayEventUid(date, index));
        SetDate(m_start, date);
        const year_month_day next{sys_days{date} + days{1}};
        SetEnd(next.year() <= year{kLastYear} ? std::optional(next) : std::nullopt);
        SetText(m_summary, summary);
        SetDescription(description);
        char* text = icalcomponent_as_ical_string_r(m_event.get());
        if (text) out.append(text);
        icalmemory_free_buffer(text);
    }

private:
    icalproperty* Add(icalproperty* property) {
        icalcomponent_add_property(m_event.get(), property);
        return property;
    }

    // The values are changed where they are, which spares libical making a
    // value and freeing the old one for every property of every event.
    static void SetText(icalproperty* property, const std::string& text) {
        icalvalue_set_text(icalproperty_get_value(property), text.c_str());
    }
    static void SetDate(icalproperty* property, year_month_day date) {
        icalvalue_set_date(icalproperty_get_value(property), DateValue(date));
    }

    // A writer is given its days in date order, and only the last day that
    // can be written has no end: once gone, the end is never needed again.
    void SetEnd(std::optional<year_month_day> end) {
        if (!m_end) return;
        if (end)
            SetDate(m_end, *end);
        else
            Remove(m_end);
    }

    // The description is the last property, so it can come and go.
    void SetDescription(const std::string& description) {
        if (description.empty()) {
            if (m_description) Remove(m_description);
        } else if (m_description) {
            SetText(m_description, description);
        } else {
            m_description = Add(icalproperty_new_description(description.c_str()));
        }
    }

    void Remove(icalproperty*& property) {
        icalcomponent_remove_property(m_event.get(), property);
        icalproperty_free(property);
        property = nullptr;
    }

    Component m_event;
    icalproperty* m_uid = nullptr;
    icalproperty* m_start = nullptr;
    icalproperty* m_end = nullptr;
    icalproperty* m_summary = nullptr;
    icalproperty* m_description = nullptr;
};

std::string AsText(icalcomponent* component) {
    char* text = icalcomponent_as_ical_string_r(component);
    std::string out(text ? text : "");
    icalmemory_free_buffer(text);
    return out;
}

// The calendar's own lines without events, split where its events go: before
// the END line and from it on. libical writes them as it writes any calendar.
std::pair<std::string, std::string> CalendarFrame() {
    Component calendar(icalcomponent_new_vcalendar());
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(kProductId));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    std::string head = AsText(calendar.get());
    const std::size_t end = head.rfind("END:VCALENDAR");
    std::string tail = end == std::string::npos ? std::string() : head.substr(end);
    head.resize(head.size() - tail.size());
    return {std::move(head), std::move(tail)};
}

// Puts the last width decimal digits of value, with leading zeros.
char* PutDigits(char* out, unsigned value, int width) {
    for (int i = width - 1; i >= 0; --i, value /= 10) out[i] = static_cast<char>('0' + value % 10);
    return out + width;
}

void WriteDay(year_month_day date, const DayTexts& texts, DayEventWriter& events, std::string& out) {
    static const std::string none;
    const std::size_t count = std::max(texts.titles.size(), texts.memos.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& memo = i < texts.memos.size() ? texts.memos[i] : none;
        if (i < texts.titles.size())
            events.Write(date, static_cast<int>(i), texts.titles[i], memo, out);
        else
            events.Write(date, static_cast<int>(i), FirstLine(memo), memo, out);
    }
}

// The events of a run of whole days for each batch, made by one worker
// through its own VEVENT.
class DayEventBatches final : public CBatchMaker {
public:
    DayEventBatches(const DatedLists& lists, std::span<const ListPlace> starts, icaltimetype stamp)
        : m_lists(lists), m_starts(starts), m_events(stamp) {}

    void Make(std::size_t batch, std::string& bytes) override {
        for (DayWalk walk(m_lists, m_starts[batch], m_starts[batch + 1]); !walk.Done();) {
            const DayWalk::Day day = walk.Next();
            CollectTexts(day.titles, m_texts.titles);
            CollectTexts(day.memos, m_texts.memos);
            WriteDay(year_month_day{sys_days{days{day.day}}}, m_texts, m_events, bytes);
        }
    }

private:
    const DatedLists& m_lists;
    std::span<const ListPlace> m_starts;
    DayEventWriter m_events;
    DayTexts m_texts; // kept for its room
};

} // namespace

std::string DayEventUid(year_month_day date, int index) {
    char uid[40] = "vemora-day-";
    char* end = uid + std::char_traits<char>::length(uid);
    end = PutDigits(end, static_cast<unsigned>(static_cast<int>(date.year())), 4);
    end = PutDigits(end, static_cast<unsigned>(date.month()), 2);
    end = PutDigits(end, static_cast<unsigned>(date.day()), 2);
    if (index > 0) {
        *end++ = '-';
        end = std::to_chars(end, std::end(uid), index + 1).ptr;
    }
    return std::string(uid, end);
}

void WriteICalendar(const CDocumentRecords& records, sys_seconds stamp, CByteSink& out, BatchThreads threads) {
    const DatedLists lists{InDateOrder(records.dayTitleList), InDateOrder(records.dayMemoList)};
    const std::vector<ListPlace> starts = BatchStarts(lists);
    const auto [head, tail] = CalendarFrame();
    // What libical shares between threads, the UTC zone, is made here,
    // before any worker starts; each worker has its own component, and
    // libical keeps its temporary buffers and its error per thread.
    const icaltimetype stampValue = icaltime_from_timet_with_zone(
        static_cast<std::time_t>(stamp.time_since_epoch().count()), 0, icaltimezone_get_utc_timezone());

    out.Write(head);
    WriteBatchesInOrder(
        starts.size() - 1, threads, [&] { return std::make_unique<DayEventBatches>(lists, starts, stampValue); }, out);
    out.Write(tail);
}

std::string FormatICalendar(const CDocumentRecords& records, sys_seconds stamp) {
    std::string text;
    CStringSink sink(text);
    WriteICalendar(records, stamp, sink);
    return text;
}
