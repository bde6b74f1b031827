#include "ResidentMemory.h"

#include <unistd.h>

#include <fstream>

namespace app {

size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t totalPages = 0;
    size_t residentPages = 0;
    if (!(statm >> totalPages >> residentPages))
        return 0;
    const long pageSize = sysconf(_SC_PAGESIZE);
    return pageSize > 0 ? residentPages * static_cast<size_t>(pageSize) : 0;
}

}  // namespace app
