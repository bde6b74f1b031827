#include "HeadlessRunner.h"

#include "AppContent.h"

#include <chrono>
#include <iomanip>
#include <optional>
#include <ostream>
#include <string>

#include "engine/core/Scene.h"
#include "engine/services/Platform.h"

namespace app {

int RunHeadless(const AppOptions& options, std::ostream& out, std::ostream& err) {
    // The app may read the clock; the scene only ever sees the fixed delta.
    const auto started = std::chrono::steady_clock::now();

    AppContent content(options);
    engine::Scene scene(options.seed);
    if (!content.LoadInto(scene, options.SceneName(), err)) {
        return static_cast<int>(ExitCode::ContentError);
    }

    engine::Application& application = scene.System<engine::Platform>().Application();
    for (int i = 0; i < options.frames; ++i) {
        scene.Tick(options.dt);
        // A scene load the game asked for replaces the scene after the frame, as on the phone:
        // objects that survive loads stay, the named scene file is loaded anew.
        if (std::optional<std::string> next = application.TakeSceneLoadRequest()) {
            scene.UnloadSceneObjects();
            if (!content.LoadInto(scene, *next, err)) {
                return static_cast<int>(ExitCode::ContentError);
            }
        }
    }

    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - started;
    out << std::fixed << std::setprecision(3) << "headless: frames=" << options.frames
        << " simulated=" << scene.Time().time << "s objects=" << scene.ObjectCount()
        << " wall=" << wall.count() << "s\n";
    return static_cast<int>(ExitCode::Ok);
}

}  // namespace app
