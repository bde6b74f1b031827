/*
 * Checks how bodies sleep, wake, settle, collide and answer to forces and settings in a running
 * scene. Most tests build a small scene, let simulated time pass through StepSeconds or Tick, and
 * read positions and velocities back. Those that compare against a formula call the world's Step
 * themselves, so that they know exactly how many steps were taken. Exact comparisons are
 * deliberate where a body must be truly at rest or frozen; tolerances appear where contacts or
 * rounding play a part.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsTestObjects.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Physics.h"
#include "support/PhysicsScenarios.h"
#include "support/TestScene.h"

namespace {

using engine::CollisionDetectionMode;
using engine::ForceMode;
using engine::GameObject;
using engine::Rigidbody;
using engine::Scene;
using testing_support::BrickWall;
using testing_support::StepSeconds;

// Step length for the tests that call Step directly; their expected values are worked out from it.
constexpr float kStep = 0.02f;

// A body built at rest may enter the world asleep, as level bricks do; the first touch wakes
// it, and what rests on it wakes with it. One given a velocity enters awake.
// A half-metre brick that enters the world asleep unless it is given a velocity.
Rigidbody& AddSleepyBrick(Scene& scene, const char* name, glm::vec3 position,
                          glm::vec3 velocity = glm::vec3(0.0f)) {
    GameObject& o = scene.CreateObject(name);
    o.transform().SetPosition(position);
    scene.BeginConstruction();
    o.AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(0.5f));
    Rigidbody& body = physics_test::AddBody(o);
    // The sleep flag and the velocity are set before the scope ends, so the body enters the world
    // with both already known.
    body.SetSleepAtStart(true);
    body.SetVelocity(velocity);
    scene.EndConstruction();
    return body;
}

TEST(Rigidbody, ABodyThatSleepsAtStartStaysStillUntilTouched) {
    Scene scene;
    testing_support::AddGround(scene);
    Rigidbody& resting = AddSleepyBrick(scene, "Resting", {0.0f, 0.25f, 0.0f});
    // The lower brick spans y = 0 to 0.5 and this one 0.5 to 1, so they touch from the start
    // without overlapping.
    Rigidbody& above = AddSleepyBrick(scene, "Above", {0.0f, 0.75f, 0.0f});
    Rigidbody& moving = AddSleepyBrick(scene, "Moving", {5.0f, 0.25f, 0.0f}, {0.0f, 0.0f, 1.0f});
    StepSeconds(scene, 0.1f);
    EXPECT_TRUE(resting.IsSleeping());
    EXPECT_TRUE(above.IsSleeping());
    EXPECT_EQ(resting.Velocity(), glm::vec3(0.0f));
    EXPECT_FALSE(moving.IsSleeping());

    // The brick's near face is at x = -0.25, so at 12 m/s the ball needs at most about 0.23 s to
    // reach it, well within the 0.5 s that follow.
    testing_support::LaunchBall(scene, {-3.0f, 0.25f, 0.0f}, {12.0f, 0.0f, 0.0f});
    StepSeconds(scene, 0.5f);
    EXPECT_GT(resting.transform().Position().x, 0.05f) << "the ball woke it and pushed it";
    EXPECT_LT(above.transform().Position().y, 0.7f) << "what stood on it fell, not hung in the air";
}

// A sleeping brick whose support is knocked out from under it falls, however fast the support
// leaves: it is woken while they still touch, and may sleep again only after a still spell of
// its own.
class PulledSupport : public testing::TestWithParam<float> {};

TEST_P(PulledSupport, TheBrickOnTopFalls) {
    Scene scene;
    testing_support::AddGround(scene);
    Rigidbody& support = AddSleepyBrick(scene, "Support", {0.0f, 0.25f, 0.0f});
    Rigidbody& top = AddSleepyBrick(scene, "Top", {0.0f, 0.75f, 0.0f});
    StepSeconds(scene, 0.5f);
    // Without this the test would prove nothing: a brick that is awake falls anyway.
    ASSERT_TRUE(top.IsSleeping());

    // VelocityChange makes the parameter a speed in m/s, whatever the brick's mass.
    support.AddForce({GetParam(), 0.0f, 0.0f}, ForceMode::VelocityChange);
    StepSeconds(scene, 2.0f);
    ASSERT_GT(support.transform().Position().x, 0.5f) << "the support left from under it";
    // A brick lying on the ground has its centre at 0.25; it started at 0.75.
    EXPECT_LT(top.transform().Position().y, 0.3f) << "it lies on the ground, not in the air";
}

// In one step of 0.02 s these speeds cover 0.12, 0.3 and 0.8 m. The last is more than the brick's
// 0.5 m width, so the support is clear of the top brick after a single step.
INSTANTIATE_TEST_SUITE_P(SideSpeeds, PulledSupport, ::testing::Values(6.0f, 15.0f, 40.0f));

TEST(Rigidbody, BrickWallStandsStillThenFallsWhenReleased) {
    Scene scene;
    testing_support::AddGround(scene);
    const BrickWall wall{.width = 20, .height = 15};
    // The laid positions and the built bricks are matched by index below, so both helpers must use
    // the same order.
    const std::vector<glm::vec3> laid = testing_support::BrickPositions(wall);
    std::vector<Rigidbody*> bricks = testing_support::BuildBrickWall(scene, wall);

    StepSeconds(scene, 3.0f);
    std::vector<glm::vec3> settled;
    for (Rigidbody* b : bricks)
        settled.push_back(b->transform().Position());
    StepSeconds(scene, 7.0f);

    for (size_t i = 0; i < bricks.size(); ++i) {
        const engine::Transform& t = bricks[i]->transform();
        SCOPED_TRACE("brick " + std::to_string(i));
        // Height is compared with the settled pose because the stack sinks a little at first; x
        // and z are compared with the laid positions, which they must not have left at all.
        EXPECT_EQ(t.Position(), settled[i]) << "nothing moves once the wall has settled";
        EXPECT_EQ(t.Position().x, laid[i].x);
        EXPECT_EQ(t.Position().z, laid[i].z);
        EXPECT_NEAR(t.Position().y, laid[i].y, 0.03f) << "only the stack's own compression";
        EXPECT_EQ(t.Rotation(), glm::quat(1, 0, 0, 0));
        EXPECT_TRUE(bricks[i]->IsSleeping());
        EXPECT_EQ(bricks[i]->Velocity(), glm::vec3(0.0f)) << "exactly zero at rest";
        // Stops at the first brick that fails, so that a wall of 300 does not flood the log.
        if (HasFailure())
            return;
    }

    // A sideways shove cannot move bricks that are frozen in x and z...
    const size_t top = bricks.size() - static_cast<size_t>(wall.width);
    // Shoves the top three rows: with 300 bricks, 20 to a row, top is 280 and the loop starts at
    // 280 - 40 = 240. This takes the bricks to be listed row by row from the bottom up.
    auto shoveTopRows = [&] {
        for (size_t i = top - 2 * wall.width; i < bricks.size(); ++i) {
            bricks[i]->AddForce({0, 0, 4}, ForceMode::VelocityChange);
            bricks[i]->AddTorque({3, 0, 0}, ForceMode::VelocityChange);
        }
    };
    shoveTopRows();
    StepSeconds(scene, 1.0f);
    EXPECT_EQ(bricks.back()->transform().Position().z, laid.back().z);

    // ...released, the same shove throws the top of the wall down.
    for (Rigidbody* b : bricks)
        b->ClearConstraints();
    shoveTopRows();
    StepSeconds(scene, 3.0f);
    int fallen = 0;
    for (size_t i = top - 2 * wall.width; i < bricks.size(); ++i) {
        // The comparison adds 1 for a brick that dropped by more than a metre. Of the 60 shoved,
        // more than 20 must have done so.
        fallen += bricks[i]->transform().Position().y < laid[i].y - 1.0f;
    }
    EXPECT_GT(fallen, wall.width);
}

TEST(Rigidbody, SettlingUnderConstantForceReachesExactlyZeroVerticalVelocity) {
    Scene scene;
    testing_support::AddGround(scene);
    GameObject& brick = physics_test::MakeBox(scene, "Brick", {0, 3, 0}, {1, 0.5f, 0.5f});
    Rigidbody& body = physics_test::AddBody(brick);
    brick.AddComponent<engine::ConstantForce>()->force = {0, -40, 0};

    StepSeconds(scene, 0.2f);
    // Gravity alone would reach only about -1.96 m/s in 0.2 s, so passing -5 shows that the
    // constant force acts as well.
    EXPECT_LT(body.Velocity().y, -5.0f) << "pressed down harder than gravity";
    float settledAt = -1.0f;
    // Runs for at most 6 s of 1/30 s frames and ends at the first one with a vertical velocity of
    // exactly zero; settledAt stays at -1 if that does not happen.
    for (int frame = 0; frame < 30 * 6 && settledAt < 0; ++frame) {
        scene.Tick(1.0f / 30.0f);
        if (body.Velocity().y == 0.0f)
            settledAt = static_cast<float>(scene.Time().time);
    }
    EXPECT_GT(settledAt, 0.0f) << "vertical velocity reached exactly zero";
    EXPECT_NEAR(brick.transform().Position().y, 0.25f, 0.02f);
}

struct DetectionCase {
    const char* name;
    CollisionDetectionMode mode;
    bool passesThrough;
};

class FastBall : public ::testing::TestWithParam<DetectionCase> {};

TEST_P(FastBall, AgainstHalfMetreBrick) {
    Scene scene;
    testing_support::AddGround(scene);
    testing_support::BuildBrickWall(scene, {.width = 1, .height = 1, .origin = {0, 0, 0}});
    // 40 m/s covers 0.8 m a step; this start puts one step's end just past the brick's middle,
    // so a discrete test pushes the ball out of the far side.
    Rigidbody& ball = physics_test::MakeBall(scene, "Ball", {0, 0.25f, -2.9f}, 0.2f, false);
    // Gravity is off, so the ball keeps its height. From z = -2.9 the steps end at -2.1, -1.3,
    // -0.5 and 0.3: at -0.5 its front is at -0.3, still short of the face at -0.25, and at 0.3 its
    // centre is already behind the brick.
    ball.SetDetectionMode(GetParam().mode);
    ball.SetVelocity({0, 0, 40});

    StepSeconds(scene, 0.5f);
    const float z = ball.transform().Position().z;
    if (GetParam().passesThrough) {
        EXPECT_GT(z, 0.25f);
    } else {
        EXPECT_LT(z, -0.25f) << "stopped in front of the brick";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, FastBall,
    ::testing::Values(DetectionCase{"Discrete", CollisionDetectionMode::Discrete, true},
                      DetectionCase{"ContinuousDynamic", CollisionDetectionMode::ContinuousDynamic,
                                    false},
                      DetectionCase{"Continuous", CollisionDetectionMode::Continuous, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct ForceCase {
    const char* name;
    ForceMode mode;
    float expectedSpeed;  // after one step, for 10 units along x on a 2 kg body
};

class AddForceModes : public ::testing::TestWithParam<ForceCase> {};

TEST_P(AddForceModes, ChangeVelocityByTheirUnits) {
    Scene scene;
    Rigidbody& ball = physics_test::MakeBall(scene, "Ball", {0, 0, 0}, 0.5f, false);
    // A mass other than 1 tells apart the modes that divide by mass from those that do not.
    ball.SetMass(2);
    auto& world = physics_test::World(scene);
    world.Step(kStep);
    // Put to sleep so that the next expectation shows AddForce itself waking the body.
    ball.Sleep();
    ball.AddForce({10, 0, 0}, GetParam().mode);
    EXPECT_FALSE(ball.IsSleeping()) << "forces wake the body";
    world.Step(kStep);
    EXPECT_NEAR(ball.Velocity().x, GetParam().expectedSpeed, 1e-4f);
}

// For 10 units on 2 kg over 0.02 s: Force gives 10 * 0.02 / 2 = 0.1 m/s, Impulse 10 / 2 = 5,
// Acceleration 10 * 0.02 = 0.2, and VelocityChange the full 10.
INSTANTIATE_TEST_SUITE_P(
    Modes, AddForceModes,
    ::testing::Values(ForceCase{"Force", ForceMode::Force, 10 * kStep / 2},
                      ForceCase{"Impulse", ForceMode::Impulse, 5},
                      ForceCase{"Acceleration", ForceMode::Acceleration, 10 * kStep},
                      ForceCase{"VelocityChange", ForceMode::VelocityChange, 10}),
    [](const auto& info) { return std::string(info.param.name); });

class Drag : public ::testing::TestWithParam<float> {};

TEST_P(Drag, ScalesVelocityEachStep) {
    Scene scene;
    Rigidbody& body = physics_test::MakeBall(scene, "Debris", {0, 100, 0}, 0.3f);
    body.SetMass(10);
    body.SetDrag(GetParam());
    body.SetAngularDrag(1);
    auto& world = physics_test::World(scene);
    // Follows the same recurrence as the simulation, step by step. With drag 5 a step keeps 1 - 5
    // * 0.02 = 0.9 of the speed, then adds -0.1962; the speed thus levels off near -1.96 m/s. With
    // drag 0 it reaches -9.81 after 50 steps.
    float expected = 0.0f;
    for (int i = 0; i < 50; ++i) {
        world.Step(kStep);
        // Bullet damps before it adds the step's gravity.
        expected = expected * std::max(0.0f, 1.0f - GetParam() * kStep) +
                   engine::Physics::kDefaultGravity.y * kStep;
    }
    // The tolerance is a thousandth of the expected speed, to allow for rounding over the 50
    // steps.
    EXPECT_NEAR(body.Velocity().y, expected, std::abs(expected) * 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Values, Drag, ::testing::Values(0.0f, 1.0f, 5.0f));

TEST(Rigidbody, KinematicCoinHoldsStillThenFallsWhenMadeDynamic) {
    Scene scene;
    testing_support::AddGround(scene);
    Rigidbody& coin = physics_test::MakeBall(scene, "Coin", {0, 2, 0}, 0.25f);
    coin.SetKinematic(true);
    StepSeconds(scene, 1.0f);
    EXPECT_EQ(coin.transform().Position(), glm::vec3(0, 2, 0));

    coin.SetKinematic(false);
    // Falling 1.75 m takes about 0.6 s, which leaves time to settle with the centre one radius,
    // 0.25, above the ground.
    StepSeconds(scene, 1.5f);
    EXPECT_NEAR(coin.transform().Position().y, 0.25f, 0.02f) << "on the ground";
}

TEST(Rigidbody, BadSettingsAreLoggedAndIgnored) {
    Scene scene;
    Rigidbody& body = physics_test::MakeBall(scene, "Ball", {0, 0, 0}, 0.5f, false);
    engine::LogCapture log;
    body.SetMass(0);
    body.SetDrag(-1);
    body.SetVelocity({NAN, 0, 0});
    body.AddForce({0, INFINITY, 0});
    EXPECT_EQ(body.Mass(), 1.0f);
    EXPECT_EQ(body.Drag(), 0.0f);
    // A step is taken so that an infinite force, had it been kept, would show up in the velocity.
    // Gravity is off, so the result must be exactly zero.
    physics_test::World(scene).Step(kStep);
    EXPECT_EQ(body.Velocity(), glm::vec3(0.0f));
    // One message for each of the four bad calls, naming the object they were made on.
    EXPECT_EQ(log.Count("Rigidbody on 'Ball'"), 4);
}

}  // namespace
