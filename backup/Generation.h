// One generation: a copy of a document file as it was just before a save
// replaced it, named by the time it was kept.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace backup {

using Seconds = std::chrono::sys_seconds;

struct CGeneration {
    std::string path; // UTF-8
    Seconds time;     // when it was kept, in UTC
    int sequence = 0; // tells apart generations kept within one second
    std::uintmax_t size = 0;
};

// Generations kept within one second are numbered from 0 to this.
inline constexpr int kMaxSequence = 99;

// "20240115T003012Z-00.vmr": the time in UTC, so that names sort as the
// generations were kept whatever the time zone, then the sequence.
std::string GenerationName(Seconds time, int sequence);
struct CGenerationKey {
    Seconds time;
    int sequence = 0;
};
// The time and sequence of a generation's name; nothing for any other name.
std::optional<CGenerationKey> ParseGenerationName(std::string_view name);

// "2024-01-15T00:30:12Z".
std::string IsoTime(Seconds time);

} // namespace backup
