/*
 * Keeps one game running in a window, from opening graphics to the last teardown. Open builds the
 * object and lets Start do what can fail; after that each call to Frame reads events, ticks and
 * draws the scene, swaps, and then acts on what the game asked for: new frame settings, quitting
 * or another scene. A false from Frame ends the run. Ticking, drawing and scene changes hold the
 * lifecycle's scene lock, and `_tornDown` pairs teardown with setup.
 */
#include "GameWindow.h"

#include <SDL.h>

#include <algorithm>

#include "Host.h"
#include "SystemClock.h"
#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"
#include "engine/services/Platform.h"
#include "engine/ui/UiSystem.h"

namespace app {
namespace {

// Null when the scene has no UiSystem; the list stays owned by that system.
const engine::UiDrawList* UiOf(engine::Scene& scene) {
    const auto* ui = scene.FindSystem<engine::UiSystem>();
    return ui ? &ui->DrawList() : nullptr;
}

// Each edge as covered as either says: what the device reports and what the command line
// asks for (--safe-area, to try a notch on a desktop).
engine::ScreenInsets WidestInsets(const engine::ScreenInsets& a, const engine::ScreenInsets& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

}  // namespace

// On failure the half-started window is destroyed here and `exitCode` tells the caller why.
std::unique_ptr<GameWindow> GameWindow::Open(const FrontendOptions& options,
                                             const SceneSetup& setup, const SceneTeardown& teardown,
                                             int& exitCode) {
    std::unique_ptr<GameWindow> window(new GameWindow(options, setup, teardown));
    if (!window->Start(exitCode))
        return nullptr;
    return window;
}

GameWindow::GameWindow(const FrontendOptions& options, const SceneSetup& setup,
                       const SceneTeardown& teardown)
    : _options(options), _setup(setup), _teardown(teardown), _scene(options.seed) {}

// The destructor body runs before any member is destroyed, so the teardown callback still gets a
// live scene.
GameWindow::~GameWindow() {
    RunTeardown();
}

// The order matters: platform services go in before the scene's setup so that it can use them, and
// the overlay comes after graphics because it takes the current GL context.
bool GameWindow::Start(int& exitCode) {
    std::string error;
    host::BeforeWindowOpens();
    if (!OpenGraphics(_options, false, _graphics, error)) {
        engine::Log::Error(error);
        exitCode = kExitNoGraphics;
        return false;
    }
    engine::Log::Info("graphics: ", _graphics.window->Describe());
    InstallPhysicsTimer(_scene, _physics);
    InstallPlatformServices();
    if (!SetUp(_options.sceneName)) {
        exitCode = kExitContentError;
        return false;
    }
    _lifecycle = std::make_unique<AppLifecycle>(_scene);
    _overlay = std::make_unique<DebugOverlay>(
        _graphics.window->Window(), SDL_GL_GetCurrentContext(), _graphics.window->GlslVersion());
    exitCode = kExitOk;
    return true;
}

// The game's platform services that need SDL or the host: the save folder, opening links and
// the wall clock.
void GameWindow::InstallPlatformServices() {
    engine::Platform& platform = _scene.System<engine::Platform>();
    engine::Application& application = platform.Application();
    const std::string folder = host::DataFolder();
    if (!folder.empty()) {
        application.SetDataFolder(folder);
        // Where the host must make saves last in a way of its own (the browser's storage),
        // the store writes through the host's file calls.
        if ((_saveFiles = host::SaveFileSystem()))
            platform.SetSaveStore(std::make_unique<engine::SaveStore>(folder, *_saveFiles));
    }
    application.SetUrlOpener([](const std::string& url) {
        // The address goes to the system as one argument; no shell sees it.
        if (SDL_OpenURL(url.c_str()) != 0)
            engine::Log::Warning("could not open ", url, ": ", SDL_GetError());
    });
    platform.SetClock(std::make_unique<SystemClock>());
}

bool GameWindow::SetUp(const std::string& sceneName) {
    if (!_setup(_scene, sceneName)) {
        engine::Log::Error("the scene '", sceneName, "' could not be set up");
        return false;
    }
    // Cleared only on success. After a failed scene change the flag stays set, so the destructor
    // does not run the teardown a second time.
    _tornDown = false;
    return true;
}

// Called from both the scene change and the destructor; the flag makes the second of two calls in
// a row do nothing.
void GameWindow::RunTeardown() {
    if (_tornDown)
        return;
    _tornDown = true;
    if (_teardown)
        _teardown(_scene);
}

int GameWindow::TargetFrameRate() {
    return _scene.System<engine::Platform>().Application().targetFrameRate;
}

// `now` has to come from the same clock as NowSeconds, since the frame time is their difference.
bool GameWindow::Frame(double now) {
    const double start = now;
    float delta = static_cast<float>(_pacer.BeginFrame(start));
    // BeginFrame still runs with a fixed step, because it also advances the schedule that paces
    // the frames.
    if (_options.fixedStep)
        delta = _options.fixedDelta;

    SDL_Window* sdlWindow = _graphics.window->Window();
    host::FitWindow(sdlWindow);
    int winW = 0, winH = 0, pixW = 0, pixH = 0;
    SDL_GetWindowSize(sdlWindow, &winW, &winH);
    _graphics.window->DrawableSize(pixW, pixH);
    // Window size is in screen coordinates and drawable size in pixels; on a high-density display
    // 540 x 960 may be 1080 x 1920. The pointer gets both before events are read, so they are
    // handled with this frame's sizes.
    _pointer.SetSizes(winW, winH, pixW, pixH);
    _scene.Input().screenWidth = pixW;
    _scene.Input().screenHeight = pixH;
    _scene.Input().safeInsets = WidestInsets(host::SafeInsets(sdlWindow), _options.safeInsets);

    bool running = true;
    ReadEvents(running);
    if (!running)
        return false;

    TickAndDraw(delta, pixW, pixH);
    _graphics.window->Swap();
    // Taken after the overlay was drawn, so the overlay shows the previous frame's total. The swap
    // is included.
    _stats.frameSeconds = NowSeconds() - start;

    engine::Application& application = _scene.System<engine::Platform>().Application();
    // Compared after the tick, where the game may have changed them; the host is told only of a
    // change, while the pacer just recomputes its period each frame.
    if (application.vSyncCount != _vsync || application.targetFrameRate != _frameRate) {
        _vsync = application.vSyncCount;
        _frameRate = application.targetFrameRate;
        host::ApplyFrameSettings(*_graphics.window, _frameRate, _vsync);
    }
    _pacer.Configure(application.targetFrameRate, application.vSyncCount);
    // Comes before the scene load, so quitting wins when the game asks for both in one frame.
    if (application.IsQuitRequested()) {
        _lifecycle->DeliverQuit();
        return false;
    }
    return FollowSceneLoad();
}

// The queue is drained even after a quit event; Frame then returns without ticking, so the scene
// gets no update after DeliverQuit.
void GameWindow::ReadEvents(bool& running) {
    engine::Input& input = _scene.Input();
    _pointer.BeginFrame(input);
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_QUIT) {
            _lifecycle->DeliverQuit();
            running = false;
        }
        // What the overlay takes never reaches the game's pointer input.
        if (_overlay->HandleEvent(event))
            continue;
        _pointer.Handle(event, input);
    }
}

void GameWindow::TickAndDraw(float delta, int pixelWidth, int pixelHeight) {
    // Held from beforeTick to the end of drawing, so another holder of the lock finds the scene
    // between frames. It is released on return, before the swap.
    std::lock_guard<std::mutex> hold(_lifecycle->SceneLock());
    if (_options.beforeTick)
        _options.beforeTick(_scene, delta);
    _scene.Tick(delta);
    if (_options.afterTick)
        _options.afterTick(_scene);
    const double renderStart = NowSeconds();
    engine::BuildRenderFrame(_scene, _frame);
    _graphics.renderer->Draw(_frame, UiOf(_scene), pixelWidth, pixelHeight);
    _stats.renderSeconds = NowSeconds() - renderStart;
    _stats.drawCalls = _graphics.renderer->Stats().drawCalls;
    _stats.objects = _scene.ObjectCount();
    _stats.physicsSeconds = _physics.seconds;
    _overlay->Draw(_stats, _scene);
}

// Runs after the tick, so objects are not removed while the scene is updating them. It takes the
// scene lock itself and must not be called with it held: a std::mutex cannot be locked twice by
// one thread.
bool GameWindow::FollowSceneLoad() {
    engine::Application& application = _scene.System<engine::Platform>().Application();
    if (auto next = application.TakeSceneLoadRequest()) {
        std::lock_guard<std::mutex> hold(_lifecycle->SceneLock());
        // The teardown needs the old objects still in place, so it precedes the unload; setup then
        // fills the same Scene again.
        RunTeardown();
        _scene.UnloadSceneObjects();
        if (!SetUp(*next)) {
            _exitCode = kExitContentError;
            return false;
        }
    }
    return true;
}

}  // namespace app
