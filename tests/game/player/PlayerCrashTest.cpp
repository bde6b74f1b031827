// The vehicle against bricks, through the real physics: a wall in the height sensor when the
// body hits a brick is a crash; a loose brick is only let go; the chassis shoves bricks away.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TrackWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Rigidbody.h"
#include "engine/spline/SplineFollower.h"
#include "game/camera/CameraController.h"
#include "game/firing/Brick.h"
#include "game/firing/HeightCheck.h"
#include "game/firing/LauncherFPS.h"
#include "game/firing/Structure.h"
#include "game/firing/TrajectoryPredictor.h"
#include "game/player/Cannon.h"
#include "game/player/ETFXRotation.h"
#include "game/player/Player.h"
#include "game/player/VehicleBreakUp.h"
#include "game/session/GameController.h"
#include "game/words/GameLayers.h"
#include "game/words/PoolNames.h"
#include "support/GameTestAccess.h"

namespace track_test {
namespace {

using game::PoolNames;

using engine::RigidbodyConstraints;
using game::GameTestAccess;

constexpr float kWallFace = -4.0f;

std::vector<game::Brick*> BricksOf(game::Structure& wall) {
    std::vector<game::Brick*> bricks;
    wall.gameObject().GetComponentsInChildren(bricks);
    return bricks;
}

TEST(PlayerCrashTest, AWallInTheSensorWhenTheBodyHitsIsACrash) {
    TrackWorld world;
    game::Structure& wall = world.AddWall(kWallFace, 3);
    game::Player& player = world.Start();

    const float crashedAfter =
        world.StepUntil([&] { return GameTestAccess::Collapsed(player); }, 2.0f);
    ASSERT_GT(crashedAfter, 0.0f);
    const float stoppedAt = player.transform().Position().x;

    // Crash: run over, aim line gone, chassis off, dust, defeat reported, the wall released.
    EXPECT_TRUE(GameTestAccess::RaceFinished(player));
    EXPECT_TRUE(GameTestAccess::StopFiringFlag(player));
    EXPECT_EQ(world.vehicle.launcher->Predictor()->lineWidth, 0.0f);
    EXPECT_FALSE(world.vehicle.chassis->IsEnabled());
    EXPECT_EQ(world.SpawnedCount(PoolNames::kParticles, PoolNames::kDustBig), 1);
    EXPECT_TRUE(world.controller->IsInvoking("OverAnim"));
    EXPECT_TRUE(wall.Collapsed());
    // Wheels and vehicle stop dead.
    EXPECT_EQ(world.vehicle.wheel->rotateVector, glm::vec3(0.0f));
    EXPECT_EQ(player.Follower()->followSpeed, 0.0f);

    // The chassis shoved the bottom row aside just before the crash; the collapse freed the
    // top row where it stood (no new layer).
    for (game::Brick* brick : BricksOf(wall)) {
        EXPECT_TRUE(brick->AlreadyHit());
        EXPECT_EQ(brick->GetComponent<engine::Rigidbody>()->Constraints(),
                  RigidbodyConstraints::None);
        const float y = brick->transform().Position().y;
        if (y > 2.0f * TrackWorld::kBrickSize) {
            EXPECT_EQ(brick->gameObject().Layer(), game::GameLayers::kObstacle);
        }
    }

    // The cannon model breaks into falling bodies; its root and the aim line do not.
    engine::Transform& recoil = *world.vehicle.cannon->GetBody();
    const float recoilHeight = recoil.Position().y;
    EXPECT_EQ(world.vehicle.cannon->GetComponent<engine::Rigidbody>(), nullptr);
    for (engine::Transform* part :
         {&recoil, world.vehicle.cannon->body, &world.vehicle.launcher->transform()}) {
        auto* body = part->gameObject().GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr) << part->gameObject().Name();
        EXPECT_FALSE(body->IsKinematic());
        EXPECT_EQ(body->Mass(), 10.0f);
    }
    EXPECT_NE(recoil.gameObject().GetComponent<engine::Collider>(), nullptr);

    world.Step(1.5f);
    EXPECT_LT(recoil.Position().y, recoilHeight - 0.1f);
    EXPECT_EQ(world.vehicle.wheel->rotateVector, glm::vec3(0.0f));
    EXPECT_EQ(player.transform().Position().x, stoppedAt);
    EXPECT_EQ(world.SpawnedCount(PoolNames::kParticles, PoolNames::kDustBig), 1);
}

// The crash reads as one: the bang on the frame of the hit, then the cabin, the wheel and the
// cannon thrown off as bodies of their own that fly apart, and a short jolt of the camera that
// has settled before the end pose moves it.
TEST(PlayerCrashTest, TheVehicleFliesApartWithABangOnTheFrameOfTheHit) {
    TrackWorld world;
    world.AddWall(kWallFace, 3);
    game::Player& player = world.Start();
    engine::Transform& camera = world.camera->transform();

    int impactsBefore = -1;
    ASSERT_GT(world.StepUntil(
                  [&] {
                      if (!GameTestAccess::Collapsed(player))
                          impactsBefore = world.Playing("Impact");
                      return GameTestAccess::Collapsed(player);
                  },
                  2.0f),
              0.0f);
    EXPECT_EQ(impactsBefore, 0);
    EXPECT_EQ(world.Playing("Impact"), 1);
    EXPECT_EQ(world.Playing("Fail"), 0) << "the fail jingle waits for the end of the level";
    const glm::vec3 cameraAtCrash = camera.LocalPosition();

    engine::Transform& wheel = world.vehicle.wheel->transform();
    engine::Transform& cabin = world.vehicle.cabin->transform();
    engine::Transform& barrel = *world.vehicle.cannon->body;
    const std::vector<engine::Transform*> pieces{&cabin, &wheel, &barrel};
    for (engine::Transform* piece : pieces) {
        auto* body = piece->gameObject().GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr) << piece->gameObject().Name();
        EXPECT_FALSE(body->IsKinematic());
        EXPECT_NE(piece->gameObject().GetComponentInChildren<engine::Collider>(), nullptr);
    }
    EXPECT_TRUE(world.vehicle.breakUp->BrokenUp());
    EXPECT_FALSE(world.vehicle.wheel->IsEnabled()) << "a thrown wheel no longer spins itself";

    auto spread = [&] {
        const glm::vec3 root = player.transform().Position();
        return glm::distance(cabin.Position(), wheel.Position()) +
               glm::distance(cabin.Position(), root) + glm::distance(wheel.Position(), root);
    };
    const float spreadAtCrash = spread();
    const float cabinHeight = cabin.Position().y;
    bool cameraJolted = false;
    world.StepUntil(
        [&] {
            cameraJolted |= camera.LocalPosition() != cameraAtCrash;
            return false;
        },
        0.22f);
    EXPECT_TRUE(cameraJolted);
    EXPECT_EQ(camera.LocalPosition(), cameraAtCrash) << "back in place before the end pose";
    world.Step(0.1f);
    EXPECT_GT(spread(), spreadAtCrash + 1.0f) << "the pieces fly apart";
    EXPECT_GT(cabin.Position().y, cabinHeight) << "thrown up out of the impact";
    EXPECT_TRUE(world.controller->IsInvoking("OverAnim")) << "the level is lost as before";
}

TEST(PlayerCrashTest, ABrickAfterTheCrashCollapsesItsStructureWithoutASecondCrash) {
    TrackWorld world;
    world.AddWall(kWallFace, 3);
    game::Player& player = world.Start();
    ASSERT_GT(world.StepUntil([&] { return GameTestAccess::Collapsed(player); }, 2.0f), 0.0f);
    world.Step(1.0f);

    // A brick of another structure pressed into the top of the body, off the cannon's parts.
    const glm::vec3 at = player.transform().Position();
    game::Brick& late = world.AddHeldBrick({at.x - 0.2f, 1.2f, 0.28f});
    auto& lateStructure = *late.GetComponentInParent<game::Structure>();
    world.Step(0.2f);

    EXPECT_TRUE(lateStructure.Collapsed());
    EXPECT_TRUE(late.AlreadyHit());
    EXPECT_EQ(world.SpawnedCount(PoolNames::kParticles, PoolNames::kDustBig), 1);
}

struct LooseBrickCase {
    const char* name;
    float height;     // centre of the held brick
    size_t inSensor;  // bricks the height sensor holds when the body hits
};

class LooseBrickTest : public ::testing::TestWithParam<LooseBrickCase> {};

TEST_P(LooseBrickTest, TheTouchedBrickFallsAndTheRunGoesOn) {
    TrackWorld world;
    game::Brick& brick = world.AddHeldBrick({kWallFace, GetParam().height, 0.0f});
    game::Player& player = world.Start();

    size_t sensed = 99;
    ASSERT_GT(world.StepUntil(
                  [&] {
                      sensed = world.vehicle.sensor->myBricks.size();
                      return brick.AlreadyHit();
                  },
                  2.0f),
              0.0f);
    EXPECT_EQ(sensed, GetParam().inSensor);
    EXPECT_FALSE(GameTestAccess::Collapsed(player));
    EXPECT_EQ(world.Playing("BrickKnock"), 1);
    EXPECT_FALSE(brick.GetComponentInParent<game::Structure>()->Collapsed());
    // Let go where it stood: free, still on its layer, not pushed.
    EXPECT_EQ(brick.GetComponent<engine::Rigidbody>()->Constraints(), RigidbodyConstraints::None);
    EXPECT_EQ(brick.gameObject().Layer(), game::GameLayers::kObstacle);

    const float height = brick.transform().Position().y;
    world.Step(0.5f);
    EXPECT_LT(brick.transform().Position().y, height - 0.1f);
    EXPECT_FALSE(GameTestAccess::Collapsed(player));
    EXPECT_EQ(player.Follower()->followSpeed, 3.0f);
    EXPECT_TRUE(world.vehicle.chassis->IsEnabled());
}

INSTANTIATE_TEST_SUITE_P(Heights, LooseBrickTest,
                         ::testing::Values(LooseBrickCase{"OneInTheSensor", 0.75f, 1},
                                           LooseBrickCase{"AboveTheSensor", 1.2f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerCrashTest, TheChassisKnocksABrickAway) {
    TrackWorld world;
    game::Brick& brick = world.AddHeldBrick({kWallFace, 0.2f, 0.0f});
    game::Player& player = world.Start();

    ASSERT_GT(world.StepUntil([&] { return brick.AlreadyHit(); }, 2.0f), 0.0f);
    EXPECT_FALSE(GameTestAccess::Collapsed(player));
    EXPECT_EQ(world.Playing("BrickKnock"), 1);
    EXPECT_EQ(brick.gameObject().Layer(), game::GameLayers::kBrick);
    EXPECT_EQ(brick.GetComponent<engine::ConstantForce>()->force, glm::vec3(0.0f, -15.0f, 0.0f));
    world.Step(0.6f);
    EXPECT_NEAR(brick.transform().LocalScale().x, 0.5f, 1e-4f);
}

// Pace changes still under way when the vehicle crashes must not move the wreck: the stop-fire
// blend to speed 10, and a turn's slow-down with its delayed return to the level's speed.
class CrashDuringPaceChangeTest : public ::testing::TestWithParam<game::Tag> {};

TEST_P(CrashDuringPaceChangeTest, TheVehicleStaysAtRest) {
    TrackWorld world;
    world.AddMarker(GetParam(), -5.9f);
    world.AddWall(kWallFace, 3);
    game::Player& player = world.Start();

    ASSERT_GT(world.StepUntil([&] { return GameTestAccess::Collapsed(player); }, 2.0f), 0.0f);
    EXPECT_FALSE(GameTestAccess::SpeedTween(player).IsActive());
    const float stoppedAt = player.transform().Position().x;
    world.Step(3.0f);
    EXPECT_EQ(player.Follower()->followSpeed, 0.0f);
    EXPECT_EQ(player.transform().Position().x, stoppedAt);
}

INSTANTIATE_TEST_SUITE_P(Markers, CrashDuringPaceChangeTest,
                         ::testing::Values(game::Tag::StopFiring, game::Tag::Turn),
                         [](const auto& info) { return std::string(game::TagName(info.param)); });

}  // namespace
}  // namespace track_test
