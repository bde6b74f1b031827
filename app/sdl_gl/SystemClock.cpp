#include "SystemClock.h"

#include <chrono>

namespace app {

int64_t SystemClock::NowUtcTicks() const {
    // The system clock counts from the Unix epoch (in UTC, leap seconds aside); ticks are
    // 100 ns units from 0001-01-01.
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, engine::Clock::kTicksPerSecond>>;
    const auto sinceEpoch =
        std::chrono::floor<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return engine::Clock::kUnixEpochTicks + sinceEpoch.count();
}

}  // namespace app
