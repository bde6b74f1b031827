#include "Frontend.h"

#include <SDL.h>

#include <memory>

#include "AppLifecycle.h"
#include "DebugOverlay.h"
#include "FramePacer.h"
#include "PhaseTimer.h"
#include "PointerInput.h"
#include "RenderTarget.h"
#include "Renderer.h"
#include "SystemClock.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderFrame.h"
#include "engine/services/Platform.h"
#include "engine/ui/UiSystem.h"

namespace app {
namespace {

// SDL initialised for video for the life of the object.
class SdlVideo {
public:
    SdlVideo() {
        _ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        if (!_ok)
            _error = SDL_GetError();
    }
    ~SdlVideo() {
        if (_ok)
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
    bool Ok() const { return _ok; }
    const std::string& Error() const { return _error; }

private:
    bool _ok = false;
    std::string _error;
};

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

struct Graphics {
    std::unique_ptr<SdlVideo> video;
    std::unique_ptr<GlWindow> window;
    std::unique_ptr<Renderer> renderer;
};

// One attempt at window, context and renderer with the given video driver (null: SDL's
// choice). Adds the reason to `why` on failure.
bool TryGraphics(const FrontendOptions& options, bool hidden, const char* driver, Graphics& out,
                 std::string& why) {
    out = Graphics{};
    if (driver) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    } else {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    if (!why.empty())
        why += "; ";
    out.video = std::make_unique<SdlVideo>();
    if (!out.video->Ok()) {
        why += std::string(driver ? driver : "default") + " video: " + out.video->Error();
        out = Graphics{};
        return false;
    }
    WindowConfig config;
    config.width = options.width;
    config.height = options.height;
    config.hidden = hidden;
    config.resizable = !hidden;
    config.only = options.glFlavor;
    std::string error;
    out.window = GlWindow::Open(config, error);
    if (!out.window) {
        // The environment may have chosen the driver; name the one SDL took.
        why += std::string(SDL_GetCurrentVideoDriver()) + " video: " + error;
        out = Graphics{};
        return false;
    }
    return true;
}

// Window, context and renderer; on failure logs one message and returns false. Offscreen
// runs try the EGL offscreen driver first and the platform's own driver after it.
bool OpenGraphics(const FrontendOptions& options, bool hidden, Graphics& out) {
    std::string why;
    bool opened = (hidden && TryGraphics(options, true, "offscreen", out, why)) ||
                  TryGraphics(options, hidden, nullptr, out, why);
    if (!opened) {
        engine::Log::Error("cannot show graphics: ", why);
        return false;
    }
    std::string error;
    out.renderer =
        Renderer::Create(out.window->Gl(), out.window->GlslPreamble(), options.contentRoot, error);
    if (!out.renderer) {
        engine::Log::Error("cannot start the renderer: ", error);
        out = Graphics{};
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
    if (!OpenGraphics(options, false, g))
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
    Graphics g;
    if (!OpenGraphics(options, true, g))
        return kExitNoGraphics;

    engine::Scene scene(options.seed);
    scene.Input().screenWidth = options.width;
    scene.Input().screenHeight = options.height;
    if (!SetUp(scene, setup, options.sceneName))
        return kExitContentError;
    for (int i = 0; i < options.frames; ++i)
        scene.Tick(options.fixedDelta);

    RenderTarget target(g.window->Gl(), options.width, options.height);
    if (!target.IsComplete()) {
        engine::Log::Error("cannot make an offscreen framebuffer of ", options.width, "x",
                           options.height);
        return kExitNoGraphics;
    }
    engine::RenderFrame frame;
    engine::BuildRenderFrame(scene, frame);
    g.renderer->Draw(frame, UiOf(scene), options.width, options.height, target.Framebuffer());
    std::string error;
    if (!WritePng(options.screenshotPath, options.width, options.height, target.ReadPixels(),
                  error)) {
        engine::Log::Error(error);
        return kExitContentError;
    }
    engine::Log::Info("wrote ", options.screenshotPath, " after ", options.frames, " frames (",
                      g.renderer->Stats().drawCalls, " draw calls)");
    return kExitOk;
}

}  // namespace app
