// The physics bridge against raw Bullet, side by side in one run, on the scenes the game
// stresses: a settled brick wall (S1), the wall hit by a volley of cannon balls (S2), each with
// 300 and 1,200 bricks, the wall standing awake, and the cannon's 600-step ballistic prediction
// against the big wall. Every benchmark times the two sides in alternating blocks of the same work
// and reports
//   raw_us, bridge_us   time per step (per prediction for the ray loop)
//   ratio               bridge / raw (median over blocks); goals: <= 1.15 for steps, <= 1.2
//                       for the ray loop
//   allocs_per_step     heap allocations inside our steps (goal 0 once warmed up)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/words/GameLayers.h"
#include "physics/RawBulletScene.h"
#include "support/AllocationCounter.h"
#include "support/PhysicsScenarios.h"

namespace {

using bench::RawBulletScene;
using testing_support::BrickWall;

constexpr float kStep = RawBulletScene::kStep;

BrickWall WallOf(int64_t bricks) {
    return bricks <= 300 ? BrickWall{.width = 20, .height = 15}
                         : BrickWall{.width = 40, .height = 30};
}

// The same scene through our bridge: components on scene objects, stepped by the world.
class BridgeScene {
public:
    BridgeScene(const BrickWall& wall, bool asleep) { Build(wall, asleep); }
    // A fresh wall in the same scene and world, as the game keeps its world across levels.
    void Reset(const BrickWall& wall, bool asleep) {
        _scene.UnloadSceneObjects();
        Build(wall, asleep);
    }
    void Launch(glm::vec3 origin, glm::vec3 velocity) {
        testing_support::LaunchBall(_scene, origin, velocity);
    }
    void Step() { _world.Step(kStep); }
    bool Ray(glm::vec3 from, glm::vec3 to, uint32_t mask) {
        engine::RaycastHit hit;
        return engine::Physics::Linecast(_scene, from, to, {mask}, hit);
    }

private:
    void Build(const BrickWall& wall, bool asleep) {
        testing_support::AddGround(_scene);
        for (engine::Rigidbody* brick : testing_support::BuildBrickWall(_scene, wall, asleep)) {
            brick->gameObject().AddComponent<testing_support::ReleaseWhenHit>();
        }
    }

    engine::Scene _scene{1};
    engine::PhysicsWorld& _world = _scene.System<engine::PhysicsWorld>();
};

using Clock = std::chrono::steady_clock;

template <class Work>
double Seconds(Work&& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Time and allocations of both sides over a benchmark's iterations. Each iteration times one
// block of the same work on each side, back to back, so both see the same machine; the ratio
// reported is the median of the per-block ratios, which other processes on a shared machine
// disturb far less than the totals.
struct SideBySide {
    double raw = 0.0;
    double bridge = 0.0;
    uint64_t bridgeAllocations = 0;
    int64_t units = 0;  // steps or predictions, per side
    std::vector<double> ratios;

    void Add(double rawSeconds, double bridgeSeconds, int64_t blockUnits) {
        raw += rawSeconds;
        bridge += bridgeSeconds;
        units += blockUnits;
        if (rawSeconds > 0.0)
            ratios.push_back(bridgeSeconds / rawSeconds);
    }

    // Times one block of raw Bullet's work and then the same on our side, counting our side's
    // allocations unless told not to (a block that builds as it goes); returns both seconds.
    template <class RawWork, class BridgeWork>
    double TimeBlock(RawWork rawWork, BridgeWork bridgeWork, int64_t blockUnits,
                     bool countAllocations = true) {
        const double r = Seconds(rawWork);
        const uint64_t before = bench::Allocations();
        const double b = Seconds(bridgeWork);
        if (countAllocations)
            bridgeAllocations += bench::Allocations() - before;
        Add(r, b, blockUnits);
        return r + b;
    }

    void Report(benchmark::State& state, int64_t stepsPerUnit) {
        const double perUnit = units > 0 ? 1e6 / static_cast<double>(units) : 0.0;
        state.counters["raw_us"] = raw * perUnit;
        state.counters["bridge_us"] = bridge * perUnit;
        if (!ratios.empty()) {
            std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
            state.counters["ratio"] = ratios[ratios.size() / 2];
        }
        state.counters["allocs_per_step"] =
            static_cast<double>(bridgeAllocations) / static_cast<double>(units * stepsPerUnit);
    }
};

// S1: a settled wall, stepped. Blocks of steps alternate between the sides so that both see
// the same machine.
void BM_SettledWall(benchmark::State& state) {
    constexpr int kBlock = 10;
    const BrickWall wall = WallOf(state.range(0));
    RawBulletScene raw(wall, true);
    BridgeScene bridge(wall, true);
    for (int i = 0; i < 20; ++i) {  // warm up contact lists and pools
        raw.Step();
        bridge.Step();
    }
    SideBySide total;
    for (auto _ : state) {
        state.SetIterationTime(total.TimeBlock(
            [&] {
                for (int i = 0; i < kBlock; ++i)
                    raw.Step();
            },
            [&] {
                for (int i = 0; i < kBlock; ++i)
                    bridge.Step();
            },
            kBlock));
    }
    total.Report(state, 1);
}
BENCHMARK(BM_SettledWall)->Arg(300)->Arg(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);

// S1 awake: the same wall standing with every brick awake, as it is for the first moments
// after it is built or woken. Each iteration builds both walls afresh (not timed) and times
// steps in alternating blocks; the 0.4 s they cover is shorter than a brick takes to fall
// asleep.
void BM_AwakeWall(benchmark::State& state) {
    constexpr int kBlock = 5;
    constexpr int kBlocks = 4;
    const BrickWall wall = WallOf(state.range(0));
    RawBulletScene raw(wall, false);
    BridgeScene bridge(wall, false);
    SideBySide total;
    bool first = true;
    for (auto _ : state) {
        if (!first) {
            raw.Reset(wall, false);
            bridge.Reset(wall, false);
        }
        double iterationSeconds = 0.0;
        for (int block = 0; block < kBlocks; ++block) {
            iterationSeconds += total.TimeBlock(
                [&] {
                    for (int i = 0; i < kBlock; ++i)
                        raw.Step();
                },
                [&] {
                    for (int i = 0; i < kBlock; ++i)
                        bridge.Step();
                },
                kBlock, !first);
        }
        first = false;
        state.SetIterationTime(iterationSeconds);
    }
    total.Report(state, 1);
}
BENCHMARK(BM_AwakeWall)->Arg(300)->Arg(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);

// S2: the settled wall hit by 30 balls, one every 0.2 s at 30 m/s; 6.4 s of simulation per
// side per iteration, each on a fresh wall in the same world. The two volleys advance in
// lockstep, one step each in turn, so both sides see the same machine. Launching is not
// timed, only the steps; allocations are counted from the second iteration on, once the
// world's lists have grown to the scene.
void BM_WallVolley(benchmark::State& state) {
    constexpr int kSteps = 320;
    const BrickWall wall = WallOf(state.range(0));
    const std::vector<testing_support::BallShot> shots =
        testing_support::VolleyAtWall(wall, 30, 0.2f, 30.0f);
    RawBulletScene raw(wall, true);
    BridgeScene bridge(wall, true);
    SideBySide total;
    uint64_t warmAllocations = 0;
    int64_t warmSteps = 0;
    bool first = true;
    for (auto _ : state) {
        if (!first) {
            raw.Reset(wall, true);
            bridge.Reset(wall, true);
        }
        double r = 0.0;
        double b = 0.0;
        uint64_t allocations = 0;
        size_t next = 0;
        for (int step = 0; step < kSteps; ++step) {
            while (next < shots.size() && shots[next].time <= step * kStep + 1e-4f) {
                raw.Launch(shots[next].origin, shots[next].velocity);
                bridge.Launch(shots[next].origin, shots[next].velocity);
                ++next;
            }
            auto stepBridge = [&] {
                const uint64_t before = bench::Allocations();
                b += Seconds([&] { bridge.Step(); });
                allocations += bench::Allocations() - before;
            };
            // Alternate which side goes first, so neither always runs on the other's cache.
            if (step % 2 == 0) {
                r += Seconds([&] { raw.Step(); });
                stepBridge();
            } else {
                stepBridge();
                r += Seconds([&] { raw.Step(); });
            }
        }
        if (!first) {
            warmAllocations += allocations;
            warmSteps += kSteps;
        }
        first = false;
        total.Add(r, b, kSteps);
        state.SetIterationTime(r + b);
    }
    total.Report(state, 1);
    state.counters["allocs_per_step"] =
        warmSteps > 0 ? static_cast<double>(warmAllocations) / static_cast<double>(warmSteps) : 0.0;
}
BENCHMARK(BM_WallVolley)
    ->Arg(300)
    ->Arg(1200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The cannon's aim: up to 600 rays along a ballistic arc, one per 0.01 s, stopping at the
// first hit, against the settled 1,200-brick wall. The arc clears most of the wall and comes
// down on its top row near the end, so nearly every ray is cast. Both sides cast at most as
// many rays as the bridge needs to its hit. The arc reaches the wall's front face exactly at
// the end of a ray, where Bullet's default cast, with its tolerance, may already report the
// hit one ray before the bridge's exact test (raw_rays).
void BM_BallisticPrediction(benchmark::State& state) {
    constexpr int kMaxRays = 600;
    constexpr float kRayStep = 0.01f;
    const BrickWall wall = WallOf(1200);
    RawBulletScene raw(wall, true);
    BridgeScene bridge(wall, true);
    for (int i = 0; i < 10; ++i) {  // both broadphases settle their trees the same way
        raw.Step();
        bridge.Step();
    }
    const glm::vec3 origin{20.0f, 1.5f, -47.45f};
    const glm::vec3 velocity{0.0f, 31.19f, 8.0f};
    const uint32_t mask = game::GameLayers::kAimMask.bits;
    auto predict = [&](auto& scene, int rays) {
        const glm::vec3 g = engine::Physics::kDefaultGravity;
        for (int i = 0; i < rays; ++i) {
            const glm::vec3 a = testing_support::ArcPoint(origin, velocity, g, i * kRayStep);
            const glm::vec3 b = testing_support::ArcPoint(origin, velocity, g, (i + 1) * kRayStep);
            if (scene.Ray(a, b, mask))
                return i + 1;
        }
        return -1;
    };
    const int rays = predict(bridge, kMaxRays);
    SideBySide total;
    int rawRays = 0;
    int bridgeRays = 0;
    for (auto _ : state) {
        state.SetIterationTime(total.TimeBlock([&] { rawRays = predict(raw, rays); },
                                               [&] { bridgeRays = predict(bridge, rays); }, 1));
    }
    total.Report(state, std::max(rays, 1));
    state.counters["rays"] = bridgeRays;
    state.counters["raw_rays"] = rawRays;
    if (rays < 0 || bridgeRays != rays)
        state.SkipWithError("the bridge's rays met nothing");
    else if (rawRays < rays - 1)
        state.SkipWithError("the two sides hit more than a ray apart");
}
BENCHMARK(BM_BallisticPrediction)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
