#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FiringWorld.h"
#include "engine/core/Scene.h"
#include "engine/render/LineRenderer.h"
#include "engine/spline/SplineFollower.h"
#include "game/firing/Brick.h"
#include "game/firing/LauncherFPS.h"
#include "game/firing/Projectile.h"
#include "game/firing/Structure.h"
#include "game/firing/TrajectoryPredictor.h"
#include "game/session/GameController.h"
#include "game/session/Level.h"
#include "support/GameTestAccess.h"

namespace firing_test {
namespace {

using game::GameTestAccess;
using GameState = game::Constants::GameState;

// A vehicle whose level shot from 1 m up at 10 m/s meets whatever stands 3 m ahead.
struct Range {
    FiringWorld world;
    game::Player& player = world.SpawnVehicle({0.0f, 1.0f, 0.0f}, 10.0f, 0.0f, 0.5f);

    void Play() { world.controller->gameState = GameState::Playing; }
    // An unbreakable "brick" in the path, so the aim never runs out of targets.
    void AddTarget() { world.AddTarget({0.0f, 0.75f, 3.0f}, {3.0f, 1.5f, 0.5f}); }
    float FollowSpeed() { return player.Follower()->followSpeed; }
    float LineWidth() { return world.Launcher().Predictor()->lineWidth; }
};

TEST(FireTest, WallInThePathDrawsShotsThatKnockBricksOut) {
    Range range;
    game::Structure& wall = range.world.AddWall(3.0f, 5, 4);
    range.world.Step(1.0f);
    EXPECT_TRUE(range.world.Launcher().CanHit());
    EXPECT_EQ(range.world.ProjectileCount(), 0) << "no fire before play";

    range.Play();
    range.world.Step(1.0f);
    EXPECT_GE(range.world.ProjectileCount(), 1);
    int knockedOut = 0;
    for (engine::Transform* child : wall.transform().Children())
        knockedOut += child->gameObject().GetComponent<game::Brick>()->AlreadyHit();
    EXPECT_GT(knockedOut, 0);
}

// The path predicted after frame N's updates first meets the brick; frame N+1's update
// turns that into canHit before the vehicle's fire test reads it, so the recoil starts then.
TEST(FireTest, RecoilStartsInTheFrameAfterThePathFirstMeetsABrick) {
    Range range;
    range.Play();
    range.world.Step(0.2f);
    EXPECT_FALSE(GameTestAccess::Firing(range.player));
    range.AddTarget();
    range.world.fixture.StepFrames(1);  // frame N: the first prediction that meets it
    EXPECT_FALSE(GameTestAccess::Firing(range.player));
    range.world.fixture.StepFrames(1);  // frame N+1
    EXPECT_TRUE(GameTestAccess::Firing(range.player));
}

struct Cadence {
    const char* name;
    float fireSpeed;
    float dt;
};

class FireCadenceTest : public ::testing::TestWithParam<Cadence> {};

// A shot leaves on the first frame at or after it is due; the wait for that frame is carried
// into the next cycle, so no gap is more than a frame off the fire rate and over many shots
// the cannon fires exactly at its rate, whatever the frame rate.
TEST_P(FireCadenceTest, ShotsKeepTheFireRateOnAverage) {
    const Cadence c = GetParam();
    Range range;
    range.player.fireSpeed = c.fireSpeed;
    range.AddTarget();
    range.world.Step(0.2f, c.dt);
    range.Play();
    std::vector<double> shots;
    double t = 0.0;
    int seen = 0;
    while (shots.size() < 41 && t < 30.0) {
        range.world.fixture.StepFrames(1, c.dt);
        t += c.dt;
        if (range.world.ProjectileCount() > seen) {
            seen = range.world.ProjectileCount();
            shots.push_back(t);
        }
    }
    ASSERT_EQ(shots.size(), 41u);
    EXPECT_LE(shots[0], c.fireSpeed + 2 * c.dt);
    for (size_t i = 1; i < shots.size(); ++i) {
        const double gap = shots[i] - shots[i - 1];
        EXPECT_GT(gap, c.fireSpeed - c.dt - 1e-4) << "shot " << i;
        EXPECT_LE(gap, c.fireSpeed + c.dt + 1e-4) << "shot " << i;
    }
    const double average = (shots.back() - shots.front()) / 40.0;
    EXPECT_NEAR(average, c.fireSpeed, c.dt / 40.0 + 1e-4);
}

INSTANTIATE_TEST_SUITE_P(FireTest, FireCadenceTest,
                         ::testing::Values(Cadence{"Rate045At30fps", 0.45f, 1.0f / 30.0f},
                                           Cadence{"Rate045At60fps", 0.45f, 1.0f / 60.0f},
                                           Cadence{"FastFireAt30fps", 0.3f, 1.0f / 30.0f},
                                           Cadence{"Rate050At30fps", 0.5f, 1.0f / 30.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FireTest, PowerGainedDuringTheRecoilShapesThatShot) {
    Range range;
    range.AddTarget();
    range.world.Step(0.2f);
    range.Play();
    ASSERT_GT(range.world.StepUntil([&] { return GameTestAccess::Firing(range.player); }, 1.0f),
              0.0f);
    GameTestAccess::SetPowerIndex(range.player, 1);
    ASSERT_GT(range.world.StepUntil([&] { return range.world.ProjectileCount() == 1; }, 1.0f),
              0.0f);
    game::Projectile* shot = nullptr;
    for (engine::Transform* child : range.world.level->transform().Children()) {
        if (auto* p = child->gameObject().GetComponent<game::Projectile>())
            shot = p;
    }
    ASSERT_NE(shot, nullptr);
    EXPECT_FLOAT_EQ(shot->GetScale(), kBallSizes[1]);
}

TEST(FireTest, StopFiringLetsTheRunningRecoilShootThenNothingMore) {
    Range range;
    range.AddTarget();
    range.world.Step(0.2f);
    range.Play();
    ASSERT_GT(range.world.StepUntil([&] { return GameTestAccess::Firing(range.player); }, 1.0f),
              0.0f);
    range.player.StopFiring();
    EXPECT_TRUE(GameTestAccess::StopFiringFlag(range.player));
    EXPECT_EQ(range.LineWidth(), 0.0f);
    range.world.Step(0.5f + FiringWorld::kStep);
    EXPECT_EQ(range.world.ProjectileCount(), 1);
    EXPECT_FLOAT_EQ(range.FollowSpeed(), 10.0f);
    range.world.Step(2.0f);
    EXPECT_EQ(range.world.ProjectileCount(), 1);
    EXPECT_TRUE(range.world.Launcher().CanHit()) << "the aim keeps running unseen";
}

TEST(FireTest, StopFiringAfterACrashChangesNothing) {
    Range range;
    const float speed = range.FollowSpeed();
    GameTestAccess::SetCollapsed(range.player, true);
    range.world.Step(0.1f);
    range.player.StopFiring();
    range.world.Step(1.0f);
    EXPECT_FALSE(GameTestAccess::StopFiringFlag(range.player));
    EXPECT_EQ(range.LineWidth(), 0.2f);
    EXPECT_EQ(range.FollowSpeed(), speed);
}

TEST(FireTest, TurnSlowsToEightThenRecoversTheLevelSpeed) {
    Range range;
    range.world.level->levelSpeed = 7.0f;
    range.player.HitTurn();
    range.world.Step(1.0f + FiringWorld::kStep);
    EXPECT_FLOAT_EQ(range.FollowSpeed(), 8.0f);
    range.world.Step(1.0f);  // 2 s in: recovering since 1.6 s
    EXPECT_GT(range.FollowSpeed(), 7.0f);
    EXPECT_LT(range.FollowSpeed(), 8.0f);
    range.world.Step(0.7f);
    EXPECT_FLOAT_EQ(range.FollowSpeed(), 7.0f);
}

}  // namespace
}  // namespace firing_test
