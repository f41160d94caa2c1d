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
#include <string_view>
#include <tuple>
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
// A worker's buffer of a day's texts keeps its room for the next day up to
// this size; one that grew past it for a day of huge memos is given back.
constexpr std::size_t kKeptDayTextBytes = 256 * 1024;

struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// The day of a record whose keys are a date that can be written, counted
// from 1970-01-01.
std::optional<int32_t> DayOf(const CText& t) {
    if (t.key1 < 1 || t.key1 > kLastYear || t.key2 < 1 || t.key2 > 12 || t.key3 < 1 || t.key3 > 31) return std::nullopt;
    const year_month_day date{year{t.key1}, month{static_cast<unsigned>(t.key2)}, day{static_cast<unsigned>(t.key3)}};
    if (!date.ok()) return std::nullopt;
    return static_cast<int32_t>(sys_days{date}.time_since_epoch().count());
}

// The records of one list that have a date, in date order and on one day in
// list order, each with its day, which is worked out once. A pointer and a
// day each: the export holds twelve bytes for every dated record, and its
// texts are converted only when their day is written.
struct DatedList {
    std::vector<const CText*> records;
    std::vector<int32_t> days; // of records

    std::size_t size() const { return records.size(); }
};

// Sorted with each day beside its record, so that no comparison reads a
// record; the pairs live only while sorting.
void SortByDay(DatedList& list) {
    std::vector<std::pair<int32_t, const CText*>> keyed;
    keyed.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) keyed.emplace_back(list.days[i], list.records[i]);
    std::ranges::stable_sort(keyed, {}, &std::pair<int32_t, const CText*>::first);
    for (std::size_t i = 0; i < list.size(); ++i) std::tie(list.days[i], list.records[i]) = keyed[i];
}

DatedList InDateOrder(const CTextList& list) {
    DatedList dated;
    dated.records.reserve(static_cast<std::size_t>(list.GetCount()));
    dated.days.reserve(static_cast<std::size_t>(list.GetCount()));
    bool ordered = true;
    for (const CText& t : list) {
        if (const auto day = DayOf(t)) {
            ordered = ordered && (dated.days.empty() || *day >= dated.days.back());
            dated.records.push_back(&t);
            dated.days.push_back(*day);
        }
    }
    if (!ordered) SortByDay(dated); // most lists are in order already
    return dated;
}

// The day titles and the day memos that have a date, each list in date order.
struct DatedLists {
    DatedList titles;
    DatedList memos;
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
    static int32_t HeadDay(const DatedList& list, std::size_t at, std::size_t to) {
        return at < to ? list.days[at] : INT32_MAX;
    }
    static std::span<const CText* const> Take(const DatedList& list, std::size_t& at, std::size_t to, int32_t day) {
        const std::size_t first = at;
        while (at < to && list.days[at] == day) ++at;
        return {list.records.data() + first, at - first};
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
        for (const CText* t : day.titles) textBytes += static_cast<std::size_t>(t->text.GetLength());
        for (const CText* t : day.memos) textBytes += static_cast<std::size_t>(t->text.GetLength());
        records += day.titles.size() + day.memos.size();
        if (records >= kBatchRecords || textBytes >= kBatchTextBytes || walk.Done()) {
            starts.push_back(walk.Place());
            records = textBytes = 0;
        }
    }
    return starts;
}

// The events of one day as libical takes their texts: the i-th title with
// the i-th memo as its description, and a memo beyond the titles with its
// first line as summary. Blank texts make none. The texts are converted into
// one buffer that keeps its room from day to day, each ended by a NUL.
class DayTexts {
public:
    struct Event {
        const char* summary;
        const char* description; // empty for none
    };

    std::span<const Event> Collect(std::span<const CText* const> titles, std::span<const CText* const> memos) {
        if (m_bytes.capacity() > kKeptDayTextBytes) std::string().swap(m_bytes);
        m_bytes.assign(1, '\0'); // the empty text, at 0
        m_titles.clear();
        m_memos.clear();
        Add(titles, m_titles);
        Add(memos, m_memos);
        m_placed.clear();
        for (std::size_t i = 0; i < std::max(m_titles.size(), m_memos.size()); ++i) {
            const Piece memo = i < m_memos.size() ? m_memos[i] : Piece{};
            m_placed.push_back({i < m_titles.size() ? m_titles[i].offset : AddFirstLine(memo), memo.offset});
        }
        // Pointers only now: adding a text may have moved the buffer.
        m_events.clear();
        for (const auto& [summary, description] : m_placed)
            m_events.push_back({m_bytes.data() + summary, m_bytes.data() + description});
        return m_events;
    }

private:
    struct Piece {
        std::size_t offset = 0;
        std::size_t size = 0;
    };

    void Add(std::span<const CText* const> records, std::vector<Piece>& pieces) {
        for (const CText* r : records) {
            const std::size_t offset = m_bytes.size();
            AppendExchangeText(r->text, m_bytes);
            const std::size_t size = m_bytes.size() - offset;
            if (IsBlank(std::string_view(m_bytes).substr(offset))) {
                m_bytes.resize(offset);
            } else {
                m_bytes += '\0';
                pieces.push_back({offset, size});
            }
        }
    }

    std::size_t AddFirstLine(Piece memo) {
        m_bytes.reserve(m_bytes.size() + memo.size + 1); // the line is copied from the buffer itself
        const std::string_view line = FirstLineOf(std::string_view(m_bytes).substr(memo.offset, memo.size));
        const std::size_t offset = m_bytes.size();
        m_bytes.append(line);
        m_bytes += '\0';
        return offset;
    }

    std::string m_bytes;
    std::vector<Piece> m_titles, m_memos;
    std::vector<std::pair<std::size_t, std::size_t>> m_placed; // summary and description
    std::vector<Event> m_events;
};

icaltimetype DateValue(year_month_day date) {
    static const icaltimetype kNoDate = icaltime_null_date();
    icaltimetype value = kNoDate;
    value.year = static_cast<int>(date.year());
    value.month = static_cast<int>(static_cast<unsigned>(date.month()));
    value.day = static_cast<int>(static_cast<unsigned>(date.day()));
    return value;
}

// Puts the last width decimal digits of value, with leading zeros.
char* PutDigits(char* out, unsigned value, int width) {
    for (int i = width - 1; i >= 0; --i, value /= 10) out[i] = static_cast<char>('0' + value % 10);
    return out + width;
}

// The UID of the day's events without the count of the event; room enough
// for the count.
struct DayUid {
    static constexpr std::string_view kPrefix = "vemora-day-";
    char text[40];
    char* end; // of the date

    explicit DayUid(year_month_day date) {
        end = std::ranges::copy(kPrefix, text).out;
        end = PutDigits(end, static_cast<unsigned>(static_cast<int>(date.year())), 4);
        end = PutDigits(end, static_cast<unsigned>(date.month()), 2);
        end = PutDigits(end, static_cast<unsigned>(date.day()), 2);
    }
    DayUid(const DayUid&) = delete;
    DayUid& operator=(const DayUid&) = delete;

    // The UID of the day's event index, ended by a NUL; valid until the next call.
    std::string_view Of(int index) {
        char* last = end;
        if (index > 0) {
            *last++ = '-';
            last = std::to_chars(last, std::end(text) - 1, index + 1).ptr;
        }
        *last = '\0';
        return {text, static_cast<std::size_t>(last - text)};
    }
};

// One VEVENT of a worker, through which it writes event after event: the
// property values are changed where they are for each, which spares libical
// making a value and freeing the old one for every property of every event,
// while libical still writes every event. One with a description and one
// without, so that no property is added or removed from event to event.
class ReusedEvent {
public:
    ReusedEvent(icaltimetype stamp, bool described) : m_event(icalcomponent_new_vevent()) {
        m_uid = Add(icalproperty_new_uid(""));
        Add(icalproperty_new_dtstamp(stamp));
        m_start = Add(icalproperty_new_dtstart(icaltime_null_date()));
        m_end = Add(icalproperty_new_dtend(icaltime_null_date()));
        m_summary = Add(icalproperty_new_summary(""));
        if (described) m_description = Add(icalproperty_new_description(""));
    }

    // The days of the events from now on: from start, until end when there
    // is one. The days come in date order, and only the last day that can be
    // written has no end: once gone, the end is never needed again.
    void SetDays(year_month_day start, std::optional<year_month_day> end) {
        SetDate(m_start, start);
        if (!m_end) return;
        if (end) {
            SetDate(m_end, *end);
        } else {
            icalcomponent_remove_property(m_event.get(), m_end);
            icalproperty_free(m_end);
            m_end = nullptr;
        }
    }

    // Appends the event to out; description only when the event has one.
    void Write(const char* uid, const char* summary, const char* description, std::string& out) {
        SetText(m_uid, uid);
        SetText(m_summary, summary);
        if (m_description) SetText(m_description, description);
        char* text = icalcomponent_as_ical_string_r(m_event.get());
        if (text) out.append(text);
        icalmemory_free_buffer(text);
    }

private:
    icalproperty* Add(icalproperty* property) {
        icalcomponent_add_property(m_event.get(), property);
        return property;
    }
    static void SetText(icalproperty* property, const char* text) {
        icalvalue_set_text(icalproperty_get_value(property), text);
    }
    static void SetDate(icalproperty* property, year_month_day date) {
        icalvalue_set_date(icalproperty_get_value(property), DateValue(date));
    }

    Component m_event;
    icalproperty* m_uid = nullptr;
    icalproperty* m_start = nullptr;
    icalproperty* m_end = nullptr;
    icalproperty* m_summary = nullptr;
    icalproperty* m_description = nullptr; // the last property, if any
};

// All-day events of day after day. On the last day that can be written the
// end is left out, which RFC 5545 reads as one day all the same.
class DayEventWriter {
public:
    explicit DayEventWriter(icaltimetype stamp) : m_plain(stamp, false), m_described(stamp, true) {}

    // Appends the events of the day to out, each with its UID.
    void WriteDay(year_month_day date, std::span<const DayTexts::Event> events, std::string& out) {
        const year_month_day next{sys_days{date} + days{1}};
        const auto end = next.year() <= year{kLastYear} ? std::optional(next) : std::nullopt;
        m_plain.SetDays(date, end);
        m_described.SetDays(date, end);
        DayUid uid(date);
        for (std::size_t i = 0; i < events.size(); ++i) {
            const DayTexts::Event& e = events[i];
            ReusedEvent& event = *e.description == '\0' ? m_plain : m_described;
            event.Write(uid.Of(static_cast<int>(i)).data(), e.summary, e.description, out);
        }
    }

private:
    ReusedEvent m_plain;
    ReusedEvent m_described;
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

// The events of a run of whole days for each batch, made by one worker
// through its own VEVENT.
class DayEventBatches final : public CBatchMaker {
public:
    DayEventBatches(const DatedLists& lists, std::span<const ListPlace> starts, icaltimetype stamp)
        : m_lists(lists), m_starts(starts), m_events(stamp) {}

    void Make(std::size_t batch, std::string& bytes) override {
        for (DayWalk walk(m_lists, m_starts[batch], m_starts[batch + 1]); !walk.Done();) {
            const DayWalk::Day day = walk.Next();
            m_events.WriteDay(year_month_day{sys_days{days{day.day}}}, m_texts.Collect(day.titles, day.memos), bytes);
        }
    }

private:
    const DatedLists& m_lists;
    std::span<const ListPlace> m_starts;
    DayEventWriter m_events;
    DayTexts m_texts; // kept for its room
};

} // namespace

std::string DayEventUid(year_month_day date, int index) { return std::string(DayUid(date).Of(index)); }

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
