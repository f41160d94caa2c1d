// The retention rule as a table of generation times against one moment: what
// it keeps of the last day, of each of the last 14 days and of each of the
// last 12 weeks, and what goes.
#include "backup/RetentionRule.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace std::chrono;
using backup::KeptGenerations;
using backup::Seconds;

namespace {

// "2024-03-13 11:00" in UTC.
Seconds At(const char* text) {
    int y, mo, d, h, mi;
    if (std::sscanf(text, "%d-%d-%d %d:%d", &y, &mo, &d, &h, &mi) != 5) throw std::invalid_argument(text);
    return sys_days(year(y) / month(unsigned(mo)) / day(unsigned(d))) + hours(h) + minutes(mi);
}

// A Wednesday; the week began on Monday 2024-03-11.
const Seconds kNow = At("2024-03-13 12:00");

struct Generation {
    std::string time;
    bool kept;
};

struct Case {
    const char* what;
    int utcOffsetHours;
    std::vector<Generation> generations;
};

// Twenty-five generations a minute apart, the newest first, all of today.
std::vector<Generation> TwentyFiveOfToday() {
    std::vector<Generation> generations;
    for (int i = 0; i < 25; ++i) {
        char time[32];
        std::snprintf(time, sizeof time, "2024-03-13 11:%02d", 59 - i);
        generations.push_back({time, i < 20});
    }
    return generations;
}

const Case kCases[] = {
    {"every generation of the last 24 hours",
     0,
     {{"2024-03-13 11:00", true}, {"2024-03-13 10:00", true}, {"2024-03-12 12:01", true}}},
    {"beyond twenty in a day: the newest twenty", 0, TwentyFiveOfToday()},
    {"an older day: only its newest",
     0,
     {{"2024-03-10 18:00", true}, {"2024-03-10 09:00", false}, {"2024-03-10 08:00", false}}},
    {"the 14th day back is the last kept for its day",
     0,
     {{"2024-03-03 10:00", true}, {"2024-02-29 10:00", true}, {"2024-02-28 10:00", false}}},
    {"beyond 14 days: the newest of each week, for 12 weeks",
     0,
     {{"2024-02-21 10:00", true},
      {"2024-02-20 10:00", false},
      {"2023-12-28 10:00", true},
      {"2023-12-27 10:00", false},
      {"2023-12-20 10:00", false}}},
    {"days follow the user's clock: UTC", 0, {{"2024-03-11 16:00", true}, {"2024-03-11 14:00", false}}},
    {"days follow the user's clock: nine hours ahead, two days",
     9,
     {{"2024-03-11 16:00", true}, {"2024-03-11 14:00", true}}},
    {"a clock put back: a generation after now is recent", 0, {{"2024-03-14 08:00", true}}},
    {"nothing to keep", 0, {}},
};

} // namespace

TEST(RetentionRule, KeepsWhatTheTableSays) {
    for (const Case& c : kCases) {
        std::vector<Seconds> times;
        for (const Generation& g : c.generations) times.push_back(At(g.time.c_str()));
        const std::vector<bool> kept = KeptGenerations(times, kNow, hours(c.utcOffsetHours));
        ASSERT_EQ(kept.size(), times.size()) << c.what;
        for (std::size_t i = 0; i < times.size(); ++i)
            EXPECT_EQ(kept[i], c.generations[i].kept) << c.what << ": " << c.generations[i].time;
    }
}

TEST(RetentionRule, TheOrderOfTheTimesDoesNotMatter) {
    const std::vector<Seconds> times{At("2024-03-10 09:00"), At("2024-03-13 11:00"), At("2024-03-10 18:00")};
    EXPECT_EQ(KeptGenerations(times, kNow, hours(0)), (std::vector<bool>{false, true, true}));
}

TEST(RetentionRule, SavesEveryHourForAMonthLeaveAGenerationPerDayAndWeek) {
    // Pruned after each save, as the program does: what is kept for its day
    // must survive the later saves, or older days would empty out.
    std::vector<Seconds> kept;
    const Seconds start = At("2024-02-01 00:00");
    Seconds now = start;
    for (; now < start + days(60); now += hours(1)) {
        kept.push_back(now);
        const std::vector<bool> keep = KeptGenerations(kept, now, hours(0));
        std::vector<Seconds> next;
        for (std::size_t i = 0; i < kept.size(); ++i)
            if (keep[i]) next.push_back(kept[i]);
        kept = next;
    }
    now -= hours(1);
    int older = 0;
    for (const Seconds t : kept) older += t <= now - hours(24) ? 1 : 0;
    // 20 of the last day; one for each of the 13 days before today; one for
    // each earlier week of the twelve.
    EXPECT_EQ(int(kept.size()) - older, 20);
    EXPECT_GE(older, 13);
    EXPECT_LE(older, 13 + 11);
    EXPECT_LT(kept.front(), now - days(30)); // the weeks reach back
}
