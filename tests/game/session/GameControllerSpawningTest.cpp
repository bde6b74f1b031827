#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "SessionTest.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/spline/SplineFollower.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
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

// A falling body gains speed at every fixed step, so its speed after one frame counts the
// steps that frame took. Probes fall apart from each other (`lane`) and far from the level.
float FallSpeedOverOneFrame(testing_support::GameFixture& game, int lane) {
    engine::GameObject& probe = game.Scene().CreateObject("Probe");
    probe.transform().SetPosition({500.0f + 10.0f * static_cast<float>(lane), 50.0f, 0.0f});
    probe.AddComponent<engine::SphereCollider>();
    auto* body = probe.AddComponent<engine::Rigidbody>();
    game.StepFrames(1);
    const float speed = -body->Velocity().y;
    game.Scene().Destroy(probe);
    return speed;
}

// Every level starts its physics on a whole step, as the first one does: after frames that
// end partway through a step (a 30 Hz frame is one and two thirds of them), the rest of a step
// carried into the new level would give its first frame two steps instead of one, and shift
// every shot and falling brick of the level against its frames.
TEST_F(SessionTest, EveryLevelStartsItsPhysicsOnAWholeStep) {
    GameController& controller = Start();
    const float atStartUp = FallSpeedOverOneFrame(game, 0);
    ASSERT_GT(atStartUp, 0.0f);
    for (int spawn = 0; spawn < 3; ++spawn) {
        controller.CleanUp();
        EXPECT_NEAR(FallSpeedOverOneFrame(game, spawn + 1), atStartUp, 1e-5f) << "spawn " << spawn;
    }
}

// No level has spawned yet, so there is no earlier good one to play again: the first level
// stands in, and the error names the missing one.
TEST_F(SessionTest, AMissingFirstLevelIsReportedAndLevel0IsPlayedInstead) {
    // Past the game's own levels too: the content folder behind the test's files has thirty.
    Store().SetInt("LEVEL", 40);
    SceneOptions options;
    options.totalLevels = 60;
    options.levelFiles = 3;
    engine::LogCapture log;
    GameController& controller = Start(options);
    EXPECT_TRUE(log.Contains("no level resource 'Levels/Level40'"));
    EXPECT_TRUE(log.Contains("playing 'Levels/Level0' instead"));
    EXPECT_EQ(CurrentLevelName(controller), "Level0");
    EXPECT_NE(controller.Player(), nullptr);
    EXPECT_EQ(controller.Level(), 40) << "the saved progress stays as it is";
}

// With not even the first level to fall back on, the end screen's retry stands in for the
// run, so the player is not left waiting on an empty scene; its tap tries again.
TEST_F(SessionTest, WithNoLevelToPlayTheEndScreenOffersARetry) {
    Store().SetInt("LEVEL", 40);
    SceneOptions options;
    options.totalLevels = 60;
    options.levelFiles = 0;
    game.AddContentFile("Levels/Level0.json", "{ broken");
    engine::LogCapture log;
    GameController& controller = Start(options);
    EXPECT_TRUE(log.Contains("no level resource 'Levels/Level0' (missing or broken) either"));
    EXPECT_EQ(controller.CurrentLevel(), nullptr);
    engine::RectTransform* button = controller.overButton.Get();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->gameObject().ActiveSelf());
    EXPECT_EQ(button->GetComponentInChildren<engine::Text>(true)->text, "RETRY");
    game.StepSeconds(0.5f);
    EXPECT_TRUE(button->GetComponent<engine::Button>()->interactable);
}

// The levels after the last are drawn afresh at every app start (from the clock and the
// session count), unless the command line fixed a seed.
std::vector<std::string> LevelsServed(testing_support::GameFixture& game, GameController& c) {
    std::vector<std::string> served;
    for (int spawn = 0; spawn < 12; ++spawn) {
        served.push_back(CurrentLevelName(c));
        Respawn(game, c);
    }
    return served;
}

TEST_F(SessionTest, TheLevelsAfterTheLastDifferFromStartToStart) {
    Store().SetInt("LEVEL", 30);
    const std::vector<std::string> first = LevelsServed(game, Start());
    game.Scene().NotifyApplicationQuit();  // saves the session count
    const std::vector<std::string> second = LevelsServed(game, StartAgain());
    EXPECT_NE(first, second) << "the next app start, at the same time on the clock";

    game.Restart();
    game.Clock().Set(testing_support::GameFixture::kStartTicks +
                     3'600 * engine::Clock::kTicksPerSecond);
    Store().SetInt("SESSIONS", 0);  // as at the first start
    const std::vector<std::string> later = LevelsServed(game, Start());
    EXPECT_NE(first, later) << "an hour later, with the same session count";
}

TEST_F(SessionTest, AFixedSeedServesTheSameLevelsAtEveryStart) {
    Store().SetInt("LEVEL", 30);
    game.Platform().Application().launch.seed = 7;
    const std::vector<std::string> first = LevelsServed(game, Start());
    game.Restart();
    game.Platform().Application().launch.seed = 7;
    EXPECT_EQ(LevelsServed(game, Start()), first);
}

}  // namespace
}  // namespace session_test
