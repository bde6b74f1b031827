#include <gtest/gtest.h>

#include "engine/pool/Pools.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioController.h"
#include "game/camera/CameraController.h"
#include "game/player/Player.h"
#include "game/session/AnalyticsController.h"
#include "game/session/GameController.h"
#include "game/session/Level.h"
#include "support/GameFixture.h"

namespace {

using game::GameController;

// The game scene as the app starts it: it loads with no content error, its singletons exist,
// the first level and vehicle are spawned, and the pools the game spawns from are filled.
TEST(MainScene, LoadsAndSpawnsTheFirstLevel) {
    testing_support::GameFixture game;
    engine::SceneLoadResult loaded = game.Loader().LoadScene(game.Scene(), "scenes/Main");
    ASSERT_TRUE(loaded.Ok()) << loaded.errors.ToString();

    ASSERT_NE(game::AnalyticsController::Instance, nullptr);
    ASSERT_NE(game::AudioController::Instance, nullptr);
    GameController* controller = GameController::Instance;
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->CurrentLevel(), nullptr);
    ASSERT_NE(controller->Player(), nullptr);
    EXPECT_NE(controller->CurrentLevel()->End(), nullptr);
    EXPECT_NE(controller->camController.Get(), nullptr);
    EXPECT_NE(controller->PoolParent(), nullptr);
    EXPECT_EQ(controller->completedIndicators.size(), 5u);
    EXPECT_EQ(controller->rateUsStars.size(), 5u);
    for (const auto& mark : controller->completedIndicators)
        EXPECT_NE(mark.Get(), nullptr);
    ASSERT_NE(controller->overButton.Get(), nullptr);
    EXPECT_NE(controller->overButton->GetComponentInChildren<engine::Text>(true), nullptr);
    EXPECT_NE(controller->overButton->GetComponent<engine::Button>(), nullptr);

    // The power-up bars wait inside parents at scale 0.
    for (engine::Image* timer : {controller->fireballTimer.Get(), controller->speedTimer.Get()}) {
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->transform().Parent()->LocalScale(), glm::vec3(0.0f));
    }

    auto& pools = game.Scene().System<engine::Pools>();
    for (auto [pool, object] : {std::pair{"Particles", "Dust"},
                                {"Particles", "DustBig"},
                                {"Particles", "DustCrash"},
                                {"Particles", "CoinSparkle"},
                                {"Generic", "Coin"},
                                {"Generic", "Crack"},
                                {"Audio", "ClipEffect"}}) {
        EXPECT_GT(pools.InstanceCount(pool, object), 0) << pool << "/" << object;
    }

    // A couple of seconds in, the vehicle has rolled to the start line and waits for a drag.
    game.StepSeconds(3.0f);
    EXPECT_EQ(controller->gameState, game::Constants::GameState::WaitingForInput);
}

}  // namespace

namespace {

// Every level is played with the vehicle: a vehicle template that would spawn no Player is a
// load error of the scene, not a game where nothing ever moves.
TEST(MainScene, AVehicleWithoutAPlayerIsALoadError) {
    testing_support::GameFixture game;
    game.AddContentFile("templates/Vehicle.json",
                        R"({"name": "Vehicle", "components": [{"type": "Rigidbody"}]})");
    engine::SceneLoadResult loaded = game.Loader().LoadScene(game.Scene(), "scenes/Main");
    ASSERT_FALSE(loaded.Ok());
    EXPECT_NE(loaded.errors.ToString().find(
                  "scenes/Main.json: GameController: GameController.playerPrefab: the template "
                  "needs a Player component on its root object"),
              std::string::npos)
        << loaded.errors.ToString();
}

}  // namespace
