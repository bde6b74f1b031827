/*
 * Loads the game's scene and advances it a frame at a time without a window. StepWithBot wraps
 * StepFrame, which ticks, runs the callback and then follows any scene load; a false from content
 * loading comes straight back to the caller.
 */
#include "SceneSteps.h"

#include <optional>
#include <string>

#include "AppContent.h"
#include "PlayBot.h"
#include "RunRecorder.h"
#include "engine/core/Scene.h"
#include "engine/services/Platform.h"

namespace app {

bool LoadGameAtLevel(engine::Scene& scene, AppContent& content, const AppOptions& options,
                     int level, std::ostream& err) {
    // The game starts there and leaves the saved progress as it is.
    if (level >= 0)
        scene.System<engine::Platform>().Application().launch.level = level;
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

bool StepFrame(engine::Scene& scene, AppContent& content, float dt, std::ostream& err,
               const std::function<void()>& afterTick) {
    scene.Tick(dt);
    // Called before a requested load unloads the objects, so the callback still finds the scene
    // just ticked.
    if (afterTick)
        afterTick();
    return FollowSceneLoad(scene, content, err);
}

bool StepWithBot(engine::Scene& scene, AppContent& content, PlayBot& bot, float dt,
                 std::ostream& err, RunRecorder* recorder) {
    bot.BeforeFrame();
    // After the bot and before the tick, so the recorder sees what the tick will start from.
    if (recorder)
        recorder->BeforeTick(scene, dt);
    return StepFrame(scene, content, dt, err, [&] { bot.AfterFrame(); });
}

}  // namespace app
