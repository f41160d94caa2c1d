/*
 * Turns a time and a sequence into a generation's file name and back, and a time into ISO text.
 * GenerationName and ParseGenerationName must agree on every position in the name, since a copy
 * whose name does not parse is neither listed nor pruned by the store.
 */
#include "backup/Generation.h"

#include <cstdio>

namespace backup {
namespace {

using namespace std::chrono;

struct CBrokenDown {
    int year, month, day, hour, minute, second;
};

CBrokenDown BreakDown(Seconds time) {
    // floor rounds towards the past even before 1970, so the clock part is never negative.
    const sys_days day = floor<days>(time);
    const year_month_day date(day);
    const hh_mm_ss clock(time - day);
    return {int(date.year()),           int(unsigned(date.month())),  int(unsigned(date.day())),
            int(clock.hours().count()), int(clock.minutes().count()), int(clock.seconds().count())};
}

// The number of the digits at text[from, from + count), or nothing.
std::optional<int> Digits(std::string_view text, std::size_t from, std::size_t count) {
    int value = 0;
    // The range is not checked against the length of text; the caller does that first.
    for (std::size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// Only its length, 23, is used; the positions are written out in ParseGenerationName.
constexpr std::string_view kPattern = "YYYYMMDDTHHMMSSZ-NN.vmr";

} // namespace

std::string GenerationName(Seconds time, int sequence) {
    const CBrokenDown t = BreakDown(time);
    char name[64];
    // A sequence of 100 would make the name 24 characters long, and it would no longer parse.
    std::snprintf(name, sizeof name, "%04d%02d%02dT%02d%02d%02dZ-%02d.vmr", t.year, t.month, t.day, t.hour, t.minute,
                  t.second, sequence);
    return name;
}

std::optional<CGenerationKey> ParseGenerationName(std::string_view name) {
    // The length is compared first, because substr throws when it starts beyond the end of a
    // shorter name.
    if (name.size() != kPattern.size() || name.substr(8, 1) != "T" || name.substr(15, 2) != "Z-" ||
        name.substr(19) != ".vmr")
        return std::nullopt;
    const auto y = Digits(name, 0, 4), mo = Digits(name, 4, 2), d = Digits(name, 6, 2);
    const auto h = Digits(name, 9, 2), mi = Digits(name, 11, 2), s = Digits(name, 13, 2), n = Digits(name, 17, 2);
    if (!y || !mo || !d || !h || !mi || !s || !n) return std::nullopt;
    const year_month_day date{year(*y), month(unsigned(*mo)), day(unsigned(*d))};
    // Eight digits can still be no date, such as 20240230, which ok() refuses.
    if (!date.ok() || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;
    return CGenerationKey{sys_days(date) + hours(*h) + minutes(*mi) + seconds(*s), *n};
}

std::string IsoTime(Seconds time) {
    const CBrokenDown t = BreakDown(time);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

} // namespace backup
