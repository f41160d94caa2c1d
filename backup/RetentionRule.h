// Which generations of a document are kept: every one of the last 24 hours
// up to 20, the newest of each of the last 14 days and the newest of each of
// the last 12 weeks (weeks begin on Monday). Days and weeks are those of the
// user's clock, told by its offset from UTC. A pure rule of the times alone,
// so that a generation, once kept for its day or week, stays kept for as long
// as that day or week is within reach.
#pragma once

#include "backup/Generation.h"

#include <chrono>
#include <span>
#include <vector>

namespace backup {

inline constexpr int kRecentCount = 20;
inline constexpr std::chrono::hours kRecentSpan{24};
inline constexpr int kDailyCount = 14;
inline constexpr int kWeeklyCount = 12;

// For each of times (in any order), whether it is kept at now. A time after
// now (a clock put back) counts as recent.
std::vector<bool> KeptGenerations(std::span<const Seconds> times, Seconds now, std::chrono::seconds utcOffset);

} // namespace backup
