#pragma once

#include <memory>
#include <optional>

#include "AppLifecycle.h"
#include "DebugOverlay.h"
#include "FramePacer.h"
#include "Frontend.h"
#include "Graphics.h"
#include "PhaseTimer.h"
#include "PointerInput.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderFrame.h"
#include "engine/save/FileSystem.h"

namespace app {

// The game running in its window, one frame at a time: events and the pointer, the scene's
// tick, drawing, the swap, the game's frame settings, pause and quit, and the scene changes the
// game asks for. It does not wait between frames: whoever drives it does (a loop that sleeps
// on the desktop, the browser's frame timer on the web; see Host.h), so the same frame runs
// on every platform.
class GameWindow {
public:
    // Opens the window and sets the first scene up. Null when either fails, with the exit code
    // (kExitNoGraphics or kExitContentError) in `exitCode` and the reason logged.
    static std::unique_ptr<GameWindow> Open(const FrontendOptions& options, const SceneSetup& setup,
                                            const SceneTeardown& teardown, int& exitCode);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Runs one frame that starts at `now` (seconds on NowSeconds' clock). False once the game
    // is over: the player quit, or a scene it asked for could not be set up (ExitCode says
    // which).
    bool Frame(double now);
    // Seconds to wait after the frame that started last before the next one (>= 0).
    double WaitSeconds(double now) { return _pacer.WaitAfterFrame(now); }
    int ExitCode() const { return _exitCode; }
    // The game's own frame rate (frames a second; 0: as fast as possible).
    int TargetFrameRate();

    // The app goes to the background (true) or comes back (false); the game saves on pause.
    void SetPaused(bool paused) { _lifecycle->SetPaused(paused); }
    // FrontendOptions::describeGame, or "{}" when there is none.
    std::string DescribeGame() const {
        return _options.describeGame ? _options.describeGame() : std::string("{}");
    }
    // FrontendOptions::saveRecording, or "" when the run is not recorded.
    std::string SaveRecording() const {
        return _options.saveRecording ? _options.saveRecording() : std::string();
    }

private:
    GameWindow(const FrontendOptions& options, const SceneSetup& setup,
               const SceneTeardown& teardown);
    bool Start(int& exitCode);
    void InstallPlatformServices();
    bool SetUp(const std::string& sceneName);
    void ReadEvents(bool& running);
    void TickAndDraw(float delta, int pixelWidth, int pixelHeight);
    bool FollowSceneLoad();
    void RunTeardown();

    const FrontendOptions _options;
    const SceneSetup _setup;
    const SceneTeardown _teardown;
    // Destroyed in reverse: the save files outlive the scene's store, the window the scene.
    Graphics _graphics;
    std::unique_ptr<engine::FileSystem> _saveFiles;
    engine::Scene _scene;
    std::unique_ptr<AppLifecycle> _lifecycle;
    std::unique_ptr<DebugOverlay> _overlay;
    PhysicsTiming _physics;
    FramePacer _pacer;
    PointerInput _pointer;
    engine::RenderFrame _frame;
    OverlayStats _stats;
    int _vsync = -1;  // the frame settings last handed to the host
    int _frameRate = -1;
    int _exitCode = kExitOk;
    bool _tornDown = true;  // no scene objects to tear down yet
};

}  // namespace app
