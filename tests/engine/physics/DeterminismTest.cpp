#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "support/PhysicsScenarios.h"
#include "support/TestScene.h"

namespace {

using testing_support::BallShot;
using testing_support::BrickWall;

// A wall hit by a short volley, with seeded random shoves, as a level plays it; returns every
// brick's final pose.
std::vector<float> PlayVolley(uint64_t seed) {
    engine::Scene scene(seed);
    testing_support::AddGround(scene);
    const BrickWall wall{.width = 8, .height = 6};
    std::vector<engine::Rigidbody*> bricks = testing_support::BuildBrickWall(scene, wall, true);
    for (engine::Rigidbody* b : bricks)
        b->gameObject().AddComponent<testing_support::ReleaseWhenHit>();
    const std::vector<BallShot> shots = testing_support::VolleyAtWall(wall, 6, 0.2f, 30.0f);

    size_t next = 0;
    for (int frame = 0; frame < 90; ++frame) {
        const double now = scene.Time().time;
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

TEST(Determinism, SameSeedAndInputsGiveIdenticalPositions) {
    const std::vector<float> first = PlayVolley(7);
    EXPECT_EQ(first, PlayVolley(7)) << "bit for bit";
    EXPECT_NE(first, PlayVolley(8)) << "the seed matters, so the comparison has teeth";
}

}  // namespace
