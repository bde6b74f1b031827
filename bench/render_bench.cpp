// The renderer's CPU cost per frame for a level-sized scene: 1,200 bricks in four colours, a
// floor, a few coins and effects, the aim line, particles, a 3D label and a HUD. Goals: under
// 1 ms of CPU per frame (building the frame's value lists and submitting them to GL) and at
// most 40 draw calls.
//
//   BM_RenderFrameBuild   the engine side alone: RenderFrame extraction.
//   BM_RenderFrameSubmit  extraction plus everything the renderer does to submit the frame
//                         (batching, instance and quad buffers, text layout, state and draw
//                         calls) against an OpenGL that does nothing: the renderer's own CPU
//                         cost, the same on every machine. The goals apply here.
//   BM_RenderFrameDraw    the same frame into a real offscreen context (SDL's offscreen driver).
//                         On a machine without a GPU that is Mesa's software rasteriser, which
//                         shades vertices on the calling thread, so its time is mostly the
//                         rasteriser's: for information, not for the goal.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Scene.h"
#include "engine/mesh/BuiltinMeshes.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/AllocationCounter.h"

#if BRICKTRACK_BENCH_GL
#include "GlWindow.h"
#include "RenderTarget.h"
#include "Renderer.h"
#include "render/NullGl.h"
#endif

namespace {

// The same size goes to the scene's input, to Draw and to the offscreen target, so the HUD is laid
// out for the surface it is drawn on.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

// Holds the scene together with the meshes and materials its objects point to. Solid hands out
// addresses of these members, so a Level has to stay where it was built for as long as its scene
// is used.
struct Level {
    engine::Scene scene;
    engine::Mesh cube = engine::MakeCubeMesh();
    engine::Mesh coin = engine::MakeCoinMesh();
    engine::Material bricks[4];
    engine::Material floor, gold, fading;
    engine::RenderFrame frame;

    // The mesh and material are passed on by address, so all 1,200 bricks refer to one cube and
    // four materials instead of owning copies.
    engine::GameObject& Solid(engine::Mesh* mesh, engine::Material* material, glm::vec3 at,
                              glm::vec3 scale) {
        engine::GameObject& o = scene.CreateObject("Solid");
        o.transform().SetPosition(at);
        o.transform().SetLocalScale(scale);
        o.AddComponent<engine::MeshFilter>()->mesh = mesh;
        o.AddComponent<engine::MeshRenderer>()->sharedMaterial = material;
        return o;
    }

    // Both anchors get the same point, so one anchor, an offset and a size describe a widget.
    // Nesting comes from the parent's transform, as with the button captions.
    engine::GameObject& Widget(engine::GameObject& parent, glm::vec2 anchor, glm::vec2 at,
                               glm::vec2 size) {
        engine::GameObject& o = scene.CreateObject("Widget", &parent.transform());
        auto* rt = o.AddComponent<engine::RectTransform>();
        rt->anchorMin = rt->anchorMax = anchor;
        rt->anchoredPosition = at;
        rt->sizeDelta = size;
        return o;
    }

    Level() {
        // Has to be set before the ticks at the end of the constructor, because those lay out the
        // HUD.
        scene.Input().screenWidth = kWidth;
        scene.Input().screenHeight = kHeight;
        auto& cam = scene.CreateObject("Camera");
        cam.transform().SetPosition({-10.0f, 6.0f, 0.0f});
        cam.transform().SetRotation(engine::Euler(25.0f, 90.0f, 0.0f));
        cam.AddComponent<engine::Camera>();
        auto& sun = scene.CreateObject("Sun");
        sun.transform().SetRotation(engine::Euler(50.0f, 60.0f, 0.0f));
        sun.AddComponent<engine::Light>();

        // Red rises as blue falls: i = 0 gives (0.2, 0.4, 0.8) and i = 3 gives (0.8, 0.4, 0.2).
        for (int i = 0; i < 4; ++i)
            bricks[i].color = {0.2f + 0.2f * i, 0.4f, 0.8f - 0.2f * i, 1.0f};
        fading.transparent = true;
        fading.color.w = 0.5f;
        Solid(&cube, &floor, {20.0f, -0.5f, 0.0f}, {60.0f, 1.0f, 12.0f});
        // Four structures of 300 bricks (15 wide, 20 high) along the track.
        for (int s = 0; s < 4; ++s) {
            for (int i = 0; i < 300; ++i) {
                // Integer division picks the row and the remainder the column. The last brick, i =
                // 299, is row 19, column 14, so y = 0.25 + 9.5 = 9.75 and z = 7 - 3.5 = 3.5; the
                // columns run from z = -3.5 to 3.5.
                glm::vec3 at{8.0f + 10.0f * s, 0.25f + 0.5f * (i / 15), 0.5f * (i % 15) - 3.5f};
                // Each structure uses each colour 75 times, and s shifts which one comes first. As
                // 15 is not a multiple of 4, a brick also differs in colour from the one directly
                // above it.
                Solid(&cube, &bricks[(i + s) % 4], at, {0.5f, 0.5f, 0.5f});
            }
        }
        for (int i = 0; i < 20; ++i)
            Solid(&coin, &gold, {2.0f + i, 0.5f, 1.0f}, glm::vec3(0.5f));
        for (int i = 0; i < 6; ++i)
            Solid(&cube, &fading, {5.0f, 0.5f + i, -2.0f}, glm::vec3(0.5f));

        auto* aim = scene.CreateObject("Aim").AddComponent<engine::LineRenderer>();
        // A falling curve of 30 points: i = 0 is at (-6, 2), i = 10 at (-1, 1) and i = 29 at (8.5,
        // -6.41).
        for (int i = 0; i < 30; ++i)
            aim->positions.push_back({-6.0f + 0.5f * i, 2.0f - 0.01f * i * i, 0.0f});
        for (int e = 0; e < 3; ++e) {
            auto* sparks = scene.CreateObject("Sparks").AddComponent<engine::ParticleSystem>();
            sparks->transform().SetPosition({8.0f + 10.0f * e, 1.0f, 0.0f});
            // The three ticks below cover 0.1 s, so at 40 a second each system has emitted about
            // four particles when measuring starts. None has reached its one-second lifetime by
            // then.
            sparks->emissionRate = 40.0f;
            sparks->startLifetime = 1.0f;
        }
        auto* label = scene.CreateObject("Label").AddComponent<engine::TextMesh>();
        label->text = "x2 FIRE RATE";
        label->transform().SetPosition({4.0f, 3.0f, 0.0f});
        // The same 90 degree heading as the camera, so the text is not seen edge-on.
        label->transform().SetRotation(engine::Euler(0.0f, 90.0f, 0.0f));

        // The HUD: level and coin counters, a progress bar and three buttons.
        auto& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        Widget(canvas, {0.5f, 1.0f}, {0, -80}, {1080, 160}).AddComponent<engine::Image>()->color = {
            0, 0, 0, 0.5f};
        Widget(canvas, {0.0f, 1.0f}, {200, -80}, {300, 100}).AddComponent<engine::Text>()->text =
            "LEVEL 12";
        Widget(canvas, {1.0f, 1.0f}, {-200, -80}, {300, 100}).AddComponent<engine::Text>()->text =
            "1.25K";
        auto* bar =
            Widget(canvas, {0.5f, 1.0f}, {0, -200}, {800, 40}).AddComponent<engine::Image>();
        bar->filled = true;
        bar->fillAmount = 0.4f;
        for (int b = 0; b < 3; ++b) {
            // Centres at x = -300, 0 and 300 with a width of 240 leave gaps of 60 between the
            // buttons.
            auto& button = Widget(canvas, {0.5f, 0.0f}, {-300.0f + 300.0f * b, 150}, {240, 120});
            button.AddComponent<engine::Image>();
            Widget(button, {0.5f, 0.5f}, {0, 0}, {200, 80}).AddComponent<engine::Text>()->text =
                "PLAY";
        }
        // These are the only ticks the scene gets. The benchmarks never advance it afterwards, so
        // every measured frame is built from the same state and the counters stay comparable
        // between iterations.
        for (int i = 0; i < 3; ++i)
            scene.Tick(1.0f / 30.0f);  // particles alive, UI laid out
    }

    // Points at the UiSystem's own list, so it is usable only while this Level's scene is alive.
    const engine::UiDrawList* Ui() { return &scene.System<engine::UiSystem>().DrawList(); }
};

// Call it after the measuring loop, when state.iterations() is final. Allocations are averaged
// over all iterations, for example 50 over 100 frames gives 0.5, while instances and batches
// describe only the frame built last.
void ReportFrame(benchmark::State& state, const engine::RenderFrame& frame, uint64_t allocations) {
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["instances"] =
        benchmark::Counter(static_cast<double>(frame.OpaqueInstanceCount()));
    state.counters["batches"] = benchmark::Counter(static_cast<double>(frame.NonEmptyBatchCount()));
}

void BM_RenderFrameBuild(benchmark::State& state) {
    Level level;
    // An untimed first build lets the frame's lists grow. The loop reuses the same frame object,
    // so that growth does not show up as allocations per frame.
    engine::BuildRenderFrame(level.scene, level.frame);
    uint64_t allocations = 0;
    for (auto _ : state) {
        uint64_t before = bench::Allocations();
        engine::BuildRenderFrame(level.scene, level.frame);
        allocations += bench::Allocations() - before;
        // Makes the built list count as used, so the compiler cannot drop work whose result nobody
        // reads.
        benchmark::DoNotOptimize(level.frame.opaqueBatches.data());
    }
    ReportFrame(state, level.frame, allocations);
}
BENCHMARK(BM_RenderFrameBuild)->Unit(benchmark::kMillisecond);

#if BRICKTRACK_BENCH_GL
void BM_RenderFrameSubmit(benchmark::State& state) {
    // Declared before the renderer, so the function table is destroyed after it.
    app::GlApi gl = bench_render::NullGlApi();
    std::string error;
    auto renderer = app::Renderer::Create(gl, "", BRICKTRACK_CONTENT_DIR, error);
    if (!renderer) {
        // Returning here, before the loop is entered, reports the benchmark as skipped with the
        // renderer's own message.
        state.SkipWithError(error.c_str());
        return;
    }
    Level level;
    // Build must come first, as Draw reads the level.frame it has just filled. Timing covers both
    // steps.
    auto frame = [&] {
        engine::BuildRenderFrame(level.scene, level.frame);
        renderer->Draw(level.frame, level.Ui(), kWidth, kHeight);
    };
    // Untimed frames take the first-use work, such as mesh uploads and buffer growth, out of the
    // measurement.
    for (int i = 0; i < 3; ++i)
        frame();
    uint64_t allocations = 0;
    for (auto _ : state) {
        uint64_t before = bench::Allocations();
        frame();
        allocations += bench::Allocations() - before;
    }
    ReportFrame(state, level.frame, allocations);
    state.counters["draw_calls"] = benchmark::Counter(renderer->Stats().drawCalls);
    state.counters["quads"] = benchmark::Counter(renderer->Stats().quads);
}
BENCHMARK(BM_RenderFrameSubmit)->Unit(benchmark::kMillisecond);

void BM_RenderFrameDraw(benchmark::State& state) {
    // SDL reads this hint when the video subsystem starts, so it must be set before
    // SDL_InitSubSystem.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no SDL video");
        return;
    }
    {
        // The enclosing block ends the life of the window and everything that uses its context
        // before SDL_QuitSubSystem runs.
        app::WindowConfig config;
        config.hidden = true;
        config.width = kWidth;
        config.height = kHeight;
        std::string error;
        auto window = app::GlWindow::Open(config, error);
        // The renderer is tried only once a window exists. A failure of either leaves renderer
        // null and is reported through the same error string below.
        auto renderer = window ? app::Renderer::Create(window->Gl(), window->GlslPreamble(),
                                                       BRICKTRACK_CONTENT_DIR, error)
                               : nullptr;
        if (!renderer) {
            state.SkipWithError(error.c_str());
        } else {
            Level level;
            // Scoped to this branch so that the target is destroyed while the window and its
            // context still exist.
            app::RenderTarget target(window->Gl(), kWidth, kHeight);
            auto frame = [&] {
                engine::BuildRenderFrame(level.scene, level.frame);
                renderer->Draw(level.frame, level.Ui(), kWidth, kHeight, target.Framebuffer());
            };
            for (int i = 0; i < 3; ++i)
                frame();  // uploads meshes, textures, buffers
            // Waits for the warm-up's queued GL work, which would otherwise be paid for by the
            // first measured frame.
            window->Gl().Finish();
            uint64_t allocations = 0;
            for (auto _ : state) {
                uint64_t before = bench::Allocations();
                frame();
                allocations += bench::Allocations() - before;
                state.PauseTiming();
                // Drains the frame's remaining GL work with the clock stopped. The time therefore
                // covers what happens inside frame() itself, and the next iteration starts without
                // a backlog.
                window->Gl().Finish();
                state.ResumeTiming();
            }
            ReportFrame(state, level.frame, allocations);
            state.counters["draw_calls"] = benchmark::Counter(renderer->Stats().drawCalls);
            state.SetLabel(window->Describe());
        }
        // The renderer works through the window's GL functions, so it has to go first. Both resets
        // do nothing if creation failed.
        renderer.reset();
        window.reset();
    }
    // Balances the successful SDL_InitSubSystem above, also when the benchmark was skipped for
    // want of a renderer.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_RenderFrameDraw)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
