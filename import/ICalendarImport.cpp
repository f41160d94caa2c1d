/*
 * Turns the bytes of an iCalendar file into an import plan of day titles and memos. FindParts
 * first walks the content lines, checks how components nest, and notes where the zones and events
 * lie and which starts are overridden. PlanICalendarImport then loads the zones; CEventReader
 * parses one event after another with libical, works out its days in Japan's time and hands them
 * to CDayPlanner, whose Finish fills the plan. Zones and overrides are gathered from the whole
 * file before the first event is read, because an event may depend on a zone or an override that
 * stands further down.
 */
#include "import/ICalendarImport.h"

#include "export/ExchangeText.h"
#include "import/ContentLines.h"
#include "import/DayPlanner.h"

#include <libical/ical.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

using namespace std::chrono;

namespace {

constexpr int kMaxDays = 31;
// Steps of a rule's iterator for one event, matched or not: a rule that
// matches rarely or never cannot keep the import busy.
constexpr int kMaxRuleSteps = 200000;
// LocalOf drops a moment whose written year lies outside these bounds, and CEventReader::Read
// stops an event of several days from running past the last one.
constexpr int kFirstYear = 1;
constexpr int kLastYear = 3000;
constexpr seconds kJapanOffset = hours{9}; // Japan keeps no summer time
constexpr std::string_view kOwnUidPrefix = "vemora-day-";

struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;
struct ZoneFree {
    // The 1 has libical free the zone structure itself along with what it holds.
    void operator()(icaltimezone* z) const { icaltimezone_free(z, 1); }
};
using Zone = std::unique_ptr<icaltimezone, ZoneFree>;
struct IteratorFree {
    void operator()(icalrecur_iterator* it) const { icalrecur_iterator_free(it); }
};

// The lambda takes unsigned char because std::toupper is undefined for the negative values that a
// plain char may have for bytes above 127.
bool IEquals(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::ranges::equal(a, b, [](unsigned char x, unsigned char y) {
               return std::toupper(x) == std::toupper(y);
           });
}

// A day and, for a timed moment, its minute, in Japan's local time.
struct LocalMoment {
    sys_days day;
    std::optional<minutes> time;
};

// Returns nothing for a null, invalid or out-of-range time, which callers take as "no such
// moment". A date without a time is returned before any zone is looked at, so an all-day event
// never moves to a neighbouring day. A zoned time may: 20:00 UTC on 1 May becomes 29:00 in Japan,
// that is 05:00 on 2 May.
std::optional<LocalMoment> LocalOf(icaltimetype t) {
    if (icaltime_is_null_time(t) || !icaltime_is_valid_time(t)) return std::nullopt;
    if (t.year < kFirstYear || t.year > kLastYear || t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31)
        return std::nullopt;
    const year_month_day date{year{t.year}, month{static_cast<unsigned>(t.month)}, day{static_cast<unsigned>(t.day)}};
    if (!date.ok()) return std::nullopt;
    if (t.is_date) return LocalMoment{sys_days{date}, std::nullopt};
    const seconds wall = hours{t.hour} + minutes{t.minute} + seconds{t.second};
    if (!t.zone) return LocalMoment{sys_days{date}, floor<minutes>(wall)}; // floating: as written
    // The moment in UTC from the date and the zone's offset on it.
    const icaltimezone* zone = t.zone;
    int isDaylight = 0;
    // The offset is what the zone adds to UTC at this time, summer time included, so it is
    // subtracted to get back to UTC.
    const int offset = icaltimezone_get_utc_offset(const_cast<icaltimezone*>(zone), &t, &isDaylight);
    const sys_seconds utc = sys_days{date} + wall - seconds{offset};
    const sys_seconds japan = utc + kJapanOffset;
    const sys_days localDay = floor<days>(japan);
    return LocalMoment{localDay, floor<minutes>(japan - localDay)};
}

// Expects a time within one day, as LocalOf gives it: 605 minutes become "10:05".
std::string ClockText(minutes time) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(time.count() / 60),
                  static_cast<int>(time.count() % 60));
    return text;
}

// The zones of the file's VTIMEZONE components by TZID; others are looked
// for among libical's own.
class CZones {
public:
    // Text that libical cannot read as a zone is passed over without an error; times naming that
    // zone then depend on libical's built-in ones. Ownership moves in two steps: the component
    // stays with its unique_ptr until the zone has accepted it, and is released right after, so
    // that it is freed exactly once.
    void Add(std::string_view text) {
        Component component = Parse(text);
        if (!component || icalcomponent_isa(component.get()) != ICAL_VTIMEZONE_COMPONENT) return;
        Zone zone(icaltimezone_new());
        if (!icaltimezone_set_component(zone.get(), component.get())) return;
        component.release(); // the zone owns it now
        if (const char* tzid = icaltimezone_get_tzid(zone.get())) m_zones[tzid] = std::move(zone);
    }
    icaltimezone* Find(const char* tzid) const {
        if (!tzid) return nullptr;
        // The file's own definition wins over a built-in zone of the same name. The pointer
        // returned stays owned by this object or by libical, and ends up inside icaltimetype
        // values, so the CZones must outlive their use.
        if (const auto it = m_zones.find(tzid); it != m_zones.end()) return it->second.get();
        return icaltimezone_get_builtin_timezone(tzid);
    }
    static Component Parse(std::string_view text) {
        return Component(icalparser_parse_string(std::string(text).c_str()));
    }

private:
    std::map<std::string, Zone, std::less<>> m_zones;
};

// A time property's value with its TZID's zone.
icaltimetype ZonedTime(icalproperty* property, icaltimetype value, const CZones& zones) {
    // A TZID that Find does not know leaves the value as libical parsed it; without a zone,
    // LocalOf then takes it as floating.
    if (icalparameter* tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER)) {
        if (icaltimezone* zone = zones.Find(icalparameter_get_tzid(tzid))) value.zone = zone;
    }
    return value;
}

// Reads the day out of a UID that begins with our prefix and eight digits; what follows the digits
// is ignored. 20240501 splits into 20240501 / 10000 = 2024, 202405 % 100 = 5 and 20240501 % 100 =
// 1. Eight digits fit an int, so stoi cannot overflow, and an impossible date such as 20240230
// gives nothing.
std::optional<year_month_day> OwnUidDate(std::string_view uid) {
    if (!uid.starts_with(kOwnUidPrefix) || uid.size() < kOwnUidPrefix.size() + 8) return std::nullopt;
    const std::string_view digits = uid.substr(kOwnUidPrefix.size(), 8);
    if (!std::ranges::all_of(digits, [](unsigned char c) { return std::isdigit(c); })) return std::nullopt;
    const int value = std::stoi(std::string(digits));
    const year_month_day date{year{value / 10000}, month{static_cast<unsigned>(value / 100 % 100)},
                              day{static_cast<unsigned>(value % 100)}};
    return date.ok() ? std::optional(date) : std::nullopt;
}

// A recurrence's start as the file writes it, to tell an overridden
// occurrence (its RECURRENCE-ID) from the others.
std::string TimeKey(icaltimetype t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d%s%02d%02d%02d", t.year, t.month, t.day, t.is_date ? "" : "T",
                  t.is_date ? 0 : t.hour, t.is_date ? 0 : t.minute, t.is_date ? 0 : t.second);
    return text;
}

using Overrides = std::set<std::pair<std::string, std::string>>; // UID, start

// Places the events of one file on days, one Read for each event. It holds references to the
// planner, zones and overrides, which must outlive it.
class CEventReader {
public:
    CEventReader(CDayPlanner& days, const CZones& zones, const Overrides& overrides, const CImportRange& range)
        : m_days(days), m_zones(zones), m_overrides(overrides), m_from(sys_days{range.from}), m_to(sys_days{range.to}) {
    }

    // False when the text is no event libical can read.
    bool Read(std::string_view text) {
        const Component event = CZones::Parse(text);
        if (!event || icalcomponent_isa(event.get()) != ICAL_VEVENT_COMPONENT) return false;
        // A cancelled event counts as read but is not placed. FindParts has noted its
        // RECURRENCE-ID by then whatever its status, so a cancelled override is still among the
        // overrides.
        if (icalcomponent_get_status(event.get()) == ICAL_STATUS_CANCELLED) return true;
        icalproperty* startProperty = icalcomponent_get_first_property(event.get(), ICAL_DTSTART_PROPERTY);
        if (!startProperty) return true; // nothing to place on a day
        const icaltimetype start = ZonedTime(startProperty, icalproperty_get_dtstart(startProperty), m_zones);
        const auto first = LocalOf(start);
        if (!first) return true;

        const char* uid = icalcomponent_get_uid(event.get());
        const std::string summary =
            icalcomponent_get_summary(event.get()) ? icalcomponent_get_summary(event.get()) : "";
        const char* description = icalcomponent_get_description(event.get());
        CDayPlanner::Occurrence occurrence;
        occurrence.description = description ? description : "";
        const auto ownDate = OwnUidDate(uid ? uid : "");
        // Our export gives a day with a memo and no title its memo's first line as summary.
        occurrence.memoOnly =
            ownDate && !IsBlank(occurrence.description) && summary == FirstLine(occurrence.description);
        // For our own export the day in the UID decides, not DTSTART, and neither recurrence nor
        // length is looked at. DTSTART must still be there and be valid, as the returns above come
        // first.
        if (ownDate) {
            occurrence.date = *ownDate;
            occurrence.title = summary;
            m_days.Add(occurrence);
            ++m_occurrences;
            return true;
        }
        // The length is worked out once, from the event's own start, and applied to each of its
        // occurrences.
        const int dayCount = DayCount(event.get(), start, *first);
        for (const LocalMoment& moment : Starts(event.get(), start, uid ? uid : "")) {
            for (int i = 0; i < dayCount; ++i) {
                const sys_days day = moment.day + days{i};
                if (year_month_day{day}.year() > year{kLastYear}) break;
                occurrence.date = year_month_day{day};
                // The clock time goes on the first day alone. An event from 22:00 to 01:00 reads
                // "22:00 " and its summary on the first day and the bare summary on the second.
                occurrence.title = i == 0 && moment.time ? ClockText(*moment.time) + " " + summary : summary;
                m_days.Add(occurrence);
                ++m_occurrences;
            }
        }
        return true;
    }

    // The occurrences placed so far, each day of an event of several days counted.
    long long Occurrences() const { return m_occurrences; }

private:
    // The days the event covers: from its start to its end (DTEND, which an
    // all-day event does not include, or DURATION), at least 1, at most 31.
    int DayCount(icalcomponent* event, icaltimetype start, const LocalMoment& first) const {
        // Stays null when the event has neither DTEND nor DURATION; LocalOf then gives nothing and
        // the event covers one day.
        icaltimetype end = icaltime_null_time();
        if (icalproperty* p = icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY))
            end = ZonedTime(p, icalproperty_get_dtend(p), m_zones);
        else if (icalproperty* d = icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY))
            end = icaltime_add(start, icalproperty_get_duration(d));
        const auto last = LocalOf(end);
        if (!last || last->day < first.day) return 1;
        // An end at midnight, or the day after an all-day event, is not one of its days.
        const bool endsOnItsDay = last->time && *last->time > minutes{0};
        // All-day from 1 May with DTEND 3 May: 2 + 0 = 2 days. From 22:00 on 1 May to 01:00 on 2
        // May: 1 + 1 = 2 days, but to 00:00 on 2 May 1 + 0 = 1. An end equal to an all-day start
        // gives 0, which the clamp raises to 1.
        const auto count = (last->day - first.day).count() + (endsOnItsDay ? 1 : 0);
        return static_cast<int>(std::clamp<long long>(count, 1, kMaxDays));
    }

    // The local starts of the event's occurrences: its start alone, or for a
    // repeating event those within the range.
    std::vector<LocalMoment> Starts(icalcomponent* event, icaltimetype start, const std::string& uid) const {
        std::vector<icaltimetype> starts;
        bool repeats = false;
        for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY); p;
             p = icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY)) {
            // Set even when the rule yields nothing, so such an event is still held to the range,
            // with DTSTART as its one sure candidate.
            repeats = true;
            AddRuleStarts(icalproperty_get_rrule(p), start, starts);
        }
        for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(event, ICAL_RDATE_PROPERTY)) {
            repeats = true;
            const icaldatetimeperiodtype rdate = icalproperty_get_rdate(p);
            // An RDATE holds either a time or a period; of a period the start is what counts.
            const icaltimetype t = icaltime_is_null_time(rdate.time) ? rdate.period.start : rdate.time;
            starts.push_back(ZonedTime(p, t, m_zones));
        }
        // A single event is taken wherever it lies, without the range. An event that overrides an
        // occurrence normally comes through here too, so the check against m_overrides below does
        // not remove it by its own key.
        if (!repeats) {
            std::vector<LocalMoment> one;
            if (const auto moment = LocalOf(start)) one.push_back(*moment);
            return one;
        }
        starts.push_back(start); // DTSTART is always the first occurrence
        std::vector<icaltimetype> excluded;
        for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(event, ICAL_EXDATE_PROPERTY))
            excluded.push_back(ZonedTime(p, icalproperty_get_exdate(p), m_zones));

        std::vector<LocalMoment> moments;
        // DTSTART usually comes out of the rule as well, and an RDATE may repeat a start, so
        // moments are kept once by local day and minute. All-day starts use -1 for the minute,
        // which sets them apart from a start at 00:00.
        std::set<std::pair<sys_days, minutes>> seen;
        for (const icaltimetype& t : starts) {
            if (IsExcluded(t, excluded) || m_overrides.contains({uid, TimeKey(t)})) continue;
            const auto moment = LocalOf(t);
            if (!moment || moment->day < m_from || moment->day > m_to) continue;
            if (!seen.insert({moment->day, moment->time.value_or(minutes{-1})}).second) continue;
            moments.push_back(*moment);
            if (moments.size() >= static_cast<std::size_t>(kMaxOccurrences)) break;
        }
        // The starts were joined as rules, RDATEs, DTSTART, so they are not in order yet. Order
        // matters to CDayPlanner, where the first occurrence on a day without a title becomes its
        // title; with -1 an all-day start comes before the timed ones.
        std::ranges::sort(moments, {},
                          [](const LocalMoment& m) { return std::pair(m.day, m.time.value_or(minutes{-1})); });
        return moments;
    }

    // When either side is a bare date the written dates are compared, so EXDATE 20240501 removes a
    // start at 10:00 on that day. Two times are compared as moments, so 01:00 UTC matches 10:00 in
    // a Tokyo zone.
    static bool IsExcluded(icaltimetype t, const std::vector<icaltimetype>& excluded) {
        return std::ranges::any_of(excluded, [&](const icaltimetype& x) {
            if (x.is_date || t.is_date) return x.year == t.year && x.month == t.month && x.day == t.day;
            return icaltime_compare(x, t) == 0;
        });
    }

    // Appends the rule's starts around the range, with a day to spare on both sides; Starts does
    // the exact cut. If libical cannot make an iterator, nothing is added.
    void AddRuleStarts(icalrecurrencetype rule, icaltimetype start, std::vector<icaltimetype>& starts) const {
        std::unique_ptr<icalrecur_iterator, IteratorFree> it(icalrecur_iterator_new(rule, start));
        if (!it) return;
        // A rule without a count may begin where the range does.
        if (rule.count == 0) {
            // One day early, because the iterator runs in the event's own zone: 20:00 on 9 May in
            // New York is already 09:00 on 10 May in Japan. The time of day is kept from the
            // start; only the date is replaced.
            const year_month_day from{m_from - days{1}};
            icaltimetype at = start;
            at.year = static_cast<int>(from.year());
            at.month = static_cast<int>(static_cast<unsigned>(from.month()));
            at.day = static_cast<int>(static_cast<unsigned>(from.day()));
            if (icaltime_compare(at, start) > 0) icalrecur_iterator_set_start(it.get(), at);
        }
        // Starts before the range cost a step but are not counted as found. A daily rule with a
        // count could thus be followed for some 547 years before the steps run out.
        for (int step = 0, found = 0; step < kMaxRuleSteps && found < kMaxOccurrences; ++step) {
            icaltimetype next = icalrecur_iterator_next(it.get());
            if (icaltime_is_null_time(next)) break;
            // Gives the start's zone to the result, so that LocalOf converts it just as it does
            // DTSTART.
            next.zone = start.zone;
            const auto moment = LocalOf(next);
            // The iterator runs forward in time, so nothing after this start can fall back into
            // the range.
            if (!moment || moment->day > m_to + days{1}) break;
            if (moment->day < m_from - days{1}) continue;
            starts.push_back(next);
            ++found;
        }
    }

    CDayPlanner& m_days;
    const CZones& m_zones;
    const Overrides& m_overrides;
    sys_days m_from, m_to;
    long long m_occurrences = 0;
};

// The components of the calendar, found by their BEGIN and END lines, with
// every line checked to be a content line.
struct CCalendarParts {
    struct Part {
        // Byte offsets into the file, from the start of the BEGIN line to the end of the matching
        // END line, so that the part can be cut out and parsed alone.
        std::size_t begin, end;
        int lineNumber;
    };
    std::vector<Part> zones, events;
    Overrides overrides;
};

std::string What(const std::string& path) { return "ファイル \"" + path + "\" はiCalendar形式として読み込めません: "; }

bool IsContentLine(const CContentLine& line) {
    if (!line.HasColon() || line.name.empty()) return false;
    return std::ranges::all_of(line.name, [](unsigned char c) { return std::isalnum(c) || c == '-'; });
}

// Keeps a stack of the open components' names. At depth 1 the reader is directly inside VCALENDAR,
// so a BEGIN there starts a part and the END that returns there closes it. Throws CImportError
// with the line number at the first line that breaks the structure.
CCalendarParts FindParts(std::string_view bytes, const std::string& path) {
    CContentLineReader reader(bytes, false);
    CContentLine line;
    if (!reader.Next(line) || line.name != "BEGIN" || !IEquals(line.value(), "VCALENDAR"))
        throw CImportError(What(path) + "iCalendar形式のファイルではありません");
    CCalendarParts parts;
    std::vector<std::string> open{"VCALENDAR"};
    CCalendarParts::Part part{};
    std::string uid, recurrenceId;
    while (reader.Next(line)) {
        // A NUL is refused because CZones::Parse hands libical a C string, which would end at it
        // and lose the rest of the component.
        if (!IsContentLine(line) || line.text.find('\0') != std::string::npos)
            throw CImportError(What(path) + std::to_string(line.lineNumber) + "行目が読めません");
        // Besides refusing data after the calendar, a second calendar included, this ensures that
        // open.back() below has an element.
        if (open.empty())
            throw CImportError(What(path) + std::to_string(line.lineNumber) +
                               "行目: END:VCALENDARの後にデータがあります");
        std::string component(line.value());
        std::ranges::transform(component, component.begin(),
                               [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        if (line.name == "BEGIN") {
            if (open.size() == 1) {
                part = {line.begin, 0, line.lineNumber};
                uid.clear();
                recurrenceId.clear();
            }
            open.push_back(component);
        } else if (line.name == "END") {
            if (open.back() != component)
                throw CImportError(What(path) + std::to_string(line.lineNumber) + "行目: BEGIN:" + open.back() +
                                   "に合わないENDがあります");
            open.pop_back();
            if (open.size() == 1) {
                part.end = line.end;
                if (component == "VTIMEZONE") parts.zones.push_back(part);
                if (component == "VEVENT") {
                    parts.events.push_back(part);
                    if (!recurrenceId.empty()) parts.overrides.insert({uid, recurrenceId});
                }
            }
        } else if (open.size() == 2 && open.back() == "VEVENT") {
            if (line.name == "UID") uid = line.value();
            if (line.name == "RECURRENCE-ID") {
                recurrenceId = line.value();
                // TimeKey writes no Z, so 20240501T100000Z has to be kept as 20240501T100000 to be
                // found.
                if (recurrenceId.ends_with('Z') || recurrenceId.ends_with('z')) recurrenceId.pop_back();
                if (recurrenceId.size() == 15 && recurrenceId[8] != 'T') recurrenceId.clear();
            }
        }
    }
    if (!open.empty()) throw CImportError(What(path) + "ファイルが途中で終わっています（END:VCALENDARがありません）");
    return parts;
}

} // namespace

CImportRange DefaultImportRange(year_month_day today) {
    // Moving 29 February by whole years can give a day that does not exist: 29 February 2024 plus
    // two years becomes 28 February 2026.
    const auto clampDay = [](year_month_day d) { return d.ok() ? d : year_month_day{d.year() / d.month() / last}; };
    return {clampDay(today - years{1}), clampDay(today + years{2})};
}

CImportPlan PlanICalendarImport(CDocumentRecords& records, std::string_view bytes, const std::string& path,
                                const CImportRange& range) {
    // Keeps libical from aborting the program on malformed input, so this must come before the
    // first parse; failures then show as null results.
    icalerror_set_errors_are_fatal(0);
    const CCalendarParts parts = FindParts(bytes, path);
    CZones zones;
    for (const auto& zone : parts.zones) zones.Add(bytes.substr(zone.begin, zone.end - zone.begin));

    CImportPlan plan(ImportKind::events);
    // The planner writes into plan and the reader into the planner, so they are declared in this
    // order and nothing is complete before Finish.
    CDayPlanner days(records, plan);
    CEventReader reader(days, zones, parts.overrides, range);
    for (const auto& event : parts.events) {
        if (!reader.Read(bytes.substr(event.begin, event.end - event.begin)))
            throw CImportError(What(path) + std::to_string(event.lineNumber) + "行目からの予定が読めません");
        // Checked after each event, which is often enough: one event adds at most 5000 starts
        // times 31 days, 155000 occurrences.
        if (reader.Occurrences() > kMaxImportOccurrences)
            throw CImportError(What(path) + "予定が多すぎます（繰り返しを含めて" +
                               std::to_string(kMaxImportOccurrences) + "件まで）");
    }
    days.Finish();
    return plan;
}
