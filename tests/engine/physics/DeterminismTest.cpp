#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "support/PhysicsScenarios.h"
#include "support/TestScene.h"

namespace {

using testing_support::BallShot;
using testing_support::BrickWall;

// A wall hit by a short volley, with seeded random shoves, as a level plays it, in `scene`
// from now on; returns every brick's final pose.
std::vector<float> PlayVolleyIn(engine::Scene& scene) {
    const BrickWall wall{.width = 8, .height = 6};
    std::vector<engine::Rigidbody*> bricks = testing_support::BuildBrickWall(scene, wall, true);
    for (engine::Rigidbody* b : bricks)
        b->gameObject().AddComponent<testing_support::ReleaseWhenHit>();
    const std::vector<BallShot> shots = testing_support::VolleyAtWall(wall, 6, 0.2f, 30.0f);

    size_t next = 0;
    for (int frame = 0; frame < 90; ++frame) {
        const double now = frame / 30.0;
        while (next < shots.size() && shots[next].time <= now) {
            testing_support::LaunchBall(scene, shots[next].origin, shots[next].velocity);
            ++next;
        }
        if (frame % 15 == 0) {
            engine::Rigidbody* b = bricks[static_cast<size_t>(scene.Random().Range(0, 48))];
            b->ClearConstraints();
            b->AddForce(
                {scene.Random().Range(-50.0f, 50.0f), 0, scene.Random().Range(20.0f, 80.0f)},
                engine::ForceMode::Force);
        }
        scene.Tick(1.0f / 30.0f);
    }
    std::vector<float> state;
    for (engine::Rigidbody* b : bricks) {
        const glm::vec3 p = b->transform().Position();
        const glm::quat q = b->transform().Rotation();
        state.insert(state.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
    return state;
}

std::vector<float> PlayVolley(uint64_t seed) {
    engine::Scene scene(seed);
    testing_support::AddGround(scene);
    return PlayVolleyIn(scene);
}

// Starts a round as the game starts a level: a clean physics slate from the next step on and
// a random stream of the round's own (the round draws before its first step).
void StartRound(engine::Scene& scene) {
    scene.System<engine::PhysicsWorld>().StartCleanSlate();
    scene.Random().SeedStream(0);
}

TEST(Determinism, SameSeedAndInputsGiveIdenticalPositions) {
    const std::vector<float> first = PlayVolley(7);
    EXPECT_EQ(first, PlayVolley(7)) << "bit for bit";
    EXPECT_NE(first, PlayVolley(8)) << "the seed matters, so the comparison has teeth";
}

// A round played after another in the same scene (the first round's wall knocked down and
// cleared away, the ground kept) plays bit for bit as the same round in a scene of its own.
TEST(Determinism, ARoundAfterAnotherPlaysAsItDoesAlone) {
    engine::Scene alone(3);
    testing_support::AddGround(alone);
    StartRound(alone);
    const std::vector<float> expected = PlayVolleyIn(alone);

    engine::Scene after(3);
    testing_support::AddGround(after);
    StartRound(after);
    PlayVolleyIn(after);
    std::vector<engine::GameObject*> played;
    for (engine::Transform* root : after.Roots()) {
        if (root->gameObject().Name() != "Ground")
            played.push_back(&root->gameObject());
    }
    for (engine::GameObject* object : played)
        after.Destroy(*object);
    after.Tick(0.0f);   // the destroyed leave; no step is taken
    after.Tick(0.01f);  // a part of a step carried over, which the round must drop
    StartRound(after);
    EXPECT_EQ(PlayVolleyIn(after), expected);
}

}  // namespace
