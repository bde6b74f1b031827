// The UI's frame: layout, hit testing and the draw list for a HUD-sized widget tree, with every
// heap allocation counted.
//
// The UI is rebuilt every frame after LateUpdate; once it has been at its largest, a frame
// must not touch the heap, even while panels open and close and texts change.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/AllocationCounter.h"

namespace {

engine::GameObject& Widget(engine::Scene& scene, engine::GameObject& parent, glm::vec2 at,
                           glm::vec2 size) {
    engine::GameObject& o = scene.CreateObject("Widget", &parent.transform());
    auto* rt = o.AddComponent<engine::RectTransform>();
    rt->anchoredPosition = at;
    rt->sizeDelta = size;
    return o;
}

// Ten panels of a backdrop, five rows (button image, caption, knob) each: about 170 widgets,
// 120 of them drawn.
struct Hud {
    engine::Scene scene;
    std::vector<engine::GameObject*> panels;
    std::vector<engine::Text*> captions;

    Hud() {
        engine::GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        for (int p = 0; p < 10; ++p) {
            engine::GameObject& panel =
                Widget(scene, canvas, {0.0f, -800.0f + 160.0f * p}, {900, 150});
            panel.AddComponent<engine::Image>();
            panels.push_back(&panel);
            for (int r = 0; r < 5; ++r) {
                engine::GameObject& row =
                    Widget(scene, panel, {-360.0f + 180.0f * r, 0.0f}, {160, 120});
                row.AddComponent<engine::Image>();
                row.AddComponent<engine::Button>();
                engine::GameObject& caption = Widget(scene, row, {0, 30}, {150, 40});
                auto* text = caption.AddComponent<engine::Text>();
                text->text = "VIBRATION NOT SUPPORTED";  // longer than a short-string buffer
                captions.push_back(text);
                Widget(scene, row, {0, -30}, {40, 40}).AddComponent<engine::Image>();
            }
        }
    }
};

// One frame per iteration; with `churn`, a panel closes or opens and a caption changes each
// frame, as when the settings panel animates and the coin counter runs.
void UiFrame(benchmark::State& state, bool churn, bool pointerHeld) {
    Hud hud;
    if (pointerHeld)
        hud.scene.Input().Press({270.0f, 480.0f});
    // Warm-up: every panel both ways and the longest caption, so buffers reach their size.
    for (int i = 0; i < 3; ++i) {
        for (auto* p : hud.panels)
            p->SetActive(i % 2 == 0);
        hud.scene.Tick(1.0f / 30.0f);
    }
    for (auto* p : hud.panels)
        p->SetActive(true);
    hud.captions[0]->text = "1.000 COINS COLLECTED!";
    hud.scene.Tick(1.0f / 30.0f);

    uint64_t allocations = 0;
    int frame = 0;
    for (auto _ : state) {
        uint64_t before = bench::Allocations();
        if (churn) {
            engine::GameObject* panel = hud.panels[static_cast<size_t>(frame % 10)];
            panel->SetActive(!panel->ActiveSelf());
            hud.captions[0]->text.assign(frame % 2 ? "999 COINS" : "1.000 COINS COLLECTED!");
        }
        if (pointerHeld)
            hud.scene.Input().pointerHeld = true;
        hud.scene.Tick(1.0f / 30.0f);
        // A held finger is hit-tested when the game asks, as a game that steers around the
        // interface would every frame.
        if (pointerHeld)
            benchmark::DoNotOptimize(hud.scene.System<engine::UiSystem>().IsPointerOverUi());
        allocations += bench::Allocations() - before;
        benchmark::DoNotOptimize(hud.scene.System<engine::UiSystem>().DrawList().items.data());
        ++frame;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["items"] = benchmark::Counter(
        static_cast<double>(hud.scene.System<engine::UiSystem>().DrawList().items.size()));
}

void BM_UiFrameStill(benchmark::State& state) {
    UiFrame(state, false, false);
}
void BM_UiFrameChurn(benchmark::State& state) {
    UiFrame(state, true, false);
}
void BM_UiFramePointerHeld(benchmark::State& state) {
    UiFrame(state, true, true);
}

BENCHMARK(BM_UiFrameStill);
BENCHMARK(BM_UiFrameChurn);
BENCHMARK(BM_UiFramePointerHeld);

}  // namespace

BENCHMARK_MAIN();
