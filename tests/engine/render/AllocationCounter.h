#pragma once

#include <cstddef>

namespace render_test {

// Counts calls of the global operator new made by this process (the test binary replaces
// it) while at least one counter is alive.
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    size_t Count() const;

private:
    size_t _start;
};

}  // namespace render_test
