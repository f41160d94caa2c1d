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

// A day title or day memo with a date, found in its list; its text is
// converted only when its day is written. Sixteen bytes: the export holds one
// for every dated record.
struct DayRecord {
    const CText* record;
    int32_t day; // since 1970-01-01
    bool memo;

    sys_days date() const { return sys_days{days{day}}; }
};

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

void AddDated(const CTextList& list, bool memo, std::vector<DayRecord>& records) {
    for (const CText& t : list)
        if (const auto date = DateOf(t))
            records.push_back({&t, static_cast<int32_t>(sys_days{*date}.time_since_epoch().count()), memo});
}

// Every dated record, by date; on one day the titles in list order, then the
// memos in list order.
std::vector<DayRecord> DatedRecords(const CDocumentRecords& records) {
    std::vector<DayRecord> dated;
    dated.reserve(static_cast<std::size_t>(records.dayTitleList.GetCount()) +
                  static_cast<std::size_t>(records.dayMemoList.GetCount()));
    AddDated(records.dayTitleList, false, dated);
    const auto memos = dated.begin() + static_cast<std::ptrdiff_t>(dated.size());
    AddDated(records.dayMemoList, true, dated);
    // Lists kept in date order, as most are, need only be merged; the merge
    // takes the title first where a title and a memo share a day.
    const auto byDay = [](const DayRecord& a, const DayRecord& b) { return a.day < b.day; };
    if (std::is_sorted(dated.begin(), memos, byDay) && std::is_sorted(memos, dated.end(), byDay))
        std::inplace_merge(dated.begin(), memos, dated.end(), byDay);
    else
        std::stable_sort(dated.begin(), dated.end(), byDay);
    return dated;
}

// Where the batches of events begin in dated, each batch a run of whole
// days; the last entry is the end of dated.
std::vector<std::size_t> BatchStarts(std::span<const DayRecord> dated) {
    std::vector<std::size_t> starts;
    std::size_t records = 0;
    std::size_t textBytes = 0;
    for (std::size_t i = 0; i < dated.size(); ++i) {
        const bool full = records >= kBatchRecords || textBytes >= kBatchTextBytes;
        if (i == 0 || (full && dated[i].day != dated[i - 1].day)) {
            starts.push_back(i);
            records = textBytes = 0;
        }
        ++records;
        textBytes += static_cast<std::size_t>(dated[i].record->text.GetLength());
    }
    starts.push_back(dated.size());
    return starts;
}

void CollectTexts(std::span<const DayRecord> day, DayTexts& texts) {
    texts.titles.clear();
    texts.memos.clear();
    for (const DayRecord& r : day) {
        std::string text = ExchangeText(r.record->text);
        if (!IsBlank(text)) (r.memo ? texts.memos : texts.titles).push_back(std::move(text));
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
    DayEventBatches(std::span<const DayRecord> dated, std::span<const std::size_t> starts, icaltimetype stamp)
        : m_dated(dated), m_starts(starts), m_events(stamp) {}

    void Make(std::size_t batch, std::string& bytes) override {
        const auto end = m_dated.begin() + static_cast<std::ptrdiff_t>(m_starts[batch + 1]);
        for (auto first = m_dated.begin() + static_cast<std::ptrdiff_t>(m_starts[batch]); first != end;) {
            const auto last = std::find_if(first, end, [&](const DayRecord& r) { return r.day != first->day; });
            CollectTexts({first, last}, m_texts);
            WriteDay(year_month_day{first->date()}, m_texts, m_events, bytes);
            first = last;
        }
    }

private:
    std::span<const DayRecord> m_dated;
    std::span<const std::size_t> m_starts;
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
    const std::vector<DayRecord> dated = DatedRecords(records);
    const std::vector<std::size_t> starts = BatchStarts(dated);
    const auto [head, tail] = CalendarFrame();
    // What libical shares between threads, the UTC zone, is made here,
    // before any worker starts; each worker has its own component, and
    // libical keeps its temporary buffers and its error per thread.
    const icaltimetype stampValue = icaltime_from_timet_with_zone(
        static_cast<std::time_t>(stamp.time_since_epoch().count()), 0, icaltimezone_get_utc_timezone());

    out.Write(head);
    WriteBatchesInOrder(
        starts.size() - 1, threads, [&] { return std::make_unique<DayEventBatches>(dated, starts, stampValue); }, out);
    out.Write(tail);
}

std::string FormatICalendar(const CDocumentRecords& records, sys_seconds stamp) {
    std::string text;
    CStringSink sink(text);
    WriteICalendar(records, stamp, sink);
    return text;
}
