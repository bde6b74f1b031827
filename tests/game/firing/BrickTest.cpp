/*
 * Knocks bricks out of place through Hit, Fall, Collapse and StructureHit, steps the world, and
 * reads back velocity, constant force, scale, layer and coins. Where a result depends on chance,
 * the test copies the scene's generator before the call and repeats the same draws on the copy, so
 * the order and ranges of those draws are part of what is checked. The force on a brick serves as
 * a marker of its state: -9.81 standing, -40 settling, -15 hit by the vehicle, -25 blasted. The
 * last test slides a trigger sensor over bricks and watches its list fill and empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FiringWorld.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Rigidbody.h"
#include "game/firing/Brick.h"
#include "game/firing/HeightCheck.h"
#include "game/firing/Structure.h"
#include "game/words/GameLayers.h"
#include "game/words/PoolNames.h"
#include "support/GameTestAccess.h"

namespace firing_test {
namespace {

using game::PoolNames;

using engine::RigidbodyConstraints;
using game::Brick;
using Direction = game::Constants::Direction;

// Dereferences the lookup directly, so the brick must carry a Rigidbody.
engine::Rigidbody& Body(const Brick& b) {
    return *b.GetComponent<engine::Rigidbody>();
}
// Returns a copy, so a value kept from here does not follow later changes of the force.
glm::vec3 Force(const Brick& b) {
    return b.GetComponent<engine::ConstantForce>()->force;
}

// The push a mass-1 brick gets, as a velocity change: newtons over one 0.02 s physics step.
constexpr float kImpulse = 0.02f;

// One row of the table: who hits the brick, which way its structure faces, and the push expected
// along that facing.
struct PushCase {
    const char* name;
    Direction facing;
    bool byPlayer;
    bool alongX;  // the push along the facing is on x (else z)
    // Given before the player's doubling: 800 with byPlayer set is checked as 1600 N, or 32 m/s
    // after one step.
    float along;  // its size in newtons
};

class Push : public ::testing::TestWithParam<PushCase> {};

// Splits the velocity into the axis of the facing, whose push is fixed, and the axis across it,
// whose push is drawn.
TEST_P(Push, FollowsTheStructuresFacingWithARandomSpreadAcross) {
    const PushCase& c = GetParam();
    FiringWorld world;
    Brick& brick = world.AddHeldBrick({0.0f, 5.0f, 0.0f}, c.facing);
    // Copied before Hit, because Hit draws from the scene's generator; a copy taken afterwards
    // would already be past the spread.
    engine::Random replay = world.Scene().Random();
    brick.Hit(c.byPlayer, false);

    const float factor = c.byPlayer ? 2.0f : 1.0f;
    // The spread is the first draw Hit makes, and the player's factor doubles it too: a draw of
    // 250 gives 250 * 2 * 0.02 = 10 m/s.
    const float across = static_cast<float>(replay.Range(-500, 500)) * factor * kImpulse;
    const glm::vec3 v = Body(brick).Velocity();
    // For plusX without the player this is 800 * 1 * 0.02 = 16 m/s on x, with the spread on z.
    EXPECT_NEAR(c.alongX ? v.x : v.z, c.along * factor * kImpulse, 1e-3f);
    EXPECT_NEAR(c.alongX ? v.z : v.x, across, 1e-3f);
    EXPECT_EQ(Body(brick).Constraints(), RigidbodyConstraints::None);
    // A hit moves the brick to kBrick, whereas a collapse leaves it on kObstacle.
    EXPECT_EQ(brick.gameObject().Layer(), game::GameLayers::kBrick);
    EXPECT_GT(glm::length(Body(brick).AngularVelocity()), 0.0f) << "and spun";
}

// The minusX row expects +800 on z, the same as plusZ, so that facing does not get a push of its
// own along x. The names become test name suffixes and must stay unique.
INSTANTIATE_TEST_SUITE_P(
    Facing, Push,
    ::testing::Values(PushCase{"PlusX", Direction::plusX, false, true, 800.0f},
                      PushCase{"MinusZ", Direction::minusZ, false, false, -800.0f},
                      PushCase{"PlusZ", Direction::plusZ, false, false, 800.0f},
                      PushCase{"MinusXPushesLikePlusZ", Direction::minusX, false, false, 800.0f},
                      PushCase{"ByPlayerTwiceAsHard", Direction::plusX, true, true, 800.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BrickTest, VehicleHitShrinksToHalfInHalfASecond) {
    FiringWorld world;
    Brick& brick = world.AddHeldBrick({0.0f, 5.0f, 0.0f});
    brick.Hit(true, false);
    // The vehicle's hit sets a weaker downward force than a blast, -15 against -25, and it is in
    // place before any time passes.
    EXPECT_EQ(Force(brick), glm::vec3(0.0f, -15.0f, 0.0f));
    world.Step(0.25f);
    const float halfway = brick.transform().LocalScale().x;
    // Only the open interval is checked halfway, so the shape of the easing curve stays free.
    EXPECT_GT(halfway, 0.5f);
    EXPECT_LT(halfway, 1.0f);
    // This brings the total to 0.55 s, past the half second, so the end scale can be compared
    // exactly.
    world.Step(0.3f);
    EXPECT_EQ(brick.transform().LocalScale(), glm::vec3(0.5f));
}

// 1 -> 0.7 over a drawn time d, then on to a drawn size over a drawn time, after d.
TEST(BrickTest, BlastShrinksInTwoDrawnSteps) {
    FiringWorld world;
    Brick& brick = world.AddHeldBrick({0.0f, 5.0f, 0.0f});
    engine::Random replay = world.Scene().Random();
    brick.Hit(false, false);
    // The result is not needed, but the draw must be made: skipping it would shift the three draws
    // below.
    replay.Range(-500, 500);  // the spread
    const float first = replay.Range(0.25f, 0.5f);
    const float end = replay.Range(0.2f, 0.4f);
    const float second = replay.Range(0.4f, 0.6f);
    EXPECT_EQ(Force(brick), glm::vec3(0.0f, -25.0f, 0.0f));

    // Frames this short put a sample within about 1/600 s of the drawn time at which the first
    // step ends.
    constexpr float dt = 1.0f / 300.0f;
    float previous = 1.0f;
    float atFirst = 0.0f;
    for (float t = dt; t < first + second + 0.05f; t += dt) {
        world.fixture.StepFrames(1, dt);
        const float scale = brick.transform().LocalScale().x;
        // The scale may pause between the steps but must not grow; 1e-6 leaves room for rounding.
        EXPECT_LE(scale, previous + 1e-6f) << "at " << t << " s";
        previous = scale;
        // Picks the frame nearest to the end of the first step, where the scale should be about
        // 0.7.
        if (glm::abs(t - first) < 0.5f * dt)
            atFirst = scale;
    }
    EXPECT_NEAR(atFirst, 0.7f, 0.005f);
    EXPECT_EQ(brick.transform().LocalScale(), glm::vec3(end));
}

// The first hit decides the brick's state. A later Fall would show as a force of -40 and a vehicle
// hit as -15 or a changed velocity, so an unchanged -25 and velocity prove both were ignored.
TEST(BrickTest, KnockedOutBrickIgnoresFallAndASecondHit) {
    FiringWorld world;
    Brick& brick = world.AddHeldBrick({0.0f, 5.0f, 0.0f});
    brick.Hit(false, false);
    const glm::vec3 v = Body(brick).Velocity();
    brick.Fall();
    brick.Hit(true, false);
    EXPECT_EQ(Force(brick), glm::vec3(0.0f, -25.0f, 0.0f));
    EXPECT_EQ(Body(brick).Velocity(), v);
    EXPECT_TRUE(brick.AlreadyHit());
}

// Fall swaps the standing force for -40. The standing force comes back once 0.05 s have passed and
// the vertical speed reads exactly zero, so one brick is kept at rest and the other in free fall.
TEST(BrickTest, SettlingEndsOnlyAtExactlyZeroVerticalSpeed) {
    FiringWorld world;
    Brick& resting = world.AddHeldBrick({0.0f, 5.0f, 0.0f});   // asleep: reads exactly zero
    Brick& falling = world.AddHeldBrick({3.0f, 20.0f, 0.0f});  // in the air throughout
    // Replaces the constraints that hold the brick in place, so it can drop while still not
    // turning.
    Body(falling).SetConstraints(RigidbodyConstraints::FreezeRotation);
    resting.Fall();
    falling.Fall();
    const glm::vec3 down{0.0f, -40.0f, 0.0f};
    EXPECT_EQ(Force(resting), down);

    world.Step(1.0f / 30.0f);  // 0.033 s under the force: not yet
    EXPECT_EQ(Force(resting), down);
    world.Step(1.0f / 30.0f);  // past 0.05 s
    EXPECT_EQ(Force(resting), glm::vec3(0.0f, -9.81f, 0.0f));
    // At about 40 m/s² a mass-1 brick falls some 6.4 m in the 0.57 s since Fall, so from 20 m it
    // is still well above the ground.
    world.Step(0.5f);
    EXPECT_EQ(Force(falling), down) << "a brick still moving keeps the settling force";
}

// A collapse unfreezes the bricks and marks them hit, but unlike a blast it leaves force and scale
// alone and rolls for no coins.
TEST(StructureTest, CollapseFreesEveryBrickInPlaceOnceAndDropsNoCoin) {
    FiringWorld world;
    game::Structure& wall = world.AddWall(3.0f, 4, 3);
    world.Step(0.1f);
    wall.Collapse();
    std::vector<Brick*> bricks;
    wall.gameObject().GetComponentsInChildren(bricks);
    ASSERT_EQ(bricks.size(), 12u);
    for (Brick* brick : bricks) {
        EXPECT_TRUE(brick->AlreadyHit());
        EXPECT_EQ(Body(*brick).Constraints(), RigidbodyConstraints::None);
        EXPECT_EQ(brick->gameObject().Layer(), game::GameLayers::kObstacle);
        EXPECT_EQ(Force(*brick), kBrickForce);
    }
    world.Step(1.0f);
    for (Brick* brick : bricks)
        EXPECT_EQ(brick->transform().LocalScale(), glm::vec3(1.0f));
    // Parked coins are counted as well, so a coin that was dropped and had already returned to the
    // pool would still show.
    EXPECT_EQ(world.SpawnedCount(PoolNames::kGeneric, PoolNames::kCoin) +
                  world.ParkedCount(PoolNames::kGeneric, PoolNames::kCoin),
              0);

    // Equal next draws from copies taken before and after the call show that the generator did not
    // advance. Drawing from copies also leaves the scene's own sequence untouched.
    const engine::Random before = world.Scene().Random();
    wall.Collapse();
    engine::Random after = world.Scene().Random();
    engine::Random copy = before;
    EXPECT_EQ(after.NextU32(), copy.NextU32()) << "a second collapse draws nothing";
}

// One brick is blasted first: StructureHit must leave it at -25 and give the standing one the same
// -40 that Fall sets.
TEST(StructureTest, StructureHitPressesDownOnlyStandingBricks) {
    FiringWorld world;
    game::Structure& wall = world.AddWall(3.0f, 2, 1);
    std::vector<Brick*> bricks;
    wall.gameObject().GetComponentsInChildren(bricks);
    bricks[0]->Hit(false, false);
    wall.StructureHit();
    EXPECT_EQ(Force(*bricks[0]), glm::vec3(0.0f, -25.0f, 0.0f));
    EXPECT_EQ(Force(*bricks[1]), glm::vec3(0.0f, -40.0f, 0.0f));
}

// 45 chances in 200: the roll after a blast's scale draws, replayed from the same seed.
TEST(BrickTest, BlastedBricksDropCoinsThatFlyIntoTheVehicle) {
    FiringWorld world("Road", 7);
    game::Player& player = world.SpawnVehicle({0.0f, 1.0f, 0.0f}, 10.0f);
    game::Structure& wall = world.AddWall(3.0f, 20, 10);
    std::vector<Brick*> bricks;
    wall.gameObject().GetComponentsInChildren(bricks);
    ASSERT_EQ(bricks.size(), 200u);

    engine::Random replay = world.Scene().Random();
    int expected = 0;
    // The replay must follow Hit draw for draw, including the three spin draws after the coin
    // roll. One draw too many or too few would put the rolls of the following bricks out of step.
    for (Brick* brick : bricks) {
        brick->Hit(false, false);
        replay.Range(-500, 500);    // spread
        replay.Range(0.25f, 0.5f);  // swell time
        replay.Range(0.2f, 0.4f);   // end scale
        replay.Range(0.4f, 0.6f);   // shrink time
        // The comparison adds 1 for rolls 0 to 44 and 0 otherwise, which averages 45 coins over
        // 200 bricks.
        expected += replay.Range(0, 200) <= 44;
        for (int axis = 0; axis < 3; ++axis)
            replay.Range(-90, 90);  // spin
    }
    // Counted before any step, while no coin has had time to reach the vehicle.
    EXPECT_EQ(world.SpawnedCount(PoolNames::kGeneric, PoolNames::kCoin), expected);
    EXPECT_GT(expected, 25);
    EXPECT_LT(expected, 70);

    world.Step(1.0f);
    EXPECT_EQ(game::GameTestAccess::CoinsCollected(player), expected);
    EXPECT_EQ(world.SpawnedCount(PoolNames::kGeneric, PoolNames::kCoin), 0);
}

// The sensor's two boxes can touch the same brick together, yet the brick must be listed once, and
// it must leave the list when the sensor has moved away.
TEST(HeightCheckTest, CountsEachBrickInsideOnce) {
    FiringWorld world;
    engine::Scene& scene = world.Scene();
    Brick& first = world.AddHeldBrick({0.0f, 1.0f, 0.0f});
    world.AddHeldBrick({0.6f, 1.0f, 0.0f});
    // The other brick stays asleep as built, so the sensor meets one woken brick and one sleeping
    // one.
    Body(first).WakeUp();

    // A moving sensor like the vehicle's: two overlapping trigger boxes on one object.
    engine::GameObject& sensorObject = scene.CreateObject("Sensor");
    sensorObject.transform().SetPosition({0.0f, 1.0f, -5.0f});
    scene.BeginConstruction();
    auto* sensorBody = sensorObject.AddComponent<engine::Rigidbody>();
    // Kinematic, so the sensor goes where its transform is set and forces do not move it.
    sensorBody->SetKinematic(true);
    for (float x : {-0.1f, 0.1f}) {
        auto* box = sensorObject.AddComponent<engine::BoxCollider>();
        box->SetTrigger(true);
        box->SetCenter({x, 0.0f, 0.0f});
        box->SetSize({0.4f, 0.4f, 0.4f});
    }
    auto* sensor = sensorObject.AddComponent<game::HeightCheck>();
    scene.EndConstruction();
    world.Step(0.1f);
    EXPECT_TRUE(sensor->myBricks.empty());

    sensorObject.transform().SetPosition({0.0f, 1.0f, 0.0f});  // both boxes on the first brick
    world.Step(0.1f);
    // The boxes span x from -0.3 to 0.1 and from -0.1 to 0.3, both over the first brick's -0.25 to
    // 0.25 and short of the second, which begins at 0.35. Counting per box would give 2.
    EXPECT_EQ(sensor->myBricks.size(), 1u);
    sensorObject.transform().SetPosition({0.0f, 1.0f, 5.0f});
    world.Step(0.1f);
    EXPECT_TRUE(sensor->myBricks.empty());
    sensorObject.transform().SetPosition(
        {0.3f, 1.0f, 0.0f});  // both on the first, one on the other
    world.Step(0.1f);
    EXPECT_EQ(sensor->myBricks.size(), 2u);
    sensorObject.transform().SetPosition({0.0f, 1.0f, 5.0f});
    world.Step(0.1f);
    EXPECT_TRUE(sensor->myBricks.empty());
}

}  // namespace
}  // namespace firing_test
