// One frame of the runtime: 2,000 objects four levels deep, 500 running tweens and 50 spline
// followers, stepped at 30 frames per second. Goal: under 0.5 ms a frame on one core and no
// heap allocation per frame once warmed up.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplineFollower.h"
#include "engine/tween/Tweens.h"
#include "support/AllocationCounter.h"

namespace {

using engine::GameObject;
using engine::Scene;

// A light per-frame behaviour so the update walk has real work, like the game's spinners.
class Spinner : public engine::Component {
    COMPONENT_TYPE(Spinner)
public:
    // Scaling by deltaTime makes the turn 90 degrees a second, or 3 degrees per tick at 1/30 s.
    // Multiplying on the right turns the object about its own Y axis.
    void Update() override {
        transform().SetLocalRotation(transform().LocalRotation() *
                                     engine::Euler(0.0f, 90.0f * scene().Time().deltaTime, 0.0f));
    }
};

// Builds the whole scene and warms it up in its constructor, so a finished RuntimeScene is ready
// to be measured.
struct RuntimeScene {
    Scene scene{7};

    RuntimeScene() {
        auto& tweens = scene.System<engine::Tweens>();
        // Capacity is set before any tween starts; 500 matches the number started below.
        tweens.SetCapacity(500, 50);
        // 20 roots x 3 children x 3 grandchildren x ~3.7 leaves, four levels: 2,000 objects.
        std::vector<engine::Transform*> all;
        for (int r = 0; r < 20 && all.size() < 2000; ++r) {
            GameObject& root = scene.CreateObject("Root");
            all.push_back(&root.transform());
            for (int a = 0; a < 3 && all.size() < 2000; ++a) {
                GameObject& child = scene.CreateObject("Child", &root.transform());
                all.push_back(&child.transform());
                for (int b = 0; b < 3 && all.size() < 2000; ++b) {
                    GameObject& grand = scene.CreateObject("Grand", &child.transform());
                    all.push_back(&grand.transform());
                    for (int c = 0; c < 4 && all.size() < 2000; ++c) {
                        GameObject& leaf = scene.CreateObject("Leaf", &grand.transform());
                        leaf.transform().SetLocalPosition({float(c), 0.0f, 0.0f});
                        all.push_back(&leaf.transform());
                    }
                }
            }
        }
        // Each root above brings 1 + 3 + 9 + 36 = 49 objects, 980 for all twenty. This loop adds
        // the other 1,020 as parentless objects.
        while (all.size() < 2000)
            all.push_back(&scene.CreateObject("Extra").transform());
        // Takes every tenth object, indices 0 to 1990.
        for (size_t i = 0; i < 200; ++i)
            all[i * 10]->gameObject().AddComponent<Spinner>();
        for (int i = 0; i < 500; ++i) {
            // Takes every fourth object, indices 0 to 1996. Every twentieth object, 100 in all,
            // therefore has both a tween and a Spinner.
            engine::Transform& t = *all[static_cast<size_t>(i) * 4];
            // Heights of 1 to 7 and durations of 0.80 to 0.92 s keep the tweens from all turning
            // round on the same frame. Looping without end keeps all 500 running however many
            // iterations are measured.
            tweens.LocalMoveY(t, 1.0f + float(i % 7), 0.8f + 0.01f * float(i % 13))
                .SetLoops(-1, engine::LoopType::Yoyo);
        }
        GameObject& track = scene.CreateObject("Track");
        auto* spline = track.AddComponent<engine::SplineComputer>();
        std::vector<glm::vec3> points;
        // A zigzag along x from 0 to 220, with z switching between 0 and 6.
        for (int i = 0; i < 12; ++i)
            points.push_back({float(i) * 20.0f, 0.0f, (i % 2) * 6.0f});
        spline->SetPoints(points);
        for (int i = 0; i < 50; ++i) {
            GameObject& rider = scene.CreateObject("Rider");
            auto* follower = rider.AddComponent<engine::SplineFollower>();
            // Start values from 0 to 0.49 and speeds from 1 to 5.9 spread the riders out, so they
            // do not all sample the same spot.
            follower->SetSpline(spline, 0.01 * i);
            follower->follow = true;
            follower->followSpeed = 1.0f + 0.1f * float(i);
            follower->motionOffset = {0.5f, 0.25f};
        }
        // One second in total, longer than the longest tween of 0.92 s, so every tween has turned
        // round at least once before measuring.
        for (int i = 0; i < 30; ++i)
            scene.Tick(1.0f / 30.0f);  // warm up every pool and list
    }
};

void BM_RuntimeFrame(benchmark::State& state) {
    RuntimeScene world;
    uint64_t frames = 0;
    // Read after the scene is built, so that only allocations from the measuring loop are counted.
    uint64_t before = bench::Allocations();
    for (auto _ : state) {
        world.scene.Tick(1.0f / 30.0f);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames);
    // Created above: 2,000 objects, the track and 50 riders, 2,051 together.
    state.counters["objects"] = static_cast<double>(world.scene.ObjectCount());
}
BENCHMARK(BM_RuntimeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
