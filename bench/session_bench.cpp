// Start-up of the game scene to its first frame (the controller spawns Level0 while the scene
// loads), and one level turnover (CleanUp destroys level and vehicle, then SpawnLevel builds
// the next) plus the frame that frees the old objects. Goals: start-up under 150 ms; the
// turnover under 10 ms (5 ms each for its two halves).
#include <benchmark/benchmark.h>

#include <chrono>
#include <iostream>
#include <memory>

#include "AppContent.h"
#include "engine/core/Scene.h"
#include "game/session/GameController.h"

namespace {

app::AppOptions GameOptions() {
    app::AppOptions options;
    options.contentDir = BRICKTRACK_CONTENT_DIR;
    return options;
}

void BM_StartupToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto begin = std::chrono::steady_clock::now();
        app::AppContent content(GameOptions());
        auto scene = std::make_unique<engine::Scene>(1);
        if (!content.LoadInto(*scene, "scenes/Main", std::cerr)) {
            state.SkipWithError("scenes/Main did not load");
            return;
        }
        scene->Tick(1.0f / 30.0f);
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        scene.reset();  // teardown is not part of start-up
    }
}
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LevelTurnover(benchmark::State& state) {
    app::AppContent content(GameOptions());
    engine::Scene scene(1);
    if (!content.LoadInto(scene, "scenes/Main", std::cerr)) {
        state.SkipWithError("scenes/Main did not load");
        return;
    }
    for (int i = 0; i < 10; ++i)
        scene.Tick(1.0f / 30.0f);
    for (auto _ : state) {
        game::GameController::Instance->CleanUp();  // destroys level and vehicle, spawns again
        scene.Tick(1.0f / 30.0f);                   // frees the old objects
    }
    state.counters["objects"] = static_cast<double>(scene.ObjectCount());
}
BENCHMARK(BM_LevelTurnover)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
