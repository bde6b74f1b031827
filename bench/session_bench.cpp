// Start-up of the game scene to its first frame (the controller spawns Level0 while the scene
// loads), CleanUp (which tears level and vehicle down and ends by spawning the next level) and
// SpawnLevel alone. Goals: start-up under 150 ms; SpawnLevel under 5 ms; CleanUp with its
// spawn under 10 ms (5 ms each).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "AppContent.h"
#include "engine/core/Scene.h"
#include "game/camera/CameraController.h"
#include "game/player/Player.h"
#include "game/session/GameController.h"
#include "game/session/Level.h"
#include "support/GameScene.h"

namespace {

// The game scene loaded and run for a few frames, so the vehicle is rolling to the start.
bool LoadAndSettle(app::AppContent& content, engine::Scene& scene, benchmark::State& state) {
    if (!bench::LoadGame(content, scene, state))
        return false;
    for (int i = 0; i < 10; ++i)
        scene.Tick(bench::kGameFrame);
    return true;
}

void BM_StartupToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto begin = std::chrono::steady_clock::now();
        app::AppContent content(bench::GameOptions());
        auto scene = std::make_unique<engine::Scene>(1);
        if (!bench::LoadGame(content, *scene, state))
            return;
        scene->Tick(bench::kGameFrame);
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        scene.reset();  // teardown is not part of start-up
    }
}
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LevelTurnover(benchmark::State& state) {
    app::AppContent content(bench::GameOptions());
    engine::Scene scene(1);
    if (!LoadAndSettle(content, scene, state))
        return;
    for (auto _ : state) {
        game::GameController::Instance->CleanUp();  // destroys level and vehicle, spawns again
        state.PauseTiming();
        scene.Tick(bench::kGameFrame);  // a whole frame, which also frees the old objects
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(scene.ObjectCount());
}
BENCHMARK(BM_LevelTurnover)->Unit(benchmark::kMillisecond);

// SpawnLevel alone: the old level and vehicle are taken down outside the timed part, as
// CleanUp does before it spawns.
void BM_SpawnLevel(benchmark::State& state) {
    app::AppContent content(bench::GameOptions());
    engine::Scene scene(1);
    if (!LoadAndSettle(content, scene, state))
        return;
    game::GameController& controller = *game::GameController::Instance;
    for (auto _ : state) {
        state.PauseTiming();
        if (game::CameraController* camera = controller.camController.Get())
            camera->Reset();
        if (game::Level* level = controller.CurrentLevel())
            scene.Destroy(level->gameObject());
        if (game::Player* player = controller.Player())
            scene.Destroy(player->gameObject());
        scene.Tick(bench::kGameFrame);
        state.ResumeTiming();
        controller.SpawnLevel();
    }
}
BENCHMARK(BM_SpawnLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
