#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "SessionTest.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/spline/SplineFollower.h"
#include "game/player/Gate.h"
#include "game/player/Player.h"
#include "game/session/Level.h"

namespace session_test {
namespace {

using ::testing::ElementsAre;

bool Near(glm::vec3 a, glm::vec3 b) {
    return glm::length(a - b) < 1e-4f;
}

std::string CurrentLevelName(const GameController& c) {
    return c.CurrentLevel() ? c.CurrentLevel()->gameObject().Name() : "(none)";
}

// Replaces level and vehicle at once, as the end screen's button does.
void Respawn(testing_support::GameFixture& game, GameController& c) {
    c.CleanUp();
    game.StepFrames(1);
}

TEST_F(SessionTest, TheLevelBarSlotIsThePlaceInAGroupOfFive) {
    GameController& controller = Start();
    const std::pair<int, int> cases[] = {
        {0, 0},     {1, 1},     {4, 4},     {5, 0},     {7, 2},
        {14995, 0}, {14999, 4}, {15000, 4}, {15001, 4}, {INT_MAX, 4},
    };
    for (const auto& [level, slot] : cases) {
        GameTestAccess::SetLevel(controller, level);
        EXPECT_EQ(controller.GetIndex(), slot) << "Level " << level;
    }
}

TEST_F(SessionTest, SpawningLoadsTheLevelOfTheIndexAndAFreshVehicle) {
    Store().SetInt("LEVEL", 2);
    GameController& controller = Start();
    EXPECT_EQ(CurrentLevelName(controller), "Level2");
    EXPECT_EQ(GameTestAccess::CurrentLevelIndex(controller), 2);
    EXPECT_TRUE(Near(controller.CurrentLevel()->transform().Position(), glm::vec3(0.0f)));

    game::Player* player = controller.Player();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->transform().Parent(), nullptr);
    EXPECT_EQ(player->Follower()->Spline(), controller.CurrentLevel()->MainSpline());
    EXPECT_FALSE(controller.IsBonusLevel());
    EXPECT_FALSE(controller.MaxLevelReached());

    // The next spawn replaces both; the old ones are gone at the end of the frame.
    engine::GameObject* oldVehicle = &player->gameObject();
    Respawn(game, controller);
    EXPECT_NE(controller.Player(), nullptr);
    EXPECT_NE(&controller.Player()->gameObject(), oldVehicle);
    EXPECT_EQ(game.Scene().Find("Vehicle"), &controller.Player()->gameObject());
    EXPECT_THAT(Progressions(engine::ProgressionStatus::Start),
                ElementsAre("Level 003", "Level 003"));
}

TEST_F(SessionTest, AfterTheLastLevelRandomLevelsAreServedWhileTheNumberCounts) {
    Store().SetInt("LEVEL", 30);
    GameController& controller = Start();
    EXPECT_TRUE(controller.MaxLevelReached());
    std::set<std::string> served;
    for (int spawn = 0; spawn < 12; ++spawn) {
        const std::string name = CurrentLevelName(controller);
        EXPECT_THAT(name, ::testing::AnyOf("Level0", "Level1", "Level2"));
        served.insert(name);
        Respawn(game, controller);
    }
    EXPECT_GE(served.size(), 2u) << "a new draw at every spawn";
    EXPECT_EQ(controller.GetLevel(), 31);
    EXPECT_EQ(Progressions(engine::ProgressionStatus::Start).front(), "Level 031");
    EXPECT_EQ(GameTestAccess::CurrentLevelIndex(controller), 0) << "Level 30 is slot 0";
}

TEST_F(SessionTest, APlacedLevelServesTheFirstSpawnOnly) {
    SceneOptions options;
    options.placedLevel = true;
    GameController& controller = Start(options);
    EXPECT_EQ(CurrentLevelName(controller), "Placed");
    EXPECT_TRUE(Progressions(engine::ProgressionStatus::Start).empty()) << "nothing was loaded";
    ASSERT_NE(controller.CurrentLevel()->End(), nullptr) << "placed after the controller";

    Respawn(game, controller);
    EXPECT_EQ(game.Scene().Find("Placed"), nullptr);
    EXPECT_EQ(CurrentLevelName(controller), "Level0");
    EXPECT_THAT(Progressions(engine::ProgressionStatus::Start), ElementsAre("Level 001"));
    Respawn(game, controller);
    EXPECT_EQ(CurrentLevelName(controller), "Level0");
}

TEST_F(SessionTest, ALevelPlacesItsFinishBelowItsLastActiveTrackMarkerAndListsItsGates) {
    GameController& controller = Start();
    game::Level& level = *controller.CurrentLevel();

    engine::Transform* end = level.End();
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->gameObject().Name(), "Finish");
    EXPECT_EQ(end->Parent(), &level.transform());
    EXPECT_TRUE(Near(end->Position(), {kLastPointX, 0.0f, kLastPointZ}))
        << "the last marker stands at (12, 3, 80); the inactive one after it is skipped";
    EXPECT_EQ(end->Rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

    std::vector<std::string> gates;
    for (game::Gate* gate : level.allGates)
        gates.push_back(gate->gameObject().Name());
    EXPECT_THAT(gates, ElementsAre("GateA", "GateB")) << "active gates, in hierarchy order";
}

TEST_F(SessionTest, AFinishedLevelPlaysItsParticleSystemsWonOrLost) {
    GameController& controller = Start();
    for (bool victory : {false, true}) {
        auto* confetti = controller.CurrentLevel()
                             ->gameObject()
                             .GetComponentInChildren<engine::ParticleSystem>();
        ASSERT_NE(confetti, nullptr);
        EXPECT_FALSE(confetti->IsPlaying());
        controller.FirstTapHappened();
        controller.SplineFinished(victory);
        EXPECT_TRUE(confetti->IsPlaying()) << (victory ? "win" : "crash");
        Respawn(game, controller);
    }
}

TEST_F(SessionTest, TheVehicleSwitchesTheStartTriggerOnAfterItIsSpawned) {
    GameController& controller = Start();
    engine::Collider* start = controller.CurrentLevel()->startCollider.Get();
    ASSERT_NE(start, nullptr);
    start->SetEnabled(false);  // as the level's data has it
    game.StepSeconds(0.2f);
    EXPECT_FALSE(start->IsEnabled());
    game.StepSeconds(0.1f);
    EXPECT_TRUE(start->IsEnabled());
}

TEST_F(SessionTest, AMissingLevelResourceIsReportedAndNothingIsSpawned) {
    // Past the game's own levels too: the content folder behind the test's files has thirty.
    Store().SetInt("LEVEL", 40);
    SceneOptions options;
    options.totalLevels = 60;
    options.levelFiles = 3;
    engine::LogCapture log;
    GameController& controller = Start(options);
    EXPECT_TRUE(log.Contains("no level resource 'Levels/Level40'"));
    EXPECT_EQ(controller.CurrentLevel(), nullptr);
    EXPECT_EQ(controller.Player(), nullptr);
    game.StepFrames(5);  // the frame goes on without a level
}

}  // namespace
}  // namespace session_test
