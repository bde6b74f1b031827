#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/firing/LauncherFPS.h"
#include "game/player/Cannon.h"
#include "game/player/ETFXRotation.h"
#include "support/GameTestAccess.h"
#include "support/VehicleScene.h"

namespace {

using game::Cannon;
using game::ETFXRotation;
using game::GameTestAccess;
using testing_support::VehicleScene;
using GameState = game::Constants::GameState;

std::vector<ETFXRotation*> Wheels(const game::Player& player) {
    std::vector<ETFXRotation*> wheels;
    player.gameObject().GetComponentsInChildren(wheels, true);
    return wheels;
}

engine::GameObject& Model(const game::Player& player, const char* name) {
    for (Cannon* cannon : GameTestAccess::Cannons(player)) {
        if (cannon->gameObject().Name() == name)
            return cannon->gameObject();
    }
    ADD_FAILURE() << "no cannon model " << name;
    return player.gameObject();
}

TEST(Player, RollsToTheStartLineAndHandsOverOnceStopped) {
    VehicleScene game;
    engine::LogCapture log;
    game::Player& player = *game.player;
    EXPECT_EQ(game.vehicleFollower->followSpeed, 3.0f);  // set at once by Spawned
    EXPECT_EQ(game.vehicleFollower->Spline(), game.level->MainSpline());
    ASSERT_EQ(Wheels(player).size(), 2u);

    // The start trigger comes on 0.25 s after the spawn; the wheels spin up over 0.5 s.
    game.StepSeconds(0.2f);
    EXPECT_FALSE(game.level->startCollider->IsEnabled());
    game.StepSeconds(0.1f);
    EXPECT_TRUE(game.level->startCollider->IsEnabled());
    game.StepSeconds(0.25f);
    for (ETFXRotation* wheel : Wheels(player))  // the inactive wheel spins up too
        EXPECT_EQ(wheel->rotateVector, glm::vec3(0, 0, 200));
    // The finish meter's references are taken at 0.5 s.
    EXPECT_NE(GameTestAccess::HitCanvas(player), nullptr);
    ASSERT_NE(GameTestAccess::HitFill(player), nullptr);
    EXPECT_EQ(GameTestAccess::HitFill(player)->gameObject().Name(), "Fill");
    ASSERT_NE(GameTestAccess::Tap1(player), nullptr);
    EXPECT_EQ(GameTestAccess::Tap1(player)->gameObject().Name(), "Tap1");
    ASSERT_NE(GameTestAccess::Tap2(player), nullptr);
    EXPECT_EQ(GameTestAccess::Tap2(player)->gameObject().Name(), "Tap2");

    // Driving at 3 until the trigger; the controller is told only when the 0.5 s run-down ends.
    int frames = 0;
    while (!log.Contains("Hit level start") && frames++ < 60)
        game.Step();
    ASSERT_TRUE(log.Contains("Hit level start"));
    EXPECT_FALSE(game.level->startCollider->IsEnabled());
    EXPECT_EQ(game.State(), GameState::LevelInit);
    game.StepSeconds(0.5f - game.FrameTime());
    EXPECT_EQ(game.State(), GameState::LevelInit);
    EXPECT_GT(game.vehicleFollower->followSpeed, 0.0f);
    game.Step();
    EXPECT_EQ(game.State(), GameState::WaitingForInput);
    EXPECT_EQ(game.vehicleFollower->followSpeed, 0.0f);
    for (ETFXRotation* wheel : Wheels(player))
        EXPECT_EQ(wheel->rotateVector, glm::vec3(0));
    EXPECT_EQ(log.Count("Hit level start"), 1);

    // The first drag sets it going at the level's speed over 0.5 s, wheels spinning again.
    game.StartPlaying();
    game.StepSeconds(0.5f);
    EXPECT_EQ(game.vehicleFollower->followSpeed, 6.0f);
    for (ETFXRotation* wheel : Wheels(player))
        EXPECT_EQ(wheel->rotateVector, glm::vec3(0, 0, 200));
}

TEST(Player, StopWithoutStartLevelNeverNotifiesTheController) {
    VehicleScene game;
    game.Step();
    game.player->Stop(false);
    game.StepSeconds(0.6f);  // well before the start trigger
    EXPECT_EQ(game.vehicleFollower->followSpeed, 0.0f);
    for (ETFXRotation* wheel : Wheels(*game.player))
        EXPECT_EQ(wheel->rotateVector, glm::vec3(0));
    game.StepSeconds(1.0f);
    EXPECT_EQ(game.State(), GameState::LevelInit);
}

TEST(Player, ShowsTheFirstModelForItsStepsAndCarriesTheLauncherThere) {
    VehicleScene game;
    game::Player& player = *game.player;
    const auto& cannons = GameTestAccess::Cannons(player);
    // Hierarchy order, the model hidden in the template included.
    ASSERT_EQ(cannons.size(), 4u);
    EXPECT_EQ(cannons[2]->gameObject().Name(), "Cannon10");

    auto shown = [&] {
        std::vector<std::string> names;
        for (Cannon* c : cannons) {
            if (c->gameObject().ActiveSelf())
                names.push_back(c->gameObject().Name());
        }
        return names;
    };
    engine::Transform& launcher = GameTestAccess::Launcher(player)->transform();
    auto expectLauncherOn = [&](const char* model) {
        Cannon& cannon = *Model(player, model).GetComponent<Cannon>();
        EXPECT_EQ(launcher.Parent(), cannon.launcherP) << model;
        EXPECT_EQ(launcher.LocalPosition(), glm::vec3(0)) << model;
        // The placeholder stays the mount's first child and is hidden.
        EXPECT_FALSE(cannon.launcherP->GetChild(0)->gameObject().ActiveSelf()) << model;
        EXPECT_EQ(cannon.GetBody()->gameObject().Name(), "Recoil") << model;
    };

    // (0, 0): two models match; the earlier one is shown.
    EXPECT_EQ(shown(), std::vector<std::string>{"Cannon00"});
    EXPECT_EQ(GameTestAccess::CannonIndex(player), 0);
    expectLauncherOn("Cannon00");

    // A model inactive at spawn can be shown later.
    GameTestAccess::SetSteps(player, 1, 0);
    GameTestAccess::SetupCannon(player);
    EXPECT_EQ(shown(), std::vector<std::string>{"Cannon10"});
    EXPECT_EQ(GameTestAccess::CannonIndex(player), 2);
    expectLauncherOn("Cannon10");
    EXPECT_TRUE(launcher.gameObject().ActiveInHierarchy());

    // No model for (5, 0): logged, and the shown model, its index and the launcher stay.
    engine::LogCapture log;
    GameTestAccess::SetSteps(player, 5, 0);
    GameTestAccess::SetupCannon(player);
    EXPECT_EQ(log.Count("Cannon not found"), 1);
    EXPECT_EQ(shown(), std::vector<std::string>{"Cannon10"});
    EXPECT_EQ(GameTestAccess::CannonIndex(player), 2);
    expectLauncherOn("Cannon10");

    // Back to a listed pair: that model shows again.
    GameTestAccess::SetSteps(player, 0, 1);
    GameTestAccess::SetupCannon(player);
    EXPECT_EQ(shown(), std::vector<std::string>{"Cannon01"});
    expectLauncherOn("Cannon01");
    game.Step();  // the moved launcher keeps working under its new model
}

TEST(Player, CleanUpWithNoFinishCoinsDoesNothing) {
    VehicleScene game;
    game.StepSeconds(0.3f);
    game.player->CleanUp();
    EXPECT_TRUE(GameTestAccess::MyCoins(*game.player).empty());
    game.Step();
}

}  // namespace
