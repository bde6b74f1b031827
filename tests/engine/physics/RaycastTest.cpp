/*
 * Checks what rays, segments and paths report when they are cast into small scenes of boxes. Most
 * of the single-ray cases share one lane of boxes ahead of the origin and differ in direction,
 * reach and layer mask. The path query is held against the plain segment query, which serves as
 * its reference. The last tests change a scene between building and casting, by moving a brick to
 * another layer or boxes under a body, and check that the answers follow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PhysicsTestObjects.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/PhysicsScenarios.h"
#include "support/TestScene.h"

namespace {

using engine::GameObject;
using engine::LayerMask;
using engine::Layers;
using engine::Physics;
using engine::RaycastHit;
using engine::Scene;
using physics_test::MakeBox;

// Along +Z at y = 0.25: a trigger at z = 3, an obstacle brick at z = 5, a loose brick at z = 8;
// the ground below.
struct Lane {
    // Declared first because the initializers below build their objects in it, and members are
    // initialized in order of declaration.
    Scene scene;
    GameObject& ground = testing_support::AddGround(scene);
    GameObject& gate =
        MakeBox(scene, "Gate", {0, 0.25f, 3}, {2, 2, 1}, physics_test::TestLayers::kTrigger, true);
    // The box is 0.5 deep, so its front face is at z = 5 - 0.25 = 4.75 and its back at 5.25; the
    // loose brick's front is likewise at 7.75.
    GameObject& obstacle = MakeBox(scene, "Obstacle", {0, 0.25f, 5}, {1, 0.5f, 0.5f},
                                   physics_test::TestLayers::kObstacle);
    GameObject& loose =
        MakeBox(scene, "Loose", {0, 0.25f, 8}, {1, 0.5f, 0.5f}, physics_test::TestLayers::kBrick);
};

struct RayCase {
    const char* name;
    glm::vec3 origin;
    glm::vec3 direction;
    float maxDistance;
    LayerMask mask;
    const char* expected;  // object name, or "" for no hit
    // Measured from the origin in metres; not looked at when no hit is expected.
    float distance;
};

class RaycastCases : public ::testing::TestWithParam<RayCase> {};

TEST_P(RaycastCases, ReturnsFirstSolidHitOnMask) {
    Lane lane;
    const RayCase& c = GetParam();
    RaycastHit hit;
    bool found = Physics::Raycast(lane.scene, c.origin, c.direction, c.maxDistance, c.mask, hit);
    if (std::string(c.expected).empty()) {
        EXPECT_FALSE(found);
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.collider->gameObject().Name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    // Ties the distance to the hit point, so a distance counted in lengths of the direction vector
    // would fail for the direction {0, 0, 7}.
    EXPECT_NEAR(glm::length(hit.point - c.origin), c.distance, 1e-3f);
    EXPECT_NEAR(glm::length(hit.normal), 1.0f, 1e-4f);
    EXPECT_LT(glm::dot(hit.normal, c.direction), 0.0f) << "the normal faces the ray";
}

constexpr glm::vec3 kStart{0, 0.25f, 0};
constexpr glm::vec3 kAhead{0, 0, 1};
const LayerMask kAll = LayerMask::All();
const LayerMask kBrickOnly = LayerMask::Of({physics_test::TestLayers::kBrick});
const LayerMask kTriggerOnly = LayerMask::Of({physics_test::TestLayers::kTrigger});

// Distances follow from the faces: 4.75 to the obstacle, 7.75 to the loose brick, and 7.75 - 5 =
// 2.75 for the ray that starts inside the obstacle. A reach of 4.7 ends 0.05 short of the first
// solid face. Triggers are passed over even when the mask names only their layer, and a zero
// direction or a NaN origin counts as a miss.
INSTANTIATE_TEST_SUITE_P(
    Rays, RaycastCases,
    ::testing::Values(
        RayCase{"SkipsTriggerHitsFirstSolid", kStart, kAhead, 100, kAll, "Obstacle", 4.75f},
        RayCase{"DirectionNeedNotBeUnit", kStart, {0, 0, 7}, 100, kAll, "Obstacle", 4.75f},
        RayCase{"MaskSkipsNearerLayers", kStart, kAhead, 100, kBrickOnly, "Loose", 7.75f},
        RayCase{"TriggerLayerAloneSeesNothing", kStart, kAhead, 100, kTriggerOnly, "", 0},
        RayCase{"StopsAtMaxDistance", kStart, kAhead, 4.7f, kAll, "", 0},
        RayCase{"InfiniteReach", kStart, kAhead, Physics::kInfinity, kBrickOnly, "Loose", 7.75f},
        RayCase{"DownOntoGround", {0, 2, 0}, {0, -1, 0}, 100, kAll, "Ground", 2.0f},
        RayCase{"StartInsideSkipsThatBox", {0, 0.25f, 5}, kAhead, 100, kAll, "Loose", 2.75f},
        RayCase{"ZeroDirection", kStart, {0, 0, 0}, 100, kAll, "", 0},
        RayCase{"NotFinite", {NAN, 0, 0}, kAhead, 100, kAll, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Raycast, LinecastSeesOnlyItsSegment) {
    Lane lane;
    RaycastHit hit;
    // Ends at z = 4.7, just short of the face at 4.75; the next segment runs on to 6 and crosses
    // it.
    EXPECT_FALSE(Physics::Linecast(lane.scene, kStart, {0, 0.25f, 4.7f}, kAll, hit));
    ASSERT_TRUE(Physics::Linecast(lane.scene, kStart, {0, 0.25f, 6}, kAll, hit));
    EXPECT_EQ(&hit.collider->gameObject(), &lane.obstacle);
    EXPECT_NEAR(hit.distance, 4.75f, 1e-3f);
    EXPECT_FALSE(Physics::Linecast(lane.scene, kStart, kStart, kAll, hit)) << "an empty segment";
}

struct PathCase {
    const char* name;
    // Segment i runs from points[i] to points[i + 1], so n points make n - 1 segments, and fewer
    // than two points make none.
    std::vector<glm::vec3> points;
    int segment;  // the first segment that meets something, -1 for none
};

TEST(Raycast, LinecastPathReportsTheFirstSegmentThatMeetsSomethingAsLinecastWould) {
    Lane lane;
    engine::PhysicsWorld& world = physics_test::World(lane.scene);
    auto at = [](float z) { return glm::vec3(0, 0.25f, z); };
    const glm::vec3 nan(NAN, 0, 0);
    // The obstacle is met between z = 4 and 6. Empty and non-finite segments cannot hit but still
    // count in the index: in at(0), at(4), at(4), at(6) the hit is segment 2, not 1. With a NaN
    // point between 4 and 6 no segment spans the obstacle, and 6 to 7 lies in the gap before the
    // loose brick, so the result is -1.
    const PathCase cases[] = {
        {"StepsUpToTheObstacle", {at(0), at(2), at(4), at(6), at(9)}, 2},
        {"EmptySegmentsAreClear", {at(0), at(4), at(4), at(6)}, 2},
        {"SegmentsAtANonFinitePointAreClear", {at(0), nan, at(4), at(6)}, 2},
        {"NonFiniteOnTheObstacleSegment", {at(4), nan, at(6), at(7)}, -1},
        {"ClearAboveEverything", {{0, 4, 0}, {0, 4, 5}, {0, 4, 9}}, -1},
        {"OnePointIsNoSegment", {at(5)}, -1},
        {"NoPoints", {}, -1},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit pathHit;
        const int segment = world.LinecastPath(c.points, kAll, pathHit);
        // Has to stop the test on a mismatch, since the segment number is used below to index the
        // points.
        ASSERT_EQ(segment, c.segment);
        if (segment < 0)
            continue;
        RaycastHit single;
        const auto i = static_cast<size_t>(segment);
        ASSERT_TRUE(world.Linecast(c.points[i], c.points[i + 1], kAll, single));
        EXPECT_EQ(&pathHit.collider->gameObject(), &lane.obstacle);
        EXPECT_EQ(pathHit.collider, single.collider);
        EXPECT_EQ(pathHit.rigidbody, single.rigidbody);
        // Compared exactly, without tolerance: both queries must give the same bits. The distance
        // counts from the start of the segment, not of the path, so from z = 4 it is 0.75.
        EXPECT_EQ(pathHit.distance, single.distance);
        EXPECT_EQ(pathHit.point, single.point);
        EXPECT_EQ(pathHit.normal, single.normal);
    }
}

// Two bricks side by side, their seam at x = 0, and rays that run in the seam's plane: the
// cannon's aim is such a plane whenever the vehicle drives straight on a seam.
TEST(Raycast, RayInTheSeamPlaneOfTwoBricksHitsThem) {
    Scene scene;
    MakeBox(scene, "Left", {-0.5f, 0.25f, 0}, {1, 0.5f, 0.5f}, physics_test::TestLayers::kObstacle);
    MakeBox(scene, "Right", {0.5f, 0.25f, 0}, {1, 0.5f, 0.5f}, physics_test::TestLayers::kObstacle);
    struct SeamRay {
        const char* name;
        glm::vec3 from;
        glm::vec3 to;
        float distance;
    };
    // The bricks' top is at y = 0.5 and their front at z = -0.25. The slanted ray drops 2 while it
    // moves 2 forward, so it meets the top at z = 0 after sqrt(8); over the front edge it is still
    // at y = 0.75.
    const SeamRay rays[] = {
        {"StraightDown", {0, 3, 0}, {0, -1, 0}, 2.5f},
        {"FallingOntoTheTop", {0, 2.5f, -2}, {0, 0.25f, 0.25f}, std::sqrt(8.0f)},
        {"LevelIntoTheFront", {0, 0.25f, -3}, {0, 0.25f, 3}, 2.75f},
    };
    for (const SeamRay& r : rays) {
        SCOPED_TRACE(r.name);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Linecast(scene, r.from, r.to, kAll, hit));
        // Checks the layer and not the object, because the seam belongs to both bricks and either
        // may be the one reported.
        EXPECT_EQ(hit.collider->gameObject().Layer(), physics_test::TestLayers::kObstacle);
        EXPECT_NEAR(hit.distance, r.distance, 1e-3f);
        EXPECT_LT(glm::dot(hit.normal, r.to - r.from), 0.0f);
    }
}

TEST(Raycast, BrickMovedFromObstacleToBrickLeavesObstacleGroundMask) {
    Scene scene;
    testing_support::AddGround(scene);
    auto bricks = testing_support::BuildBrickWall(scene, {.width = 1, .height = 1});
    GameObject& brick = bricks.front()->gameObject();
    const LayerMask aim =
        LayerMask::Of({physics_test::TestLayers::kObstacle, physics_test::TestLayers::kGround});
    RaycastHit hit;

    ASSERT_TRUE(Physics::Raycast(scene, {0, 3, 0}, {0, -1, 0}, 10, aim, hit));
    EXPECT_EQ(&hit.collider->gameObject(), &brick);
    EXPECT_EQ(hit.rigidbody, bricks.front());

    brick.SetLayer(
        physics_test::TestLayers::kBrick);  // no step in between: the next ray already knows
    ASSERT_TRUE(Physics::Raycast(scene, {0, 3, 0}, {0, -1, 0}, 10, aim, hit));
    EXPECT_EQ(hit.collider->gameObject().Name(), "Ground");
    // The same hit object still held the brick's body from the first ray, so this also shows that
    // a new hit overwrites that field.
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST(Raycast, CompoundBodyHitNamesTheChildCollider) {
    Scene scene;
    GameObject& cannon = scene.CreateObject("Cannon");
    cannon.transform().SetPosition({0, 2, 0});
    physics_test::AddBody(cannon, true);
    GameObject& left = MakeBox(scene, "Left", {-1, 2, 0}, {1, 1, 1});
    GameObject& right = MakeBox(scene, "Right", {1, 2, 0}, {1, 1, 1});
    // The boxes were placed in world space, and the rays below expect them there still, so this
    // relies on SetParent keeping the world position.
    left.transform().SetParent(&cannon.transform());
    right.transform().SetParent(&cannon.transform());
    physics_test::World(scene).SyncTransforms();  // the reparented colliders join the body

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(scene, {1, 5, 0}, {0, -1, 0}, 10, LayerMask::All(), hit));
    EXPECT_EQ(&hit.collider->gameObject(), &right);
    EXPECT_EQ(hit.rigidbody, cannon.GetComponent<engine::Rigidbody>());
    // The box is centred at y = 2 and 1 high, so its top is at 2.5.
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast(scene, {-1, 5, 0}, {0, -1, 0}, 10, LayerMask::All(), hit));
    EXPECT_EQ(&hit.collider->gameObject(), &left);
    // The body and both child boxes count as one object in the world, not one for each collider.
    EXPECT_EQ(physics_test::World(scene).CollisionObjectCount(), 1);
}

}  // namespace
