// Tween runtime cost: 500 endless tweens on 500 transforms, one scene frame at a time, and
// the heap allocations per frame once warmed up (goal: none). The scene holds no components,
// so a frame is the tween phase plus a few empty walks.

#include <benchmark/benchmark.h>

#include "support/AllocationCounter.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Scene;
using engine::Transform;
using engine::Tween;
using engine::Tweens;

constexpr int kTweens = 500;
constexpr float kFrame = 1.0f / 60.0f;

// The kinds of tween the game runs most: bobbing pickups, spinning boxes, pulsing gates,
// sliding panels.
Tween StartTween(Tweens& tweens, Transform& t, int i) {
    switch (i % 4) {
        case 0:
            return tweens.LocalMoveY(t, 0.74f, 1.1f).SetLoops(-1, LoopType::Yoyo);
        case 1:
            return tweens.LocalRotate(t, {0.0f, 180.0f, 0.0f}, 2.0f)
                .SetLoops(-1, LoopType::Restart)
                .SetEase(Ease::Linear);
        case 2:
            return tweens.Scale(t, 1.2f, 0.5f).SetLoops(-1, LoopType::Yoyo);
        default:
            return tweens.Move(t, {3.0f, 0.0f, 1.0f}, 0.8f)
                .SetLoops(-1, LoopType::Yoyo)
                .SetEase(Ease::InOutSine);
    }
}

struct TweenScene {
    Scene scene;
    Tweens& tweens = scene.System<Tweens>();
    std::vector<Transform*> transforms;

    TweenScene() {
        tweens.SetCapacity(kTweens, 50);
        for (int i = 0; i < kTweens; ++i) {
            transforms.push_back(&scene.CreateObject("Pickup").transform());
            StartTween(tweens, *transforms.back(), i);
        }
        for (int i = 0; i < 10; ++i)
            scene.Tick(kFrame);  // every tween has read its start
    }
};

void ReportAllocations(benchmark::State& state, int64_t allocations) {
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

void BM_TweenPhase500Transforms(benchmark::State& state) {
    TweenScene s;
    int64_t allocations = 0;
    for (auto _ : state) {
        int64_t before = bench::Allocations();
        s.scene.Tick(kFrame);
        allocations += bench::Allocations() - before;
    }
    ReportAllocations(state, allocations);
    state.counters["tweens"] = s.tweens.ActiveCount();
}
BENCHMARK(BM_TweenPhase500Transforms);

// The same, with a tenth of the tweens killed and created again every frame (the game
// restarts a pickup's tween when it is collected): the pool must still not allocate.
void BM_TweenChurn500Transforms(benchmark::State& state) {
    TweenScene s;
    int64_t allocations = 0;
    int next = 0;
    for (auto _ : state) {
        int64_t before = bench::Allocations();
        for (int k = 0; k < kTweens / 10; ++k, next = (next + 1) % kTweens) {
            s.tweens.Kill(*s.transforms[next]);
            StartTween(s.tweens, *s.transforms[next], next);
        }
        s.scene.Tick(kFrame);
        allocations += bench::Allocations() - before;
    }
    ReportAllocations(state, allocations);
}
BENCHMARK(BM_TweenChurn500Transforms);

}  // namespace

BENCHMARK_MAIN();
