// The global allocation functions of this test program, watched and, when a
// test asks, failing as a full memory would: while counting, every request
// is recorded; a request of failFrom bytes or more, or the failAt-th request
// since the count was reset, throws std::bad_alloc.
#pragma once

#include <cstddef>
#include <limits>

namespace allocation {

inline bool counting = false;
inline std::size_t largest = 0;
inline std::size_t total = 0;
inline long requests = 0;

inline std::size_t failFrom = std::numeric_limits<std::size_t>::max();
inline long failAt = 0; // 0: no request fails by its number

// Starts counting afresh with the given failures.
inline void Watch(std::size_t failFromBytes = std::numeric_limits<std::size_t>::max(), long failAtRequest = 0) {
    largest = total = 0;
    requests = 0;
    failFrom = failFromBytes;
    failAt = failAtRequest;
    counting = true;
}

inline void Stop() {
    counting = false;
    failFrom = std::numeric_limits<std::size_t>::max();
    failAt = 0;
}

} // namespace allocation
