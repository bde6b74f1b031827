#include <gtest/gtest.h>

#include "PlayBot.h"
#include "engine/ui/RectTransform.h"
#include "game/player/Player.h"
#include "game/session/GameController.h"
#include "support/GameFixture.h"

namespace {

using game::GameController;

// The whole first level through the real runtime, played by the bot through the pointer: the
// first drag, the run, the finish meter, the end screen's button; then the next level spawns.
TEST(BotPlaysLevel0, ReachesTheEndScreenAndClaimsTheNextLevel) {
    testing_support::GameFixture game;
    engine::SceneLoadResult loaded = game.Loader().LoadScene(game.Scene(), "scenes/Main");
    ASSERT_TRUE(loaded.Ok()) << loaded.errors.ToString();
    GameController* controller = GameController::Instance;
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->Level(), 0);
    const game::Player* firstVehicle = controller->Player();

    app::PlayBot bot(game.Scene());
    bool sawEndScreen = false;
    for (int frame = 0; frame < 3000 && !bot.Done(); ++frame) {
        bot.BeforeFrame();
        game.Scene().Tick(testing_support::GameFixture::kFrame);
        bot.AfterFrame();
        const engine::RectTransform* over = controller->overButton.Get();
        sawEndScreen = sawEndScreen || (over && over->gameObject().ActiveInHierarchy());
    }

    const app::BotReport& report = bot.Report();
    ASSERT_TRUE(bot.Done()) << report.Line();
    EXPECT_TRUE(sawEndScreen);
    EXPECT_TRUE(report.won) << report.Line();
    EXPECT_GT(report.bricks, 0) << report.Line();
    // CLAIM raised the level and the next one has a fresh vehicle at the start.
    EXPECT_EQ(controller->Level(), 1);
    EXPECT_NE(controller->Player(), nullptr);
    EXPECT_NE(controller->Player(), firstVehicle);
    EXPECT_EQ(controller->gameState, game::Constants::GameState::LevelInit);
    EXPECT_FALSE(controller->overButton->gameObject().ActiveSelf());
}

}  // namespace
