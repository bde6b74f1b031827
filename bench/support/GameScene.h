#pragma once

// The one home of the benchmarks that run the real game: the main scene with its first level,
// loaded the way the program loads it (AppContent), and the clocks they time it with.

#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <iostream>

#include "AppContent.h"
#include "engine/core/Scene.h"

namespace bench {

constexpr float kGameFrame = 1.0f / 30.0f;  // the headless runner's frame

inline app::AppOptions GameOptions() {
    app::AppOptions options;
    options.contentDir = BRICKTRACK_CONTENT_DIR;
    return options;
}

// Loads the game scene ("scenes/Main", which spawns Level0 as it loads) into `scene`. On a
// content error the benchmark is stopped with a message and false is returned.
inline bool LoadGame(app::AppContent& content, engine::Scene& scene, benchmark::State& state) {
    if (!content.LoadInto(scene, "scenes/Main", std::cerr)) {
        state.SkipWithError("scenes/Main did not load");
        return false;
    }
    return true;
}

// CPU seconds this thread has used: frame costs read on it are not inflated by other
// programs sharing the core.
inline double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

inline double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace bench
