// The four pages of the organiser. The number of each is what the profile
// ("joutai") holds, so it never changes.
#pragma once

enum class Mode : int { schedule = 0, mail = 1, timetable = 2, fuel = 3 };

// The number the profile holds.
constexpr int ModeNumber(Mode mode) { return static_cast<int>(mode); }

// Whether a number read from the profile, or a Mode made from one, names one of
// the pages.
constexpr bool IsModeNumber(int number) {
    return number >= ModeNumber(Mode::schedule) && number <= ModeNumber(Mode::fuel);
}
