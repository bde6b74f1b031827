// The vehicle's contact relay driven through the real physics: the vehicle rolls along the
// test track into trigger markers, gates and power boxes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "TrackWorld.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/spline/SplineFollower.h"
#include "game/player/Gate.h"
#include "game/player/Player.h"
#include "game/player/PowerBox.h"
#include "game/session/GameController.h"
#include "support/GameTestAccess.h"

namespace track_test {
namespace {

using game::GameTestAccess;
using State = game::Constants::GameState;

TEST(PlayerEventsTest, StopsAtTheStartLineOnceAndWaitsForTheFirstDrag) {
    engine::LogCapture log;
    TrackWorld world;
    engine::BoxCollider& start = world.AddStartLine(-5.0f);
    game::Player& player = world.Start();

    // The start trigger is switched on 0.25 s after the spawn; the vehicle reaches it later.
    world.Step(0.2f);
    EXPECT_FALSE(start.IsEnabled());
    EXPECT_FALSE(log.Contains("Hit level start"));

    world.Step(1.5f);
    EXPECT_EQ(log.Count("Hit level start"), 1);
    EXPECT_FALSE(start.IsEnabled());
    EXPECT_EQ(player.Follower()->followSpeed, 0.0f);
    EXPECT_EQ(world.controller->gameState, State::WaitingForInput);
    // The second line is the relay's position, as "(x, y, z)".
    const auto& lines = log.Lines();
    auto hit = std::find(lines.begin(), lines.end(), "Hit level start");
    ASSERT_NE(hit, lines.end());
    ASSERT_NE(hit + 1, lines.end());
    EXPECT_EQ((hit + 1)->front(), '(');

    // The run starts and the vehicle drives on past the line: no second stop.
    world.controller->FirstTapHappened();
    world.Step(2.0f);
    EXPECT_EQ(log.Count("Hit level start"), 1);
    EXPECT_GT(player.Follower()->followSpeed, 5.0f);
    EXPECT_GT(player.transform().Position().x, -3.0f);
}

struct MarkerCase {
    game::Tag tag;
    bool stopFiring;    // the vehicle's fire is off afterwards
    bool raceFinished;  // the run is over afterwards
};

class PlayerEventsMarkerTest : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(PlayerEventsMarkerTest, EachMarkerActsOnceAndSwitchesItselfOff) {
    const MarkerCase& c = GetParam();
    TrackWorld world;
    engine::BoxCollider& marker = world.AddMarker(c.tag, -5.5f);
    game::Player& player = world.Start();

    world.Step(0.6f);
    EXPECT_FALSE(marker.IsEnabled());
    EXPECT_EQ(GameTestAccess::StopFiringFlag(player), c.stopFiring);
    EXPECT_EQ(GameTestAccess::RaceFinished(player), c.raceFinished);
}

INSTANTIATE_TEST_SUITE_P(Tags, PlayerEventsMarkerTest,
                         ::testing::Values(MarkerCase{game::Tag::StopFiring, true, false},
                                           MarkerCase{game::Tag::Turn, false, false},
                                           MarkerCase{game::Tag::LevelEnd, true, true}),
                         [](const auto& info) {
                             return std::string(game::TagName(info.param.tag));
                         });

TEST(PlayerEventsTest, TurnMarkerSlowsTheVehicleTowardTheTurnSpeed) {
    TrackWorld world;
    world.AddMarker(game::Tag::Turn, -6.0f);
    game::Player& player = world.Start();
    player.Follower()->followSpeed = 3.0f;
    world.Step(1.2f);  // past the marker and the 1 s slow-down, before the 1.6 s restore
    EXPECT_NEAR(player.Follower()->followSpeed, 8.0f, 0.01f);
    world.Step(3.0f);
    EXPECT_NEAR(player.Follower()->followSpeed, world.level->levelSpeed, 0.01f);
}

TEST(PlayerEventsTest, PassingAGateUsesItUpAndChangesTheCannon) {
    TrackWorld world;
    game::Gate& gate = world.AddGate({-5.0f, 0.0f, 0.0f}, game::Constants::GateType::GainPower);
    game::Player& player = world.Start();

    world.Step(1.0f);
    EXPECT_TRUE(gate.IsDisabled());
    EXPECT_FALSE(gate.gameObject().ActiveSelf());
    EXPECT_EQ(GameTestAccess::PowerIndex(player), 1);
}

TEST(PlayerEventsTest, DrivingIntoAPowerBoxCollectsIt) {
    TrackWorld world;
    game::PowerBox& box = world.AddPowerBox(-5.0f, game::Constants::PowerUp::Fire, 0);
    game::Player& player = world.Start();

    world.Step(0.8f);
    EXPECT_EQ(box.transform().Parent(), &player.transform());
    EXPECT_TRUE(GameTestAccess::Fireball(player));
    EXPECT_FALSE(box.GetComponent<engine::SphereCollider>()->IsEnabled());
    EXPECT_FALSE(box.GetComponent<engine::BoxCollider>()->IsEnabled());
}

}  // namespace
}  // namespace track_test
