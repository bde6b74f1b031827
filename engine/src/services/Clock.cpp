/*
 * Turns the scene's unscaled time into whole UTC ticks counted from a fixed start.
 */
#include "engine/services/Clock.h"

#include <cmath>

#include "engine/core/Scene.h"

namespace engine {

int64_t SceneTimeClock::NowUtcTicks() const {
    const double ticks = std::floor(_scene->Time().unscaledTime * kTicksPerSecond);
    return kStartUtcTicks + static_cast<int64_t>(ticks);
}

}  // namespace engine
