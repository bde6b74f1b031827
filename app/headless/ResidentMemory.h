#pragma once

#include <cstddef>

namespace app {

// Bytes of this process held in physical memory now (the second field of /proc/self/statm,
// in pages). Zero where the system does not say.
size_t ResidentBytes();

}  // namespace app
