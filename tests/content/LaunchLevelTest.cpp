// `--level N` in the window: the game's main scene, loaded as the window loads it, starts at
// that level for trying it out, and the run leaves the player's save file as it was.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "AppContent.h"
#include "engine/core/Scene.h"
#include "engine/save/SaveStore.h"
#include "game/session/Constants.h"
#include "game/session/GameController.h"
#include "support/TempFolder.h"

namespace {

TEST(LaunchLevel, TheWindowStartsAtTheLevelAskedForAndLeavesTheSaveAlone) {
    testing_support::TempFolder data;
    {
        engine::SaveStore progress(data.Path().string());
        progress.SetInt(game::Constants::Level, 2);
        progress.SetInt(game::Constants::Sessions, 5);
        ASSERT_TRUE(progress.Save());
    }
    const std::string saved = data.Read("save.json");
    ASSERT_FALSE(saved.empty());

    app::AppOptions options;
    options.contentDir = BRICKTRACK_CONTENT_DIR;
    options.dataDir = data.Path().string();
    options.level = 13;
    app::AppContent content(options);
    {
        engine::Scene scene(options.seed);
        std::ostringstream err;
        ASSERT_TRUE(content.LoadInto(scene, options.SceneName(), err)) << err.str();
        game::GameController* controller = game::GameController::Instance;
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->Level(), 13);
        for (int frame = 0; frame < 30; ++frame)
            scene.Tick(options.dt);
        scene.NotifyApplicationPause(true);
        scene.NotifyApplicationQuit();
    }
    EXPECT_EQ(data.Read("save.json"), saved);
    engine::SaveStore after(data.Path().string());
    EXPECT_EQ(after.GetInt(game::Constants::Level), 2);
}

}  // namespace
