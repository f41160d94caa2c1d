#include "export/ICalendarExport.h"

#include "export/ExchangeText.h"

#include <libical/ical.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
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

// The non-blank titles and memos of one day, in list order.
struct DayTexts {
    std::vector<std::string> titles;
    std::vector<std::string> memos;
};

std::optional<year_month_day> DateOf(const CText& t) {
    if (t.key1 < 1 || t.key1 > kLastYear || t.key2 < 1 || t.key2 > 12 || t.key3 < 1 || t.key3 > 31) return std::nullopt;
    const year_month_day date{year{t.key1}, month{static_cast<unsigned>(t.key2)}, day{static_cast<unsigned>(t.key3)}};
    return date.ok() ? std::optional(date) : std::nullopt;
}

void Collect(const CTextList& list, std::vector<std::string> DayTexts::*texts,
             std::map<year_month_day, DayTexts>& days) {
    for (const CText& t : list) {
        const auto date = DateOf(t);
        std::string text = ExchangeText(t.text);
        if (date && !IsBlank(text)) (days[*date].*texts).push_back(std::move(text));
    }
}

icaltimetype DateValue(year_month_day date) {
    icaltimetype value = icaltime_null_date();
    value.year = static_cast<int>(date.year());
    value.month = static_cast<int>(static_cast<unsigned>(date.month()));
    value.day = static_cast<int>(static_cast<unsigned>(date.day()));
    return value;
}

// An all-day event. On the last day that can be written the end is left out,
// which RFC 5545 reads as one day all the same.
Component DayEvent(year_month_day date, int index, const std::string& summary, const std::string& description,
                   icaltimetype stamp) {
    Component event(icalcomponent_new_vevent());
    icalcomponent_add_property(event.get(), icalproperty_new_uid(DayEventUid(date, index).c_str()));
    icalcomponent_add_property(event.get(), icalproperty_new_dtstamp(stamp));
    icalcomponent_add_property(event.get(), icalproperty_new_dtstart(DateValue(date)));
    const year_month_day next{sys_days{date} + days{1}};
    if (next.year() <= year{kLastYear})
        icalcomponent_add_property(event.get(), icalproperty_new_dtend(DateValue(next)));
    icalcomponent_add_property(event.get(), icalproperty_new_summary(summary.c_str()));
    if (!description.empty())
        icalcomponent_add_property(event.get(), icalproperty_new_description(description.c_str()));
    return event;
}

std::string AsText(icalcomponent* calendar) {
    char* text = icalcomponent_as_ical_string_r(calendar);
    std::string out(text ? text : "");
    icalmemory_free_buffer(text);
    return out;
}

} // namespace

std::string DayEventUid(year_month_day date, int index) {
    char uid[48];
    std::snprintf(uid, sizeof uid, "vemora-day-%04d%02u%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return index == 0 ? std::string(uid) : std::string(uid) + "-" + std::to_string(index + 1);
}

std::string FormatICalendar(const CDocumentRecords& records, sys_seconds stamp) {
    std::map<year_month_day, DayTexts> days;
    Collect(records.dayTitleList, &DayTexts::titles, days);
    Collect(records.dayMemoList, &DayTexts::memos, days);

    Component calendar(icalcomponent_new_vcalendar());
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(kProductId));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    const icaltimetype stampValue = icaltime_from_timet_with_zone(
        static_cast<std::time_t>(stamp.time_since_epoch().count()), 0, icaltimezone_get_utc_timezone());

    for (const auto& [date, texts] : days) {
        const std::size_t events = std::max(texts.titles.size(), texts.memos.size());
        for (std::size_t i = 0; i < events; ++i) {
            const std::string memo = i < texts.memos.size() ? texts.memos[i] : std::string();
            const std::string summary = i < texts.titles.size() ? texts.titles[i] : FirstLine(memo);
            icalcomponent_add_component(calendar.get(),
                                        DayEvent(date, static_cast<int>(i), summary, memo, stampValue).release());
        }
    }
    return AsText(calendar.get());
}
