#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "GlWindow.h"
#include "engine/core/Input.h"

namespace engine {
class Scene;
}

namespace app {

// What the window or the screenshot run needs to know; app/main.cpp fills it from the
// command line.
struct FrontendOptions {
    std::string contentRoot = "content";  // shaders and fonts are read from here
    std::string sceneName;                // handed to the SceneSetup
    int width = 540;                      // window (or screenshot) size
    int height = 960;
    engine::ScreenInsets safeInsets;  // pixels at each edge outside the safe area
    uint64_t seed = 1;
    // Screenshot runs: fixed steps, then one frame drawn offscreen and written as a PNG.
    int frames = 120;
    float fixedDelta = 1.0f / 30.0f;
    std::string screenshotPath;
    std::optional<GlFlavor> glFlavor;  // force ES 3.0 or desktop 3.3 core
    // The window: run just before and just after each frame's tick (the bot playing in the
    // window, a recording of the run), beforeTick with the frame's delta. With fixedStep every
    // frame advances fixedDelta seconds whatever the wall clock says, so a bot in the window
    // plays exactly as it does headless.
    std::function<void(engine::Scene&, float delta)> beforeTick;
    std::function<void(engine::Scene&)> afterTick;
    bool fixedStep = false;
    // The game's state as one line of JSON, for the browser page's tests (GameStatus.h).
    std::function<std::string()> describeGame;
    // Writes the run's recording so far (--record), for the browser page's download; returns
    // the file written, or empty when there is none.
    std::function<std::string()> saveRecording;
};

// Fills a fresh scene with the named scene's objects (also after the game asks for another
// scene: the frontend unloads the old objects first). Returns false when it failed, having
// reported why.
using SceneSetup = std::function<bool(engine::Scene& scene, const std::string& sceneName)>;
// Runs before the scene's objects go (a scene change, or the end of the run): the place to
// close what reads the scene from elsewhere, such as the audio device pulling its mixer.
using SceneTeardown = std::function<void(engine::Scene& scene)>;

// Exit codes of the entry points below.
constexpr int kExitOk = 0;
// The same numbers as the program's own exit codes (app/headless/AppOptions.h).
constexpr int kExitContentError = 3;  // the scene could not be set up
constexpr int kExitNoGraphics = 6;    // no window or GL context (a script may retry under Xvfb)

// Opens the window and runs the game until it quits: input, the scene's frame, drawing, frame
// pacing to the game's target frame rate and vsync, pause/resume and quit delivered to the
// scene, the F1 debug overlay. Prints one clear message and returns kExitNoGraphics when no
// GL context can be made. In the browser it returns as soon as the game runs: the page's frame
// timer carries it on (Host.h).
int RunWindowed(const FrontendOptions& options, const SceneSetup& setup,
                const SceneTeardown& teardown = {});

// Runs `frames` fixed steps with no window, renders the last frame offscreen (SDL's
// offscreen driver through EGL, or the normal video driver when that fails, e.g. under Xvfb)
// and writes it to options.screenshotPath as a PNG.
int RenderScreenshot(const FrontendOptions& options, const SceneSetup& setup);

}  // namespace app
