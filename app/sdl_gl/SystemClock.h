#pragma once

#include "engine/services/Clock.h"

namespace app {

// The device's wall clock for the game's Platform: offline time between two runs of the app
// and session lengths are measured with it.
class SystemClock final : public engine::Clock {
public:
    int64_t NowUtcTicks() const override;
};

}  // namespace app
