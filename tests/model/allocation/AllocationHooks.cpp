/*
 * While counting is on, records each plain operator new request and throws std::bad_alloc at the
 * set size or number; other requests go to malloc.
 */
#include "AllocationHooks.h"

#include <cstdlib>
#include <new>

void* operator new(std::size_t size) {
    using namespace allocation;
    if (counting) {
        ++requests;
        total += size;
        if (size > largest) largest = size;
        if (size >= failFrom || requests == failAt) throw std::bad_alloc();
    }
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
