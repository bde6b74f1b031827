/*
 * Runs the game either in a window or as a fixed number of steps ending in one picture, and turns
 * each outcome into an exit code. The windowed path hands its GameWindow to the host's frame loop;
 * the screenshot path owns its scene and renderer and ticks the scene itself.
 */
#include "Frontend.h"

#include <SDL.h>

#include <memory>

#include "GameWindow.h"
#include "Host.h"
#include "OffscreenRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace app {
namespace {

// Runs the scene's setup, or reports that it failed.
bool SetUp(engine::Scene& scene, const SceneSetup& setup, const std::string& name) {
    if (setup(scene, name))
        return true;
    engine::Log::Error("the scene '", name, "' could not be set up");
    return false;
}

}  // namespace

int RunWindowed(const FrontendOptions& options, const SceneSetup& setup,
                const SceneTeardown& teardown) {
    int exitCode = kExitOk;
    std::unique_ptr<GameWindow> window = GameWindow::Open(options, setup, teardown, exitCode);
    if (!window)
        return exitCode;
    // Ownership moves to the host, because in the browser the game outlives this call.
    return host::RunFrames(std::move(window));
}

int RenderScreenshot(const FrontendOptions& options, const SceneSetup& setup) {
    std::string error;
    // Opened before the scene is set up, so missing graphics end the run before any content is
    // loaded.
    std::unique_ptr<OffscreenRenderer> renderer = OffscreenRenderer::Open(options, error);
    if (!renderer) {
        engine::Log::Error(error);
        return kExitNoGraphics;
    }
    engine::Log::Info("graphics: ", renderer->Describe());

    engine::Scene scene(options.seed);
    // Filled in before setup so that it can already lay things out for the final size.
    scene.Input().screenWidth = options.width;
    scene.Input().screenHeight = options.height;
    scene.Input().safeInsets = options.safeInsets;
    if (!SetUp(scene, setup, options.sceneName))
        return kExitContentError;
    // No clock is read: the default 120 steps of 1/30 s are 4 seconds of game time however long
    // they take.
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
