#include "Frontend.h"

#include <SDL.h>

#include <memory>

#include "AppLifecycle.h"
#include "DebugOverlay.h"
#include "FramePacer.h"
#include "Graphics.h"
#include "OffscreenRenderer.h"
#include "PhaseTimer.h"
#include "PointerInput.h"
#include "Renderer.h"
#include "SystemClock.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderFrame.h"
#include "engine/services/Platform.h"
#include "engine/ui/UiSystem.h"

namespace app {
namespace {

const engine::UiDrawList* UiOf(engine::Scene& scene) {
    const auto* ui = scene.FindSystem<engine::UiSystem>();
    return ui ? &ui->DrawList() : nullptr;
}

// The game's platform services that need SDL: the per-user data folder and opening links.
void InstallPlatformServices(engine::Scene& scene) {
    engine::Application& application = scene.System<engine::Platform>().Application();
    if (char* folder = SDL_GetPrefPath("Bricktrack", "Bricktrack")) {
        application.SetDataFolder(folder);
        SDL_free(folder);
    } else {
        engine::Log::Warning("no per-user data folder (", SDL_GetError(), "); nothing is saved");
    }
    application.SetUrlOpener([](const std::string& url) {
        // The address goes to the system as one argument; no shell sees it.
        if (SDL_OpenURL(url.c_str()) != 0)
            engine::Log::Warning("could not open ", url, ": ", SDL_GetError());
    });
    scene.System<engine::Platform>().SetClock(std::make_unique<SystemClock>());
}

// Runs the scene's setup, or reports that it failed.
bool SetUp(engine::Scene& scene, const SceneSetup& setup, const std::string& name) {
    if (setup(scene, name))
        return true;
    engine::Log::Error("the scene '", name, "' could not be set up");
    return false;
}

// The window's graphics; on failure logs one message and returns false.
bool OpenWindowGraphics(const FrontendOptions& options, Graphics& out) {
    std::string error;
    if (!OpenGraphics(options, false, out, error)) {
        engine::Log::Error(error);
        return false;
    }
    engine::Log::Info("graphics: ", out.window->Describe());
    return true;
}

// Calls the teardown hook when the run leaves its scope, however it leaves.
class TeardownGuard {
public:
    TeardownGuard(const SceneTeardown& teardown, engine::Scene& scene)
        : _teardown(teardown), _scene(scene) {}
    ~TeardownGuard() { Run(); }
    TeardownGuard(const TeardownGuard&) = delete;
    TeardownGuard& operator=(const TeardownGuard&) = delete;
    void Run() {
        if (_teardown)
            _teardown(_scene);
    }

private:
    const SceneTeardown& _teardown;
    engine::Scene& _scene;
};

}  // namespace

int RunWindowed(const FrontendOptions& options, const SceneSetup& setup,
                const SceneTeardown& teardown) {
    Graphics g;
    if (!OpenWindowGraphics(options, g))
        return kExitNoGraphics;

    engine::Scene scene(options.seed);
    TeardownGuard guard(teardown, scene);
    PhysicsTiming physics;
    InstallPhysicsTimer(scene, physics);
    InstallPlatformServices(scene);
    if (!SetUp(scene, setup, options.sceneName))
        return kExitContentError;

    AppLifecycle lifecycle(scene);
    DebugOverlay overlay(g.window->Window(), SDL_GL_GetCurrentContext(), g.window->GlslVersion());
    engine::Application& application = scene.System<engine::Platform>().Application();
    FramePacer pacer;
    PointerInput pointer;
    engine::RenderFrame frame;
    OverlayStats stats;
    int vsync = -1;

    for (bool running = true; running;) {
        double start = NowSeconds();
        float delta = static_cast<float>(pacer.BeginFrame(start));

        int winW = 0, winH = 0, pixW = 0, pixH = 0;
        SDL_GetWindowSize(g.window->Window(), &winW, &winH);
        g.window->DrawableSize(pixW, pixH);
        pointer.SetSizes(winW, winH, pixW, pixH);
        engine::Input& input = scene.Input();
        input.screenWidth = pixW;
        input.screenHeight = pixH;
        for (SDL_Event event; SDL_PollEvent(&event);) {
            if (event.type == SDL_QUIT) {
                lifecycle.DeliverQuit();
                running = false;
            }
            if (overlay.HandleEvent(event))
                continue;
            pointer.Handle(event, input);
        }
        if (!running)
            break;

        {
            std::lock_guard<std::mutex> hold(lifecycle.SceneLock());
            scene.Tick(delta);
            double renderStart = NowSeconds();
            engine::BuildRenderFrame(scene, frame);
            g.renderer->Draw(frame, UiOf(scene), pixW, pixH);
            stats.renderSeconds = NowSeconds() - renderStart;
            stats.drawCalls = g.renderer->Stats().drawCalls;
            stats.objects = scene.ObjectCount();
            stats.physicsSeconds = physics.seconds;
            overlay.Draw(stats, scene);
        }
        g.window->Swap();
        stats.frameSeconds = NowSeconds() - start;

        if (application.vSyncCount != vsync) {
            vsync = application.vSyncCount;
            g.window->SetVsync(vsync);
        }
        pacer.Configure(application.targetFrameRate, application.vSyncCount);
        if (application.IsQuitRequested()) {
            lifecycle.DeliverQuit();
            break;
        }
        if (auto next = application.TakeSceneLoadRequest()) {
            std::lock_guard<std::mutex> hold(lifecycle.SceneLock());
            guard.Run();
            scene.UnloadSceneObjects();
            if (!SetUp(scene, setup, *next))
                return kExitContentError;
        }
        double wait = pacer.WaitAfterFrame(NowSeconds());
        if (wait > 0.0)
            SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
    return kExitOk;
}

int RenderScreenshot(const FrontendOptions& options, const SceneSetup& setup) {
    std::string error;
    std::unique_ptr<OffscreenRenderer> renderer = OffscreenRenderer::Open(options, error);
    if (!renderer) {
        engine::Log::Error(error);
        return kExitNoGraphics;
    }
    engine::Log::Info("graphics: ", renderer->Describe());

    engine::Scene scene(options.seed);
    scene.Input().screenWidth = options.width;
    scene.Input().screenHeight = options.height;
    if (!SetUp(scene, setup, options.sceneName))
        return kExitContentError;
    for (int i = 0; i < options.frames; ++i)
        scene.Tick(options.fixedDelta);

    if (!renderer->WritePng(scene, options.screenshotPath, true, error)) {
        engine::Log::Error(error);
        return kExitContentError;
    }
    engine::Log::Info("wrote ", options.screenshotPath, " after ", options.frames, " frames (",
                      renderer->Stats().drawCalls, " draw calls)");
    return kExitOk;
}

}  // namespace app
