#pragma once

#include <cstddef>

namespace app {

// Bytes of this process held in physical memory now (the second field of /proc/self/statm,
// in pages). Zero where the system does not say.
size_t ResidentBytes();
// The most this process has held in physical memory so far (getrusage's ru_maxrss). Zero
// where the system does not say.
size_t PeakResidentBytes();

}  // namespace app
