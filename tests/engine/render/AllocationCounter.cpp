/*
 * Replaces the global allocation functions with malloc and free, and tallies allocations while a
 * counter is alive. A counter remembers the running total at its start and reports the difference,
 * so several may overlap.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<size_t> gAllocations{0};
std::atomic<int> gCounters{0};

void* Allocate(size_t size) {
    if (gCounters.load(std::memory_order_relaxed) > 0)
        gAllocations.fetch_add(1);
    // malloc(0) may return null, which would be mistaken for running out of memory, so one byte is
    // requested.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(size_t size) {
    return Allocate(size);
}
void* operator new[](size_t size) {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}

namespace render_test {

AllocationCounter::AllocationCounter() : _start(gAllocations.load()) {
    ++gCounters;
}
AllocationCounter::~AllocationCounter() {
    --gCounters;
}
size_t AllocationCounter::Count() const {
    return gAllocations.load() - _start;
}

}  // namespace render_test
