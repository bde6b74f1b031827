/*
 * Checks how many fixed physics steps a run of frames produces, by dividing a falling ball's speed
 * by the speed gravity adds in one step.
 */
#include <gtest/gtest.h>

#include <string>

#include "PhysicsTestObjects.h"
#include "engine/core/Scene.h"

namespace {

// How many fixed steps of 0.02 s a run of frames buys, read off a falling ball's speed.
struct StepCase {
    const char* name;
    int frames;
    float frameSeconds;
    float timeScale;
    int expectedSteps;
};

class FixedSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedSteps, FollowScaledTimeWithinTheFrameBudget) {
    const StepCase& c = GetParam();
    engine::Scene scene;
    engine::Rigidbody& ball = physics_test::MakeBall(scene, "Ball", {0, 100, 0}, 0.5f);
    ball.SetAngularDrag(0);
    scene.Time().timeScale = c.timeScale;
    for (int i = 0; i < c.frames; ++i)
        scene.Tick(c.frameSeconds);
    // A step adds -9.81 * 0.02 = -0.1962 m/s, so a speed of -0.981 reads as 5 steps.
    const float steps = ball.Velocity().y / (-9.81f * scene.Time().fixedDeltaTime);
    EXPECT_NEAR(steps, static_cast<float>(c.expectedSteps), 1e-3f);
}

// Three frames of 1/30 s make 0.1 s, or 5 steps. Two 1 s frames give 5 steps each, not 50. At half
// speed a 0.1 s frame is worth 2.5 steps, so two give 5 only if the half is carried over.
INSTANTIATE_TEST_SUITE_P(
    Frames, FixedSteps,
    ::testing::Values(StepCase{"OneStepPerFrame", 4, 0.02f, 1, 4},
                      StepCase{"ThirtyHertzCarriesTheRemainder", 3, 1.0f / 30.0f, 1, 5},
                      StepCase{"LongFrameIsCappedAndItsBacklogDropped", 2, 1.0f, 1, 10},
                      StepCase{"Paused", 5, 0.1f, 0, 0},
                      StepCase{"SlowMotionCarriesHalfSteps", 2, 0.1f, 0.5f, 5}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
