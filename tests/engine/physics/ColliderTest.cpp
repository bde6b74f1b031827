/*
 * Checks how colliders take part in the physics world as their objects change: moved, scaled,
 * resized, turned into triggers, given a body or stripped of one. A test builds a small scene,
 * steps it for some simulated seconds, then reads the outcome from transforms, downward raycasts,
 * the world's count of collision objects or a ContactRecorder's log. Expected heights follow from
 * the shapes' sizes, with the ground's top at y = 0.
 */
#include <gtest/gtest.h>

#include "ContactRecorder.h"
#include "PhysicsTestObjects.h"
#include "engine/content/ContentLimits.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshFilter.h"
#include "support/PhysicsScenarios.h"
#include "support/TestScene.h"

namespace {

using engine::GameObject;
using engine::LayerMask;
using engine::Layers;
using engine::Physics;
using engine::RaycastHit;
using engine::Rigidbody;
using engine::Scene;
using physics_test::MakeBox;
using testing_support::StepSeconds;

// Casts from y = 10 down to y = -10 and returns the height of the hit. A miss returns exactly -1,
// which the tests compare with EXPECT_EQ, so a probed surface must not lie at that height.
float GroundHeightAt(Scene& scene, float x) {
    RaycastHit hit;
    if (!Physics::Raycast(scene, {x, 10, 0}, {0, -1, 0}, 20, LayerMask::All(), hit))
        return -1.0f;
    return hit.point.y;
}

TEST(Collider, FollowsItsTransformsMovesAndScale) {
    Scene scene;
    GameObject& box = MakeBox(scene, "Box", {0, 0.5f, 0}, {1, 1, 1});
    EXPECT_NEAR(GroundHeightAt(scene, 0.4f), 1.0f, 1e-4f);

    // At half scale the box spans x from -0.25 to 0.25, so the ray at 0.4 misses and the one at
    // 0.2 hits the top at 0.5 + 0.25 = 0.75.
    box.transform().SetLocalScale(glm::vec3(0.5f));
    StepSeconds(scene, 0.05f);
    EXPECT_EQ(GroundHeightAt(scene, 0.4f), -1.0f) << "shrunk to a half-metre box";
    EXPECT_NEAR(GroundHeightAt(scene, 0.2f), 0.75f, 1e-4f);

    box.transform().SetPosition({3, 0.5f, 0});
    StepSeconds(scene, 0.05f);
    EXPECT_EQ(GroundHeightAt(scene, 0.0f), -1.0f);
    EXPECT_NEAR(GroundHeightAt(scene, 3.0f), 0.75f, 1e-4f);

    // The size is still multiplied by the scale: 2 * 0.5 is a one-metre box with its top at 0.5 +
    // 0.5 = 1. No step comes between this call and the raycast, unlike the transform changes
    // above.
    box.GetComponent<engine::BoxCollider>()->SetSize({2, 2, 2});
    EXPECT_NEAR(GroundHeightAt(scene, 3.0f), 1.0f, 1e-4f) << "a new size applies at once";
}

TEST(Collider, ShrinkingABrickLetsItSettleLower) {
    Scene scene;
    testing_support::AddGround(scene);
    auto bricks = testing_support::BuildBrickWall(scene, {.width = 1, .height = 1}, true);
    bricks.front()->transform().SetLocalScale(glm::vec3(0.5f));
    StepSeconds(scene, 1.0f);
    // A full brick is 0.5 high; at half scale it is 0.25 high, so its centre rests at 0.125.
    EXPECT_NEAR(bricks.front()->transform().Position().y, 0.125f, 0.01f);
}

// A ball that shrank to nothing (a blasted cannon ball) stays in the scene but touches
// nothing: it falls through the ground, leaves a sleeping wall asleep, and collides again once
// it grows back.
TEST(Collider, AColliderScaledToNothingTouchesNothingUntilItGrowsBack) {
    Scene scene;
    testing_support::AddGround(scene);
    auto bricks = testing_support::BuildBrickWall(scene, {.width = 2, .height = 2}, true);
    Rigidbody& ball = physics_test::MakeBall(scene, "Ball", {0.25f, 3.0f, 0.0f}, 0.2f);
    auto* log = ball.gameObject().AddComponent<physics_test::ContactRecorder>();
    ball.transform().SetLocalScale(glm::vec3(0.0f));
    // Free fall for 1.5 s covers about 11 m, so a ball that nothing stops ends far below the -1
    // checked here.
    StepSeconds(scene, 1.5f);
    EXPECT_LT(ball.transform().Position().y, -1.0f) << "fell through the wall and the ground";
    EXPECT_TRUE(log->log.empty());
    for (const Rigidbody* brick : bricks)
        EXPECT_TRUE(brick->IsSleeping()) << brick->gameObject().Name();

    ball.transform().SetPosition({5.0f, 1.0f, 0.0f});
    // The fall left the ball moving down at some 15 m/s; clearing that makes the landing a short
    // drop from rest. The new place at x = 5 is clear of the wall.
    ball.SetVelocity({0.0f, 0.0f, 0.0f});
    ball.transform().SetLocalScale(glm::vec3(1.0f));
    StepSeconds(scene, 1.5f);
    EXPECT_NEAR(ball.transform().Position().y, 0.2f, 0.02f) << "resting on the ground again";
    // The log was never cleared, so this single entry also shows that the scaled-down ball
    // reported no contact.
    EXPECT_EQ(log->log, (std::vector<std::string>{"CollisionEnter:Ground"}));
}

// The crash turns cannon parts into debris at run time: a convex mesh collider first, then a
// heavy, draggy body.
TEST(Collider, MeshColliderAndBodyAddedAtRunTimeFallAsDebris) {
    Scene scene;
    testing_support::AddGround(scene);
    engine::Mesh cube;
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i pick the signs of x, y and z: i = 5 gives (0.3, -0.3, 0.3). The
        // mesh gets no indices, since the hull needs just the corner points.
        cube.positions.push_back(
            {i & 1 ? 0.3f : -0.3f, i & 2 ? 0.3f : -0.3f, i & 4 ? 0.3f : -0.3f});
    }
    GameObject& part = scene.CreateObject("Barrel");
    part.transform().SetPosition({0, 3, 0});
    part.AddComponent<engine::MeshFilter>()->mesh = &cube;

    auto* collider = part.AddComponent<engine::MeshCollider>();
    EXPECT_TRUE(collider->IsInWorld());
    EXPECT_NEAR(GroundHeightAt(scene, 0), 3.3f, 0.03f) << "static until it gets a body";

    Rigidbody* body = part.AddComponent<Rigidbody>();
    body->SetMass(10);
    body->SetDrag(5);
    body->SetAngularDrag(1);
    EXPECT_EQ(collider->AttachedRigidbody(), body);
    // The ground and the part: gaining a body must replace the static object, not add a second one
    // beside it.
    EXPECT_EQ(physics_test::World(scene).CollisionObjectCount(), 2);
    // The centre drops 2.7 m, from 3 to 0.3. That takes about 0.74 s in free fall and longer with
    // drag, so four seconds leave time to land and settle.
    StepSeconds(scene, 4.0f);
    EXPECT_NEAR(part.transform().Position().y, 0.3f, 0.03f) << "resting on its hull";
}

TEST(Collider, MeshColliderWithoutMeshStaysOutOfTheWorld) {
    Scene scene;
    GameObject& part = scene.CreateObject("Wheel");
    // The capture has to exist before the component is added, because the message is expected from
    // that call.
    engine::LogCapture log;
    auto* collider = part.AddComponent<engine::MeshCollider>();
    EXPECT_FALSE(collider->IsInWorld());
    EXPECT_TRUE(log.Contains("MeshCollider on 'Wheel'"));
    EXPECT_EQ(physics_test::World(scene).CollisionObjectCount(), 0);
}

TEST(Collider, BodyBuiltFromChildCollidersFallsAsOne) {
    Scene scene;
    testing_support::AddGround(scene);
    GameObject& root = scene.CreateObject("Cart");
    root.transform().SetPosition({0, 2, 0});
    for (float x : {-1.0f, 1.0f}) {
        GameObject& wheel = scene.CreateObject("Wheel", &root.transform());
        wheel.transform().SetLocalPosition({x, 0, 0});
        wheel.AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    }
    // The body comes after its child colliders and must gather both of them, though the root has
    // no collider of its own.
    Rigidbody& body = physics_test::AddBody(root);
    auto* log = root.AddComponent<physics_test::ContactRecorder>();
    EXPECT_EQ(physics_test::World(scene).CollisionObjectCount(), 2) << "ground and one body";

    StepSeconds(scene, 2.0f);
    EXPECT_NEAR(root.transform().Position().y, 0.5f, 0.02f) << "on both wheels";
    EXPECT_NEAR(root.transform().Position().x, 0.0f, 0.01f);
    EXPECT_EQ(log->log, (std::vector<std::string>{"CollisionEnter:Ground"}))
        << "both wheels land in one step: one pair, one enter";

    // Without the body the wheels stay where they are, as static colliders.
    scene.Destroy(body);
    StepSeconds(scene, 0.1f);
    // The ground plus two wheels, each now an object of its own. The wheel at x = 1 rests with its
    // centre at 0.5, so its top is at 1.
    EXPECT_EQ(physics_test::World(scene).CollisionObjectCount(), 3);
    EXPECT_NEAR(GroundHeightAt(scene, 1.0f), 1.0f, 0.03f);
}

TEST(Collider, TurningIntoTriggerDropsWhatSleepsOnIt) {
    Scene scene;
    GameObject& floor = MakeBox(scene, "Floor", {0, -0.5f, 0}, {4, 1, 4});
    // The floor's top is at y = 0 and the ball's radius is 0.3, so it starts out resting and can
    // fall asleep.
    Rigidbody& ball = physics_test::MakeBall(scene, "Ball", {0, 0.3f, 0}, 0.3f);
    auto* ballLog = ball.gameObject().AddComponent<physics_test::ContactRecorder>();
    StepSeconds(scene, 3.0f);
    ASSERT_TRUE(ball.IsSleeping());

    floor.GetComponent<engine::Collider>()->SetTrigger(true);
    StepSeconds(scene, 0.5f);
    // A sleeping body does not move by itself, so the change must wake it. Half a second of free
    // fall is about 1.2 m, which takes the ball from 0.3 to roughly -0.9.
    EXPECT_LT(ball.transform().Position().y, -0.5f);
    EXPECT_EQ(ballLog->Count("TriggerEnter:Floor"), 1);
}

TEST(Collider, LayerMatrixDecidesWhatCollides) {
    Scene scene;
    testing_support::AddGround(scene);
    // Set as brick against ground and read back below as ground against brick: the matrix is
    // symmetric. The second box, on another layer, shows that the ground still holds everything
    // not switched off.
    physics_test::World(scene).SetLayerCollision(physics_test::TestLayers::kBrick,
                                                 physics_test::TestLayers::kGround, false);
    GameObject& loose =
        MakeBox(scene, "Loose", {0, 0.25f, 0}, {1, 0.5f, 0.5f}, physics_test::TestLayers::kBrick);
    GameObject& standing = MakeBox(scene, "Standing", {3, 0.25f, 0}, {1, 0.5f, 0.5f},
                                   physics_test::TestLayers::kObstacle);
    physics_test::AddBody(loose);
    physics_test::AddBody(standing);
    StepSeconds(scene, 1.0f);
    EXPECT_LT(loose.transform().Position().y, -1.0f) << "fell through the ground";
    EXPECT_NEAR(standing.transform().Position().y, 0.25f, 0.01f);
    EXPECT_FALSE(physics_test::World(scene).LayersCollide(physics_test::TestLayers::kGround,
                                                          physics_test::TestLayers::kBrick));
}

}  // namespace
namespace {

// Colliders piled on one body (all the same box, the case that turns Bullet's tree of child
// bounds into a list) are capped, each past the cap left out with one error line in all.
TEST(Collider, ABodyTakesColliderUpToItsCapAndSaysSoOnce) {
    Scene scene;
    GameObject& pile = scene.CreateObject("Pile");
    auto* body = pile.AddComponent<engine::Rigidbody>();
    engine::LogCapture log;
    const size_t cap = engine::ContentLimits::kMaxCollidersPerBody;
    // Ten colliders go past the cap, yet the log must hold one line. The body exists first, so
    // each collider joins it as it is added.
    for (size_t i = 0; i < cap + 10; ++i)
        pile.AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(0.5f));
    StepSeconds(scene, 0.1f);
    EXPECT_EQ(log.Count("colliders; further ones are left out"), 1);
    // This scene has no ground, so even the few centimetres fallen in 0.1 s show that the body is
    // still simulated.
    EXPECT_LT(body->transform().Position().y, 0.0f) << "the capped body still falls";
}

}  // namespace
