#include "HeadlessRunner.h"

#include "AppContent.h"

#include <chrono>
#include <iomanip>
#include <optional>
#include <ostream>
#include <string>

#include "PlayBot.h"
#include "engine/core/Scene.h"
#include "engine/save/SaveStore.h"
#include "engine/services/Platform.h"
#include "game/session/Constants.h"

namespace app {

namespace {

// Frames a bot run may take when --frames does not say: five minutes of play.
constexpr int kBotFrameCap = 9000;

// Carries out a scene load the game asked for during the frame, as the phone does after it:
// objects that survive loads stay, the named scene is loaded anew. False on a content error.
bool FollowSceneLoad(engine::Scene& scene, AppContent& content, std::ostream& err) {
    engine::Application& application = scene.System<engine::Platform>().Application();
    if (std::optional<std::string> next = application.TakeSceneLoadRequest()) {
        scene.UnloadSceneObjects();
        return content.LoadInto(scene, *next, err);
    }
    return true;
}

int RunBot(const AppOptions& options, std::ostream& out, std::ostream& err) {
    AppContent content(options);
    engine::Scene scene(options.seed);
    if (options.level >= 0) {
        // The game starts at the saved level index: save the one asked for before it loads.
        engine::Platform& platform = scene.System<engine::Platform>();
        if (!options.dataDir.empty())
            platform.Application().SetDataFolder(options.dataDir);
        platform.SaveStore().SetInt(game::Constants::Level, options.level);
    }
    if (!content.LoadInto(scene, options.SceneName(), err))
        return static_cast<int>(ExitCode::ContentError);

    PlayBot bot(scene);
    const int cap = options.frames > 0 ? options.frames : kBotFrameCap;
    for (int i = 0; i < cap && !bot.Done(); ++i) {
        bot.BeforeFrame();
        scene.Tick(options.dt);
        bot.AfterFrame();
        if (!FollowSceneLoad(scene, content, err))
            return static_cast<int>(ExitCode::ContentError);
    }
    out << bot.Report().Line() << "\n";
    return static_cast<int>(bot.Done() ? ExitCode::Ok : ExitCode::Unfinished);
}

}  // namespace

int RunHeadless(const AppOptions& options, std::ostream& out, std::ostream& err) {
    if (options.bot)
        return RunBot(options, out, err);

    // The app may read the clock; the scene only ever sees the fixed delta.
    const auto started = std::chrono::steady_clock::now();

    AppContent content(options);
    engine::Scene scene(options.seed);
    if (!content.LoadInto(scene, options.SceneName(), err)) {
        return static_cast<int>(ExitCode::ContentError);
    }

    for (int i = 0; i < options.frames; ++i) {
        scene.Tick(options.dt);
        if (!FollowSceneLoad(scene, content, err))
            return static_cast<int>(ExitCode::ContentError);
    }

    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - started;
    out << std::fixed << std::setprecision(3) << "headless: frames=" << options.frames
        << " simulated=" << scene.Time().time << "s objects=" << scene.ObjectCount()
        << " wall=" << wall.count() << "s\n";
    return static_cast<int>(ExitCode::Ok);
}

}  // namespace app
