/*
 * Walks the times from newest to oldest and lets three rules, recent, daily and weekly, mark what
 * they keep; one mark is enough. The result follows the order of the input, not that of the walk.
 */
#include "backup/RetentionRule.h"

#include <algorithm>
#include <numeric>
#include <set>

namespace backup {
namespace {

using namespace std::chrono;

// The day of the user's calendar, counted from 1970-01-01.
long long LocalDay(Seconds time, seconds utcOffset) { return floor<days>(time + utcOffset).time_since_epoch().count(); }

// Weeks from Monday to Sunday; 1970-01-01 was a Thursday.
long long LocalWeek(Seconds time, seconds utcOffset) {
    // Day 0 was a Thursday, so adding 3 puts the start of week 0 on Monday, day -3; Monday, day 4,
    // gives 7 / 7 = 1.
    const long long shifted = LocalDay(time, utcOffset) + 3;
    // Division truncates towards zero, so negative values are shifted first: Sunday, day -4, gives
    // (-1 - 6) / 7 = -1, not week 0.
    return shifted >= 0 ? shifted / 7 : (shifted - 6) / 7;
}

} // namespace

std::vector<bool> KeptGenerations(std::span<const Seconds> times, Seconds now, seconds utcOffset) {
    std::vector<std::size_t> newestFirst(times.size());
    std::iota(newestFirst.begin(), newestFirst.end(), std::size_t{0});
    std::stable_sort(newestFirst.begin(), newestFirst.end(),
                     [&](std::size_t a, std::size_t b) { return times[a] > times[b]; });

    std::vector<bool> kept(times.size(), false);
    const long long today = LocalDay(now, utcOffset);
    const long long thisWeek = LocalWeek(now, utcOffset);
    int recent = 0;
    std::set<long long> daysTaken, weeksTaken;
    for (const std::size_t i : newestFirst) {
        if (times[i] > now - kRecentSpan && recent < kRecentCount) {
            kept[i] = true;
            ++recent;
        }
        // The first seen of a day or week is its newest.
        const long long day = LocalDay(times[i], utcOffset);
        // Today is one of the 14: if today is day 100, days 87 to 100 count. A copy already kept
        // as recent still takes its day, so no older one is kept for it.
        if (day > today - kDailyCount && daysTaken.insert(day).second) kept[i] = true;
        const long long week = LocalWeek(times[i], utcOffset);
        if (week > thisWeek - kWeeklyCount && weeksTaken.insert(week).second) kept[i] = true;
    }
    return kept;
}

} // namespace backup
