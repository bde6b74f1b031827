/*
 * Asks the system for the process's current and peak physical memory, turning each answer into
 * bytes and any failure into zero.
 */
#include "ResidentMemory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

namespace app {

size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t totalPages = 0;
    size_t residentPages = 0;
    if (!(statm >> totalPages >> residentPages))
        return 0;
    // The counts are in pages: 1000 resident pages of 4096 bytes give 4096000 bytes.
    const long pageSize = sysconf(_SC_PAGESIZE);
    return pageSize > 0 ? residentPages * static_cast<size_t>(pageSize) : 0;
}

size_t PeakResidentBytes() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0 || usage.ru_maxrss < 0)
        return 0;
#ifdef __APPLE__
    return static_cast<size_t>(usage.ru_maxrss);  // bytes there
#else
    return static_cast<size_t>(usage.ru_maxrss) * 1024;  // kilobytes
#endif
}

}  // namespace app
