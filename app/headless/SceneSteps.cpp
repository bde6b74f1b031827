#include "SceneSteps.h"

#include <optional>
#include <string>

#include "AppContent.h"
#include "PlayBot.h"
#include "engine/core/Scene.h"
#include "engine/save/SaveStore.h"
#include "engine/services/Platform.h"
#include "game/session/Constants.h"

namespace app {

bool LoadGameAtLevel(engine::Scene& scene, AppContent& content, const AppOptions& options,
                     int level, std::ostream& err) {
    if (level >= 0) {
        // The game starts at the saved level index: save the one asked for before it loads.
        engine::Platform& platform = scene.System<engine::Platform>();
        if (!options.dataDir.empty())
            platform.Application().SetDataFolder(options.dataDir);
        platform.SaveStore().SetInt(game::Constants::Level, level);
    }
    return content.LoadInto(scene, options.SceneName(), err);
}

bool FollowSceneLoad(engine::Scene& scene, AppContent& content, std::ostream& err) {
    engine::Application& application = scene.System<engine::Platform>().Application();
    if (std::optional<std::string> next = application.TakeSceneLoadRequest()) {
        scene.UnloadSceneObjects();
        return content.LoadInto(scene, *next, err);
    }
    return true;
}

bool StepWithBot(engine::Scene& scene, AppContent& content, PlayBot& bot, float dt,
                 std::ostream& err) {
    bot.BeforeFrame();
    scene.Tick(dt);
    bot.AfterFrame();
    return FollowSceneLoad(scene, content, err);
}

}  // namespace app
