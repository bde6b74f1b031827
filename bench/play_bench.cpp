// The real game played by the headless bot (PlayBot) on the main scene with Level0:
//   BM_HeaviestFrame   whole frames of CPU from the cannon's first knock-out of a brick of the
//                      first wall through its collapse: bricks awake and flying, coins
//                      spawning, dust and sounds. Counters worst_ms and mean_ms over those
//                      frames (goal: the worst under 4 ms), bricks_hit when the window ended.
//   BM_HeadlessLevel   one whole bot level, as `bricktrack --headless --bot` plays it:
//                      simulated seconds per wall second with start-up (loading the scene)
//                      and without it (goal: at least 100 either way); the same per second
//                      of this thread's CPU (cpu_* counters), which a busy machine disturbs
//                      less.
//   BM_EveryLevel      each of the thirty levels once, from its own start, as
//                      `bricktrack --headless --levels 0-29` plays them (one content, a scene
//                      per level): simulated seconds per second of CPU while playing and with
//                      start-up (the content, each scene and its level loaded), the worst frame of
//                      the runs and finishes (worst_ms, worst_level) and of the end screens
//                      (turnover_worst_ms: the button's clean-up and the next level's spawn).
//                      Three plays, each frame at the cheapest of its three.
//   BM_FirstFrame      the first frame played of each of the thirty levels, the best of five
//                      tries each (a busy machine only ever adds to a frame): the frame where
//                      every brick of the level settles at once, usually the level's heaviest.
//                      worst_ms and worst_level: the level whose first frame costs most.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AppContent.h"
#include "PlayBot.h"
#include "SceneSteps.h"
#include "engine/core/Scene.h"
#include "game/firing/Brick.h"
#include "game/session/GameController.h"
#include "game/session/Level.h"
#include "support/GameScene.h"

namespace {

// Frames timed from the first knock-out: three seconds of play, enough for the wall's bricks
// to be struck, fly, land and drop their coins.
constexpr int kCollapseFrames = 90;
// Frames a bot level may take before the benchmark gives up on it.
constexpr int kFrameCap = 9000;

int BricksHit() {
    game::GameController* controller = game::GameController::Instance;
    game::Level* level = controller ? controller->CurrentLevel() : nullptr;
    if (!level)
        return 0;
    std::vector<game::Brick*> bricks;
    level->gameObject().GetComponentsInChildren(bricks, true);
    return static_cast<int>(std::count_if(bricks.begin(), bricks.end(),
                                          [](game::Brick* b) { return b->AlreadyHit(); }));
}

void Frame(engine::Scene& scene, app::PlayBot& bot) {
    bot.BeforeFrame();
    scene.Tick(bench::kGameFrame);
    bot.AfterFrame();
}

void BM_HeaviestFrame(benchmark::State& state) {
    double worst = 0.0;
    double total = 0.0;
    int timedFrames = 0;
    int bricksHit = 0;
    for (auto _ : state) {
        app::AppContent content(bench::GameOptions());
        engine::Scene scene(1);
        if (!bench::LoadGame(content, scene, state))
            return;
        app::PlayBot bot(scene);
        int frames = 0;
        while (!bot.Done() && BricksHit() == 0 && frames < kFrameCap) {
            Frame(scene, bot);
            ++frames;
        }
        if (bot.Done() || frames == kFrameCap) {
            state.SkipWithError("the bot's cannon knocked out no brick of Level0");
            return;
        }
        double iterationSeconds = 0.0;
        for (int i = 0; i < kCollapseFrames && !bot.Done(); ++i) {
            const double start = bench::ThreadCpuSeconds();
            Frame(scene, bot);
            const double seconds = bench::ThreadCpuSeconds() - start;
            worst = std::max(worst, seconds);
            iterationSeconds += seconds;
            ++timedFrames;
        }
        total += iterationSeconds;
        bricksHit = BricksHit();
        state.SetIterationTime(iterationSeconds);
    }
    state.counters["worst_ms"] = worst * 1e3;
    state.counters["mean_ms"] = timedFrames > 0 ? total * 1e3 / timedFrames : 0.0;
    state.counters["bricks_hit"] = bricksHit;
}
BENCHMARK(BM_HeaviestFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_HeadlessLevel(benchmark::State& state) {
    double simulated = 0.0;
    // Seconds spent, [0] with start-up and [1] playing only, by the wall and by the CPU.
    double wall[2] = {0.0, 0.0};
    double cpu[2] = {0.0, 0.0};
    for (auto _ : state) {
        const double wallBegin = bench::WallSeconds();
        const double cpuBegin = bench::ThreadCpuSeconds();
        app::AppContent content(bench::GameOptions());
        engine::Scene scene(1);
        if (!bench::LoadGame(content, scene, state))
            return;
        const double wallLoaded = bench::WallSeconds();
        const double cpuLoaded = bench::ThreadCpuSeconds();
        app::PlayBot bot(scene);
        for (int i = 0; i < kFrameCap && !bot.Done(); ++i)
            Frame(scene, bot);
        const double wallEnd = bench::WallSeconds();
        const double cpuEnd = bench::ThreadCpuSeconds();
        if (!bot.Report().won) {
            state.SkipWithError("the bot did not win Level0");
            return;
        }
        simulated += bot.Report().seconds;
        wall[0] += wallEnd - wallBegin;
        wall[1] += wallEnd - wallLoaded;
        cpu[0] += cpuEnd - cpuBegin;
        cpu[1] += cpuEnd - cpuLoaded;
        state.SetIterationTime(wallEnd - wallBegin);
    }
    auto speed = [&](double seconds) { return seconds > 0.0 ? simulated / seconds : 0.0; };
    state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
    state.counters["speed_with_startup"] = speed(wall[0]);
    state.counters["speed_playing"] = speed(wall[1]);
    state.counters["cpu_speed_with_startup"] = speed(cpu[0]);
    state.counters["cpu_speed_playing"] = speed(cpu[1]);
}
BENCHMARK(BM_HeadlessLevel)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// One frame of a bot level: its CPU time, the least of the plays so far, and whether it began
// on the end screen.
struct TimedFrame {
    double seconds = 0.0;
    bool endScreen = false;
};

void BM_EveryLevel(benchmark::State& state) {
    constexpr int kLevels = 30;
    double simulated = 0.0;
    double playing = 0.0;
    double withStartup = 0.0;
    // Every play of a level is the same game, frame for frame: the machine alone makes one
    // frame cost more in one play than in another, so each frame counts at its cheapest.
    std::vector<std::vector<TimedFrame>> frames(kLevels);
    for (auto _ : state) {
        double iterationSeconds = 0.0;
        const double cpuBegin = bench::ThreadCpuSeconds();
        const app::AppOptions options = bench::GameOptions();
        app::AppContent content(options);
        for (int level = 0; level < kLevels; ++level) {
            engine::Scene scene(1);
            if (!app::LoadGameAtLevel(scene, content, options, level, std::cerr)) {
                state.SkipWithError("a level did not load");
                return;
            }
            app::PlayBot bot(scene);
            std::vector<TimedFrame>& timed = frames[level];
            const bool firstPlay = timed.empty();
            for (size_t i = 0; i < static_cast<size_t>(kFrameCap) && !bot.Done(); ++i) {
                const bool endScreen = bot.AtEndScreen();
                const double start = bench::ThreadCpuSeconds();
                if (!app::StepWithBot(scene, content, bot, bench::kGameFrame, std::cerr)) {
                    state.SkipWithError("a scene load failed");
                    return;
                }
                const double seconds = bench::ThreadCpuSeconds() - start;
                if (i >= timed.size())
                    timed.push_back({seconds, endScreen});
                else if (!firstPlay)
                    timed[i].seconds = std::min(timed[i].seconds, seconds);
                iterationSeconds += seconds;
            }
            simulated += bot.Report().seconds;
        }
        withStartup += bench::ThreadCpuSeconds() - cpuBegin;
        playing += iterationSeconds;
        state.SetIterationTime(iterationSeconds);
    }
    // The frames from the end screen on include the button's clean-up and the next level's
    // spawn, reported apart (turnover_worst_ms).
    double worst = 0.0;
    double worstTurnover = 0.0;
    int worstLevel = -1;
    for (int level = 0; level < kLevels; ++level) {
        for (const TimedFrame& frame : frames[level]) {
            double& worstOfKind = frame.endScreen ? worstTurnover : worst;
            if (frame.seconds > worstOfKind) {
                worstOfKind = frame.seconds;
                if (!frame.endScreen)
                    worstLevel = level;
            }
        }
    }
    state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
    state.counters["cpu_speed_playing"] = playing > 0.0 ? simulated / playing : 0.0;
    state.counters["cpu_speed_with_startup"] = withStartup > 0.0 ? simulated / withStartup : 0.0;
    state.counters["worst_ms"] = worst * 1e3;
    state.counters["worst_level"] = worstLevel;
    state.counters["turnover_worst_ms"] = worstTurnover * 1e3;
}
BENCHMARK(BM_EveryLevel)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_FirstFrame(benchmark::State& state) {
    constexpr int kLevels = 30;
    constexpr int kTries = 5;
    const app::AppOptions options = bench::GameOptions();
    app::AppContent content(options);
    double worst = 0.0;
    int worstLevel = -1;
    for (auto _ : state) {
        double iterationSeconds = 0.0;
        for (int level = 0; level < kLevels; ++level) {
            double best = 0.0;
            for (int attempt = 0; attempt < kTries; ++attempt) {
                engine::Scene scene(1);
                if (!app::LoadGameAtLevel(scene, content, options, level, std::cerr)) {
                    state.SkipWithError("a level did not load");
                    return;
                }
                app::PlayBot bot(scene);
                const double start = bench::ThreadCpuSeconds();
                if (!app::StepWithBot(scene, content, bot, bench::kGameFrame, std::cerr)) {
                    state.SkipWithError("a scene load failed");
                    return;
                }
                const double seconds = bench::ThreadCpuSeconds() - start;
                best = attempt == 0 ? seconds : std::min(best, seconds);
            }
            iterationSeconds += best;
            if (best > worst) {
                worst = best;
                worstLevel = level;
            }
        }
        state.SetIterationTime(iterationSeconds);
    }
    state.counters["worst_ms"] = worst * 1e3;
    state.counters["worst_level"] = worstLevel;
}
BENCHMARK(BM_FirstFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
