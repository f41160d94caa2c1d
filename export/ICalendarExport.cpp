#include "export/ICalendarExport.h"

#include "export/ExchangeText.h"

#include <libical/ical.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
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
    AddDated(records.dayMemoList, true, dated);
    std::ranges::stable_sort(dated, {}, &DayRecord::day);
    return dated;
}

DayTexts TextsOf(std::span<const DayRecord> day) {
    DayTexts texts;
    for (const DayRecord& r : day) {
        std::string text = ExchangeText(r.record->text);
        if (!IsBlank(text)) (r.memo ? texts.memos : texts.titles).push_back(std::move(text));
    }
    return texts;
}

icaltimetype DateValue(year_month_day date) {
    icaltimetype value = icaltime_null_date();
    value.year = static_cast<int>(date.year());
    value.month = static_cast<int>(static_cast<unsigned>(date.month()));
    value.day = static_cast<int>(static_cast<unsigned>(date.day()));
    return value;
}

// The all-day events of the calendar, written one after the other through one
// VEVENT whose property values are set anew for each: libical still writes
// every event, but builds its component once. On the last day that can be
// written the end is left out, which RFC 5545 reads as one day all the same.
class DayEventWriter {
public:
    explicit DayEventWriter(icaltimetype stamp) : m_event(icalcomponent_new_vevent()) {
        m_uid = Add(icalproperty_new_uid(""));
        Add(icalproperty_new_dtstamp(stamp));
        m_start = Add(icalproperty_new_dtstart(icaltime_null_date()));
        m_end = Add(icalproperty_new_dtend(icaltime_null_date()));
        m_summary = Add(icalproperty_new_summary(""));
    }

    void Write(year_month_day date, int index, const std::string& summary, const std::string& description,
               CByteSink& out) {
        icalproperty_set_uid(m_uid, DayEventUid(date, index).c_str());
        icalproperty_set_dtstart(m_start, DateValue(date));
        const year_month_day next{sys_days{date} + days{1}};
        SetEnd(next.year() <= year{kLastYear} ? std::optional(next) : std::nullopt);
        icalproperty_set_summary(m_summary, summary.c_str());
        SetDescription(description);
        char* text = icalcomponent_as_ical_string_r(m_event.get());
        if (text) out.Write(text);
        icalmemory_free_buffer(text);
    }

private:
    icalproperty* Add(icalproperty* property) {
        icalcomponent_add_property(m_event.get(), property);
        return property;
    }

    // The days come in date order, and only the last day that can be
    // written has no end: once gone, the end is never needed again.
    void SetEnd(std::optional<year_month_day> end) {
        if (!m_end) return;
        if (end)
            icalproperty_set_dtend(m_end, DateValue(*end));
        else
            Remove(m_end);
    }

    // The description is the last property, so it can come and go.
    void SetDescription(const std::string& description) {
        if (description.empty()) {
            if (m_description) Remove(m_description);
        } else if (m_description) {
            icalproperty_set_description(m_description, description.c_str());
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

void WriteDay(year_month_day date, const DayTexts& texts, DayEventWriter& events, CByteSink& out) {
    const std::size_t count = std::max(texts.titles.size(), texts.memos.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::string memo = i < texts.memos.size() ? texts.memos[i] : std::string();
        const std::string summary = i < texts.titles.size() ? texts.titles[i] : FirstLine(memo);
        events.Write(date, static_cast<int>(i), summary, memo, out);
    }
}

} // namespace

std::string DayEventUid(year_month_day date, int index) {
    char uid[48];
    std::snprintf(uid, sizeof uid, "vemora-day-%04d%02u%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return index == 0 ? std::string(uid) : std::string(uid) + "-" + std::to_string(index + 1);
}

void WriteICalendar(const CDocumentRecords& records, sys_seconds stamp, CByteSink& out) {
    const std::vector<DayRecord> dated = DatedRecords(records);
    const auto [head, tail] = CalendarFrame();
    const icaltimetype stampValue = icaltime_from_timet_with_zone(
        static_cast<std::time_t>(stamp.time_since_epoch().count()), 0, icaltimezone_get_utc_timezone());

    DayEventWriter events(stampValue);
    out.Write(head);
    for (auto first = dated.begin(); first != dated.end();) {
        const auto last = std::find_if(first, dated.end(), [&](const DayRecord& r) { return r.day != first->day; });
        WriteDay(year_month_day{first->date()}, TextsOf({first, last}), events, out);
        first = last;
    }
    out.Write(tail);
}

std::string FormatICalendar(const CDocumentRecords& records, sys_seconds stamp) {
    std::string text;
    CStringSink sink(text);
    WriteICalendar(records, stamp, sink);
    return text;
}
