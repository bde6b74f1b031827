/*
 * Sets up plain physics scenes: a flat ground, a brick wall, a launched ball and the plan of a
 * volley. BrickPositions supplies the centres at which BuildBrickWall places its bodies.
 * VolleyAtWall only calculates, and its origins and velocities fit what LaunchBall takes.
 * ReleaseWhenHit lifts the constraints that the wall builder puts on a brick once a tagged ball
 * strikes it.
 */
#include "support/PhysicsScenarios.h"

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace testing_support {

using engine::BoxCollider;
using engine::GameObject;
using engine::Rigidbody;
using engine::RigidbodyConstraints;
using engine::Scene;

// Lists brick centres row by row from the bottom, with origin.y at the wall's lower edge and
// origin.x at the centre of the first brick. For staggered bricks 1 wide and 0.5 high, row 1
// starts at x = 0.5, y = 1.5 * 0.5 = 0.75 from the origin.
std::vector<glm::vec3> BrickPositions(const BrickWall& wall) {
    std::vector<glm::vec3> positions;
    positions.reserve(static_cast<size_t>(wall.width * wall.height));
    for (int row = 0; row < wall.height; ++row) {
        float shift = wall.staggered && (row % 2 == 1) ? 0.5f * wall.brickSize.x : 0.0f;
        for (int i = 0; i < wall.width; ++i) {
            positions.push_back(wall.origin + glm::vec3(i * wall.brickSize.x + shift,
                                                        (row + 0.5f) * wall.brickSize.y, 0.0f));
        }
    }
    return positions;
}

GameObject& AddGround(Scene& scene) {
    GameObject& ground = scene.CreateObject("Ground");
    ground.SetLayer(ScenarioLayers::kGround);
    // Sinking the box by half its thickness puts its top face at y = 0.
    ground.transform().SetPosition({0.0f, -0.5f * kGroundThickness, 0.0f});
    auto* box = ground.AddComponent<BoxCollider>();
    box->SetSize({2.0f * kGroundHalfSize, kGroundThickness, 2.0f * kGroundHalfSize});
    return ground;
}

// The bodies come back in the order of BrickPositions, so brick i of a row is at index row * width
// + i.
std::vector<Rigidbody*> BuildBrickWall(Scene& scene, const BrickWall& wall, bool asleep) {
    std::vector<Rigidbody*> bricks;
    GameObject& parent = scene.CreateObject("Wall");
    for (glm::vec3 p : BrickPositions(wall)) {
        GameObject& brick = scene.CreateObject("Brick", &parent.transform());
        brick.SetTag(ScenarioTags::kBrick);
        brick.SetLayer(ScenarioLayers::kObstacle);
        brick.transform().SetPosition(p);
        scene.BeginConstruction();  // fields first, then the components enter the world
        brick.AddComponent<BoxCollider>()->SetSize(wall.brickSize);
        auto* body = brick.AddComponent<Rigidbody>();
        body->SetMass(wall.mass);
        // Only movement along Y stays free: bricks can drop but not slide or topple until the
        // constraints are cleared.
        body->SetConstraints(RigidbodyConstraints::FreezePositionX |
                             RigidbodyConstraints::FreezePositionZ |
                             RigidbodyConstraints::FreezeRotation);
        scene.EndConstruction();
        // Comes after EndConstruction, because the body has to be in the world before it can be
        // put to sleep.
        if (asleep)
            body->Sleep();
        bricks.push_back(body);
    }
    return bricks;
}

Rigidbody& LaunchBall(Scene& scene, glm::vec3 origin, glm::vec3 velocity) {
    GameObject& ball = scene.CreateObject("Ball");
    ball.SetTag(ScenarioTags::kBall);
    ball.SetLayer(ScenarioLayers::kEffect);
    ball.transform().SetPosition(origin);
    scene.BeginConstruction();
    ball.AddComponent<engine::SphereCollider>()->SetRadius(kBallRadius);
    auto* body = ball.AddComponent<Rigidbody>();
    body->SetMass(kBallMass);
    // Continuous detection keeps a small fast ball from passing through a brick between two steps.
    body->SetDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
    scene.EndConstruction();
    body->SetVelocity(velocity);
    return *body;
}

// Needs a wall of at least one column and row, because of the modulo, and a speed above zero.
std::vector<BallShot> VolleyAtWall(const BrickWall& wall, int count, float interval, float speed,
                                   float distance) {
    std::vector<BallShot> shots;
    const glm::vec3 gravity = engine::Physics::kDefaultGravity;
    for (int i = 0; i < count; ++i) {
        // Walk the face in strides that are prime to its size, so shots spread out.
        const int column = (i * 7) % wall.width;
        // On a wall of 10 columns and 6 rows, shots 0, 1 and 2 aim at columns 0, 7, 4 and rows 0,
        // 5, 4.
        const int row = (i * 5) % wall.height;
        const glm::vec3 target =
            wall.origin + glm::vec3((column + 0.5f) * wall.brickSize.x,
                                    (row + 0.5f) * wall.brickSize.y, -0.5f * wall.brickSize.z);
        // Shares the target's x, so a shot never drifts sideways; subtracting the distance puts it
        // on the side of the face aimed at.
        const glm::vec3 origin = glm::vec3(target.x, 1.5f, wall.origin.z - distance);
        const float flight = glm::length(target - origin) / speed;
        // Solves target = origin + v * t + 0.5 * g * t * t for v. With gravity 10 downward and a
        // flight of 0.5 seconds, this adds 2.5 upward to the straight-line velocity, so the actual
        // launch speed differs from `speed`.
        const glm::vec3 velocity = (target - origin) / flight - 0.5f * gravity * flight;
        shots.push_back({i * interval, origin, velocity});
    }
    return shots;
}

void ReleaseWhenHit::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject->CompareTag(ScenarioTags::kBall))
        return;
    // A brick without a rigidbody is left as it is; otherwise position and rotation both come
    // free.
    if (auto* body = GetComponent<Rigidbody>())
        body->ClearConstraints();
}

}  // namespace testing_support
