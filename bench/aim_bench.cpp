// The cannon's aim as the game runs it: one 600-step TrajectoryPredictor prediction (the
// launcher's settings, its line redrawn) against the settled 1,200-brick wall, timed side by
// side with raw Bullet ray loops over the same scene, Bullet's rayTest with its default flags:
//   raw_same_path_us   the predictor's own stepped path, as many rays as the prediction cast
//   raw_us             the exact arc, one ray per 0.01 s, as many rays
//   bridge_us          the same rays through our physics bridge (PhysicsWorld::Linecast)
//   aim_us             the prediction
//   ratio              aim / raw_same_path: the prediction against Bullet's own rays over
//                      its path; goal <= 1.1
//   ratio_arc          aim / raw
//   aim_over_bridge    aim / bridge: what the predictor adds to the bridge's rays
//   rays               steps the prediction took up to its hit
//   raw_rays           rays Bullet's loop over the path cast to its hit (-1: none)
//   allocs_per_aim     heap allocations per prediction once warmed up (goal 0)
// and the flight alone (BM_AimFlight): the same 600 steps flown by the pure flight function,
// no rays and no scene; its time is a floor under the prediction's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/firing/TrajectoryFlight.h"
#include "game/firing/TrajectoryPredictor.h"
#include "game/words/GameLayers.h"
#include "physics/RawBulletScene.h"
#include "support/AllocationCounter.h"
#include "support/PhysicsScenarios.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSteps = 600;
constexpr float kStepSeconds = 0.01f;
// The arc clears most of the wall and comes down on its top row near the end, so nearly
// every step casts its ray.
constexpr glm::vec3 kOrigin{20.0f, 1.5f, -47.45f};
constexpr glm::vec3 kVelocity{0.0f, 31.19f, 8.0f};
const testing_support::BrickWall kWall{.width = 40, .height = 30};

template <class Work>
double Seconds(Work&& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Bullet alone along the exact arc, stopping at the first hit or after `rays` rays.
int RawArcLoop(bench::RawBulletScene& raw, uint32_t mask, int rays) {
    const glm::vec3 g = engine::Physics::kDefaultGravity;
    for (int i = 0; i < rays; ++i) {
        const glm::vec3 a = testing_support::ArcPoint(kOrigin, kVelocity, g, i * kStepSeconds);
        const glm::vec3 b =
            testing_support::ArcPoint(kOrigin, kVelocity, g, (i + 1) * kStepSeconds);
        if (raw.Ray(a, b, mask))
            return i + 1;
    }
    return -1;
}

// Casts along the predictor's stepped path (the same float operations, so the same points)
// until `ray` reports a hit (its ray count) or `rays` rays are cast (-1).
template <class Ray>
int SamePathLoop(Ray&& ray, int rays) {
    const glm::vec3 g = engine::Physics::kDefaultGravity * kStepSeconds;
    glm::vec3 p = kOrigin;
    glm::vec3 v = kVelocity;
    for (int i = 0; i < rays; ++i) {
        v = (v + g) * 1.0f;
        const glm::vec3 next = p + v * kStepSeconds;
        if (ray(p, next))
            return i + 1;
        p = next;
    }
    return -1;
}

void BM_AimAgainstWall(benchmark::State& state) {
    bench::RawBulletScene raw(kWall, true);
    engine::Scene scene(1);
    testing_support::AddGround(scene);
    testing_support::BuildBrickWall(scene, kWall, true);
    scene.System<engine::PhysicsWorld>().Step(bench::RawBulletScene::kStep);
    raw.Step();

    engine::GameObject& launcher = scene.CreateObject("Launcher");
    auto* aim = launcher.AddComponent<game::TrajectoryPredictor>();
    aim->accuracy = 1.0f - kStepSeconds;
    aim->iterationLimit = kSteps;
    aim->drawDebugOnPrediction = true;
    aim->reuseLine = true;
    aim->lineWidth = 0.2f;
    const glm::vec3 g = engine::Physics::Gravity(scene);
    aim->Predict3D(kOrigin, kVelocity, g, 0.0f);  // warm up: the line and the point lists
    // The prediction's points: one per step taken, plus the hit point.
    const int rays = static_cast<int>(aim->predictionPoints.size()) - 1;

    const uint32_t mask = game::GameLayers::kAimMask.bits;
    double rawSeconds = 0.0;
    double samePathSeconds = 0.0;
    double bridgeSeconds = 0.0;
    engine::PhysicsWorld& world = scene.System<engine::PhysicsWorld>();
    engine::RaycastHit hit;
    auto rawRay = [&](glm::vec3 a, glm::vec3 b) { return raw.Ray(a, b, mask); };
    auto bridgeRay = [&](glm::vec3 a, glm::vec3 b) { return world.Linecast(a, b, {mask}, hit); };
    double aimSeconds = 0.0;
    uint64_t allocations = 0;
    int64_t predictions = 0;
    int rawRays = 0;
    int bridgeRays = 0;
    for (auto _ : state) {
        const double r = Seconds([&] { RawArcLoop(raw, mask, rays); });
        const uint64_t before = bench::Allocations();
        const double a = Seconds([&] { aim->Predict3D(kOrigin, kVelocity, g, 0.0f); });
        allocations += bench::Allocations() - before;
        const double s = Seconds([&] { rawRays = SamePathLoop(rawRay, rays); });
        bridgeSeconds += Seconds([&] { bridgeRays = SamePathLoop(bridgeRay, rays); });
        rawSeconds += r;
        aimSeconds += a;
        samePathSeconds += s;
        ++predictions;
        state.SetIterationTime(a);
    }
    const double perPrediction = 1e6 / static_cast<double>(predictions);
    state.counters["raw_us"] = rawSeconds * perPrediction;
    state.counters["raw_same_path_us"] = samePathSeconds * perPrediction;
    state.counters["bridge_us"] = bridgeSeconds * perPrediction;
    state.counters["aim_us"] = aimSeconds * perPrediction;
    state.counters["aim_over_bridge"] = bridgeSeconds > 0.0 ? aimSeconds / bridgeSeconds : 0.0;
    state.counters["ratio"] = samePathSeconds > 0.0 ? aimSeconds / samePathSeconds : 0.0;
    state.counters["ratio_arc"] = rawSeconds > 0.0 ? aimSeconds / rawSeconds : 0.0;
    state.counters["rays"] = rays;
    state.counters["raw_rays"] = rawRays;
    state.counters["allocs_per_aim"] =
        static_cast<double>(allocations) / static_cast<double>(predictions);
    if (!aim->hitInfo3D.collider)
        state.SkipWithError("the prediction met nothing");
    else if (rays != static_cast<int>(aim->predictionPoints.size()) - 1 || bridgeRays != rays)
        state.SkipWithError("the prediction and the bridge's rays over its path hit apart");
    else if (rawRays >= 0 && rawRays < rays - 1)
        state.SkipWithError("Bullet's rays over the prediction's path hit well before it");
}
BENCHMARK(BM_AimAgainstWall)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_AimFlight(benchmark::State& state) {
    const game::FlightStep step =
        game::FlightStep::Of(1.0f - kStepSeconds, engine::Physics::kDefaultGravity, 0.0f);
    std::vector<glm::vec3> ends(kSteps);
    std::vector<glm::vec3> velocities(kSteps);
    for (auto _ : state) {
        const game::FlightState last = game::Fly({kOrigin, kVelocity}, step, ends, velocities);
        benchmark::DoNotOptimize(last);
        benchmark::ClobberMemory();
    }
    state.counters["steps"] = kSteps;
}
BENCHMARK(BM_AimFlight)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
