/*
 * Checks the path predicted for a shot: where it ends, what it reports as hit, and how the debug
 * line shows it. A prediction steps a position and velocity forward, stores the points and records
 * the first thing met; the next frame's update turns that record into canHit. So most tests
 * predict, step the world once and then read the result. Others cover drag, the flat variant, a
 * listener that bends the path, bouncing, and the launcher that drives a predictor of its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "FiringWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "game/firing/Brick.h"
#include "game/firing/LauncherFPS.h"
#include "game/firing/TrajectoryPredictor.h"
#include "game/words/GameLayers.h"

namespace firing_test {
namespace {

using game::TrajectoryPredictor;

constexpr glm::vec3 kMuzzle{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kGravity = engine::Physics::kDefaultGravity;

// A predictor with the launcher's settings: steps of 0.01 s, at most 600.
TrajectoryPredictor& AddAim(FiringWorld& world) {
    engine::GameObject& object = world.Scene().CreateObject("Aim");
    auto* aim = object.AddComponent<TrajectoryPredictor>();
    // The step length is 1 - accuracy, so 0.99 gives 0.01 s, and 600 of those cover 6 s of flight.
    aim->accuracy = 0.99f;
    aim->iterationLimit = 600;
    return *aim;
}

// Predicts a level shot from the muzzle, then lets one frame's update read the record.
void Aim(FiringWorld& world, TrajectoryPredictor& aim, float speed) {
    aim.Predict3D(kMuzzle, {0.0f, 0.0f, speed}, kGravity, 0.0f);
    world.Step(FiringWorld::kStep);
}

// Gives no name when there is no collider, so a case can compare the result without testing the
// pointer first.
std::string HitName(const TrajectoryPredictor& aim) {
    engine::Collider* c = aim.hitInfo3D.collider.Get();
    return c ? c->gameObject().Name() : "";
}

// Meeting something is not enough for canHit: a path that ends on "Road" has a hit record and
// still must not draw fire.
struct WallCase {
    const char* name;
    float wallZ;  // the wall's face
    float speed;
    bool canHit;
    const char* firstHit;
};

class WallInPath : public ::testing::TestWithParam<WallCase> {};

// A level shot from 1 m up at 10 m/s lands about 4.5 m out; at 15 m/s (a range gate's 1.5)
// about 6.8 m out.
TEST_P(WallInPath, OnlyAWallBeforeTheLandingPointDrawsFire) {
    const WallCase& c = GetParam();
    FiringWorld world;
    world.AddWall(c.wallZ, 3, 4);
    TrajectoryPredictor& aim = AddAim(world);
    Aim(world, aim, c.speed);
    EXPECT_EQ(aim.canHit, c.canHit);
    EXPECT_EQ(HitName(aim), c.firstHit);
    // The recorded point may lie on the wall or in front of it, but not past its depth of one
    // brick.
    EXPECT_LT(aim.hitInfo3D.point.z, c.wallZ + kBrickEdge);
}

// The first two cases move the wall to either side of the 4.5 m landing point. The third keeps it
// at 6 m and raises the speed, so the path now reaches 6.8 m and meets it.
INSTANTIATE_TEST_SUITE_P(
    Aim, WallInPath,
    ::testing::Values(WallCase{"WallInThePath", 3.0f, 10.0f, true, "Brick"},
                      WallCase{"WallBeyondTheLandingPoint", 6.0f, 10.0f, false, "Road"},
                      WallCase{"RangeGateReachesIt", 6.0f, 15.0f, true, "Brick"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TrajectoryPredictorTest, FasterShotLandsFartherInProportion) {
    FiringWorld world;
    TrajectoryPredictor& aim = AddAim(world);
    Aim(world, aim, 10.0f);
    // Copied now because the second prediction overwrites the record. Both level shots fall for
    // the same time, so distance grows with speed: 15 / 10 = 1.5, with some room for the steps.
    const float near = aim.hitInfo3D.point.z;
    const float nearLength = aim.lineDistance;
    Aim(world, aim, 15.0f);
    EXPECT_NEAR(aim.hitInfo3D.point.z / near, 1.5f, 0.03f);
    EXPECT_GT(aim.lineDistance, nearLength);
}

TEST(TrajectoryPredictorTest, PathMeetingNothingKeepsTheOldRecord) {
    FiringWorld world;
    world.AddWall(3.0f, 3, 4);
    TrajectoryPredictor& aim = AddAim(world);
    Aim(world, aim, 10.0f);
    // A hit must be on record first, otherwise the checks below could not tell a kept record from
    // an empty one.
    ASSERT_TRUE(aim.canHit);
    const glm::vec3 brickPoint = aim.hitInfo3D.point;

    // Straight up at 60 m/s is still climbing after 6 s: no hit within 600 steps.
    aim.Predict3D(kMuzzle, {0.0f, 60.0f, 0.0f}, kGravity, 0.0f);
    world.Step(FiringWorld::kStep);
    EXPECT_EQ(aim.predictionPoints.size(), 600u) << "no hit point, no final point";
    EXPECT_TRUE(aim.canHit);
    EXPECT_EQ(aim.hitInfo3D.point, brickPoint);
}

TEST(TrajectoryPredictorTest, KnockedOutBrickIsNoLongerSeen) {
    FiringWorld world;
    world.AddWall(3.5f, 3, 1);  // one row: the path meets it 0.4 m up
    TrajectoryPredictor& aim = AddAim(world);
    Aim(world, aim, 10.0f);
    ASSERT_TRUE(aim.canHit);
    engine::Collider* struck = aim.hitInfo3D.collider.Get();
    struck->gameObject().GetComponent<game::Brick>()->Hit(false, false);
    world.Step(FiringWorld::kStep);  // the layer change reaches the physics world

    Aim(world, aim, 10.0f);
    EXPECT_EQ(HitName(aim), "Road") << "the path passes the knocked-out brick";
    EXPECT_FALSE(aim.canHit);
}

TEST(TrajectoryPredictorTest, DestroyedRecordReadsFalse) {
    FiringWorld world;
    engine::GameObject& target = world.AddTarget({0.0f, 0.5f, 3.0f}, glm::vec3(2.0f));
    TrajectoryPredictor& aim = AddAim(world);
    Aim(world, aim, 10.0f);
    ASSERT_TRUE(aim.canHit);
    world.Scene().Destroy(target);
    // No new prediction is made here. canHit has to turn false because the recorded collider is
    // gone, and the second step gives the update a frame after the destruction to notice it.
    world.Step(2 * FiringWorld::kStep);
    EXPECT_FALSE(aim.canHit);
}

// Each step multiplies the velocity by 1 - step x drag, but not by less than zero. With steps of
// 0.5 s, a drag of 0 gives 1, a drag of 2 gives 0, and a drag of 5 would give -1.5 and stops the
// shot instead of sending it backwards.
struct DragCase {
    const char* name;
    float drag;
    bool stopsAfterFirstStep;
};

class Drag : public ::testing::TestWithParam<DragCase> {};

TEST_P(Drag, ScalesTheVelocityOncePerStep) {
    const DragCase& c = GetParam();
    FiringWorld world;
    TrajectoryPredictor& aim = AddAim(world);
    aim.accuracy = 0.5f;  // steps of exactly 0.5 s, so step x drag lands on whole numbers
    aim.iterationLimit = 3;
    const glm::vec3 start{0.0f, 10.0f, 0.0f};
    const glm::vec3 v{0.0f, 5.0f, 10.0f};
    aim.Predict3D(start, v, kGravity, c.drag);
    ASSERT_EQ(aim.predictionPoints.size(), 3u);
    if (c.stopsAfterFirstStep) {
        // Gravity is added before the drag factor is applied. The other way round, half a second
        // of gravity would be left in the velocity.
        EXPECT_EQ(aim.vel, glm::vec3(0.0f));
        EXPECT_EQ(aim.predictionPoints[1], start);
        EXPECT_EQ(aim.lineDistance, 0.0f);
    } else {
        // The step adds gravity first and then moves by the new velocity. With gravity at 9.81 the
        // second point is 10 + (5 - 4.905) x 0.5 = 10.0475 m up and 5 m out.
        const glm::vec3 second = start + (v + kGravity * 0.5f) * 0.5f;
        EXPECT_NEAR(glm::distance(aim.predictionPoints[1], second), 0.0f, 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Prediction, Drag,
                         ::testing::Values(DragCase{"NoDragOnlyGravity", 0.0f, false},
                                           DragCase{"StepTimesDragIsOne", 2.0f, true},
                                           DragCase{"StepTimesDragAboveOne", 5.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The launcher configures its predictor once, predicts after every update and draws one line.
TEST(LauncherAimTest, CoversSixSecondsAndKeepsAimingWithTheLineHidden) {
    FiringWorld world;
    engine::GameObject& object = world.Scene().CreateObject("Launcher");
    engine::GameObject& tip = world.Scene().CreateObject("Muzzle", &object.transform());
    // Turned by -90 degrees about x, the muzzle's forward axis points straight up; the identity
    // rotation set further down makes the shot level along z.
    tip.transform().SetPositionAndRotation(kMuzzle, engine::Euler(-90.0f, 0.0f, 0.0f));
    auto* launcher = object.AddComponent<game::LauncherFPS>();
    launcher->launchPoint = &tip.transform();
    launcher->force = 60.0f;  // straight up: never comes down within the 6 s
    world.Step(2 * FiringWorld::kStep);

    TrajectoryPredictor* aim = launcher->Predictor();
    ASSERT_NE(aim, nullptr);
    ASSERT_EQ(aim->predictionPoints.size(), 600u);
    EXPECT_NEAR(glm::distance(aim->predictionPoints.front(), kMuzzle), 0.0f, 1e-4f);
    // The last point is the start of step 600: 5.99 s into the flight.
    const float t = 5.99f;
    // Moving by the velocity at the end of each step makes the fall g/2 x t x (t + 0.01) instead
    // of g/2 x t². Here that is about 1 + 359.4 - 176.3 = 184.1 m.
    const float expectedY = kMuzzle.y + 60.0f * t + kGravity.y * 0.5f * t * (t + 0.01f);
    EXPECT_NEAR(aim->predictionPoints.back().y, expectedY, 0.05f);

    ASSERT_NE(aim->debugLine, nullptr);
    EXPECT_EQ(aim->debugLineObj->Name(), "Debug Line");
    EXPECT_EQ(aim->debugLine->PositionCount(), 600);
    EXPECT_EQ(aim->debugLine->startColor, game::Constants::LineStart);
    EXPECT_EQ(aim->debugLine->endColor, game::Constants::LineEnd);
    EXPECT_EQ(aim->debugLine->startWidth, 0.2f);
    EXPECT_FALSE(launcher->CanHit());

    // Hiding sets the line's widths to zero and leaves the prediction running, so the new target
    // must still be found while nothing is drawn.
    launcher->HideLine();
    tip.transform().SetPositionAndRotation(kMuzzle, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    launcher->force = 10.0f;
    world.AddTarget({0.0f, 0.5f, 3.0f}, glm::vec3(2.0f));
    world.Step(2 * FiringWorld::kStep);
    EXPECT_TRUE(launcher->CanHit());
    EXPECT_EQ(aim->debugLine->startWidth, 0.0f);
    EXPECT_EQ(aim->debugLine->endWidth, 0.0f);
    // The two children are the muzzle and the debug line. A third would mean that a prediction had
    // made another line.
    EXPECT_EQ(world.Scene().Find("Launcher")->transform().ChildCount(), 2) << "one reused line";
}

TEST(TrajectoryPredictorTest, UnreusedLinesAreReplacedAndExpire) {
    FiringWorld world;
    TrajectoryPredictor& aim = AddAim(world);
    aim.drawDebugOnPrediction = true;
    aim.debugLineDuration = 0.5f;
    aim.Predict3D(kMuzzle, {0.0f, 0.0f, 10.0f}, kGravity);
    // Kept for comparing addresses only; the object behind it is replaced by the next prediction
    // and must not be read after that.
    engine::GameObject* first = aim.debugLineObj.Get();
    ASSERT_NE(first, nullptr);
    // 0.3 s is less than the line's 0.5 s, so the first line is removed by the second prediction
    // and not by its own age. The later 0.6 s outlasts the second line.
    world.Step(0.3f);
    aim.Predict3D(kMuzzle, {0.0f, 0.0f, 12.0f}, kGravity);
    EXPECT_NE(aim.debugLineObj.Get(), first);
    world.Step(FiringWorld::kStep);
    EXPECT_EQ(aim.transform().ChildCount(), 1) << "the old line is gone";

    world.Step(0.6f);
    EXPECT_FALSE(aim.debugLineObj);
    EXPECT_EQ(aim.debugLine, nullptr);
    EXPECT_EQ(aim.transform().ChildCount(), 0);
}

TEST(TrajectoryPredictorTest, FlatModeBodyAndOneShotHelpers) {
    FiringWorld world;
    engine::Scene& scene = world.Scene();
    // A box across the z = 0 plane at x = 5, and one that stays off it at z = 3.
    engine::GameObject& onPlane = world.AddTarget({5.0f, 1.0f, 0.0f}, {1.0f, 4.0f, 1.0f});
    // Its depth runs from z = 2.5 to 3.5, clear of the plane. If depth were ignored, the path
    // would stop at this box, at x = 2, before reaching the other.
    world.AddTarget({2.5f, 1.0f, 3.0f}, {1.0f, 4.0f, 1.0f});
    const engine::LayerMask mask = engine::LayerMask::Of({game::GameLayers::kObstacle});

    game::PredictionHit2D flat = TrajectoryPredictor::GetHitInfo2D(
        scene, {0.0f, 1.0f}, {10.0f, 0.0f}, {0.0f, -9.81f}, 0.0f, mask);
    ASSERT_TRUE(flat.collider);
    EXPECT_EQ(&flat.collider->gameObject(), &onPlane);
    // The box is 1 m wide around x = 5, so its near face is at 4.5.
    EXPECT_NEAR(flat.point.x, 4.5f, 1e-3f);

    // 50 steps of 0.01 s carry the shot about 5 m, past the 4.5 m where it would land. The ground
    // does not stop it because the mask holds just the obstacle layer.
    std::vector<glm::vec3> points = TrajectoryPredictor::GetPoints3D(
        scene, kMuzzle, {0.0f, 0.0f, 10.0f}, kGravity, 0.0f, mask, 0.99f, 50);
    EXPECT_EQ(points.size(), 50u) << "nothing on the obstacle layer in this path";
    game::PredictionHit3D miss = TrajectoryPredictor::GetHitInfo3D(
        scene, kMuzzle, {0.0f, 0.0f, 10.0f}, kGravity, 0.0f, mask, 0.99f, 50);
    EXPECT_FALSE(miss.collider);

    // From a body: its position and velocity, and no gravity when it does not use any.
    engine::GameObject& shell = scene.CreateObject("Shell");
    shell.transform().SetPosition({0.0f, 3.0f, 0.0f});
    auto* body = shell.AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({0.0f, 0.0f, 4.0f});
    auto* aim = shell.AddComponent<TrajectoryPredictor>();
    // The predictor picks up the body on its own object, which is why the body is added first.
    EXPECT_EQ(aim->rb, body);
    aim->iterationLimit = 10;
    aim->Predict3D(*body);
    EXPECT_NEAR(aim->predictionPoints.back().y, 3.0f, 1e-5f);
    // Ten points are nine steps apart. At the default step of 0.02 s and 4 m/s that is 0.72 m, and
    // without gravity the height stays at 3 m.
    EXPECT_NEAR(aim->predictionPoints.back().z, 9 * 0.02f * 4.0f, 1e-4f);
}

TEST(TrajectoryPredictorTest, ListenerSteersEachStepTakenAndBounceRunsOn) {
    FiringWorld world;
    world.AddTarget({0.0f, 1.0f, 2.0f}, {4.0f, 4.0f, 0.2f});
    TrajectoryPredictor& aim = AddAim(world);
    int calls = 0;
    // The change arrives as zero for each step, so a listener's push does not carry over and has
    // to be written again. What it writes acts as an acceleration.
    aim.OnPredictionIterationStep = [&](glm::vec3& change, glm::vec3 at, TrajectoryPredictor&) {
        EXPECT_EQ(change, glm::vec3(0.0f));
        EXPECT_EQ(at, aim.pos);
        ++calls;
        change = {50.0f, 0.0f, 0.0f};  // m/s^2 sideways
    };
    aim.Predict3D(kMuzzle, {0.0f, 0.0f, 10.0f}, kGravity);
    EXPECT_EQ(HitName(aim), "Block");
    EXPECT_EQ(calls + 1, static_cast<int>(aim.predictionPoints.size())) << "none past the hit";
    // The near face is 1.9 m away, about 0.19 s of flight. A push of 50 m/s² moves the path some
    // 0.9 m aside by then, still within the target's 2 m half width.
    EXPECT_GT(aim.predictionPoints.back().x, 0.05f);

    // Bouncing, the path runs through the target on to the ground, keeping both hit points.
    aim.OnPredictionIterationStep = nullptr;
    aim.bounceOnCollision = true;
    aim.Predict3D(kMuzzle, {0.0f, 0.0f, 10.0f}, kGravity);
    // The record holds the latest hit, so the ground has replaced the target that was met first.
    EXPECT_EQ(aim.hitInfo3D.collider->gameObject().Name(), "Road");
    EXPECT_GE(aim.predictionPoints.size(), 600u + 2u) << "every step, and the hit points";
    // Six seconds of free fall are about 176 m, far below the ground, so a height under -100 shows
    // that neither hit ended the path.
    EXPECT_LT(aim.predictionPoints.back().y, -100.0f) << "it ran all 6 s";
}

TEST(TrajectoryPredictorTest, DebugFromBodyWithoutBodyOnlyWarns) {
    FiringWorld world;
    engine::LogCapture log;
    engine::GameObject& a = world.Scene().CreateObject("A");
    // Off while the component is added, so the flag is already set when the object becomes active
    // and its start runs. The second object is built the same way.
    a.SetActive(false);
    auto* onStart = a.AddComponent<TrajectoryPredictor>();
    onStart->drawDebugOnStart = true;
    a.SetActive(true);
    engine::GameObject& b = world.Scene().CreateObject("B");
    b.SetActive(false);
    auto* onUpdate = b.AddComponent<TrajectoryPredictor>();
    onUpdate->drawDebugOnUpdate = true;
    b.SetActive(true);
    world.Step(FiringWorld::kStep);
    EXPECT_TRUE(log.Contains("Debug on object start requires a rigibody on the object."));
    EXPECT_TRUE(log.Contains("Debug on object update requires a rigibody on the object."));
    // The flag goes off along with the warning; left on, the update would meet the same missing
    // body again in the next frame.
    EXPECT_FALSE(onUpdate->drawDebugOnUpdate);
    EXPECT_TRUE(onStart->predictionPoints.empty());
}

}  // namespace
}  // namespace firing_test
