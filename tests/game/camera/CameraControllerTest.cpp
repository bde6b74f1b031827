#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/render/Camera.h"
#include "support/VehicleScene.h"

namespace {

using testing_support::VehicleScene;

// Rotations equal within about 0.1 degree.
::testing::AssertionResult SameRotation(glm::quat actual, glm::vec3 expectedEuler) {
    const float dot = std::abs(glm::dot(glm::normalize(actual), engine::Euler(expectedEuler)));
    if (dot > 0.999999f)
        return ::testing::AssertionSuccess();
    const glm::vec3 e = engine::ToEuler(actual);
    return ::testing::AssertionFailure()
           << "rotation is (" << e.x << ", " << e.y << ", " << e.z << "), expected ("
           << expectedEuler.x << ", " << expectedEuler.y << ", " << expectedEuler.z << ")";
}

::testing::AssertionResult Near(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), glm::vec3(tolerance))))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not near ("
           << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

TEST(CameraController, SetupParksTheCameraUnderThePivotWithTheRunLens) {
    VehicleScene game;
    engine::Transform& cam = game.camera->transform();
    EXPECT_EQ(cam.Parent(), game.level->camPivot.Get());
    EXPECT_TRUE(Near(cam.Position(), {-10, 5.46f, 0}));
    EXPECT_TRUE(SameRotation(cam.Rotation(), {25, 90, 0}));
    EXPECT_EQ(game.camera->mainCam()->farClipPlane, 40.0f);
    // The follower sits on the pivot's parent: found by looking upward from the pivot.
    EXPECT_EQ(&game.cameraFollower->transform(), game.level->camPivot->Parent());
    EXPECT_FALSE(game.cameraFollower->follow);  // left as the level has it until the first drag
}

TEST(CameraController, FollowAndTurnsBlendTheRigSpeed) {
    VehicleScene game;
    game.StartPlaying();  // the first drag calls Follow
    EXPECT_TRUE(game.cameraFollower->follow);
    game.StepSeconds(0.65f);
    EXPECT_EQ(game.cameraFollower->followSpeed, 6.0f);

    game.camera->HitTurn();
    game.StepSeconds(1.3f);
    game.Step();
    EXPECT_EQ(game.cameraFollower->followSpeed, 8.0f);  // slowed for the turn...
    game.StepSeconds(0.2f);
    EXPECT_EQ(game.cameraFollower->followSpeed, 8.0f);  // ...held until the restore at 1.6 s...
    game.StepSeconds(1.4f);                             // restored over 1.3 s from 1.6 s
    EXPECT_EQ(game.cameraFollower->followSpeed, 6.0f);  // ...and back to the level's speed
}

// Whatever speed move is still pending when the run ends (the start's blend, a turn's
// slow-down or its delayed restore, the stop-fire hurry), the stop ends it: the rig never
// drives on without the vehicle.
struct PendingMove {
    const char* name;
    std::function<void(VehicleScene&)> before;  // from the first drag to the end of the run
    bool crash;                                 // a crash (InstantStop, then Stop), or a win
};

class StopEndsPendingMoves : public ::testing::TestWithParam<PendingMove> {};

TEST_P(StopEndsPendingMoves, TheRigStaysStopped) {
    VehicleScene game;
    game.StartPlaying();
    GetParam().before(game);
    if (GetParam().crash)
        game.camera->InstantStop();
    game.camera->Stop();
    game.StepSeconds(0.7f);  // Stop's own blend to 0 is over
    for (int frame = 0; frame < 120; ++frame) {
        game.Step();
        ASSERT_EQ(game.cameraFollower->followSpeed, 0.0f) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(CameraController, StopEndsPendingMoves,
                         ::testing::Values(PendingMove{"CrashDuringTheStartBlend",
                                                       [](VehicleScene& g) { g.StepSeconds(0.3f); },
                                                       true},
                                           PendingMove{"CrashDuringATurnsSlowDown",
                                                       [](VehicleScene& g) {
                                                           g.StepSeconds(1.0f);
                                                           g.camera->HitTurn();
                                                           g.StepSeconds(0.5f);
                                                       },
                                                       true},
                                           PendingMove{"CrashBeforeATurnsRestore",
                                                       [](VehicleScene& g) {
                                                           g.StepSeconds(1.0f);
                                                           g.camera->HitTurn();
                                                           g.StepSeconds(1.4f);
                                                       },
                                                       true},
                                           PendingMove{"CrashDuringATurnsRestore",
                                                       [](VehicleScene& g) {
                                                           g.StepSeconds(1.0f);
                                                           g.camera->HitTurn();
                                                           g.StepSeconds(2.0f);
                                                       },
                                                       true},
                                           PendingMove{"FinishBeforeATurnsRestore",
                                                       [](VehicleScene& g) {
                                                           g.StepSeconds(1.0f);
                                                           g.camera->HitTurn();
                                                           g.StepSeconds(1.0f);
                                                       },
                                                       false},
                                           PendingMove{"FinishDuringTheStopFireHurry",
                                                       [](VehicleScene& g) {
                                                           g.StepSeconds(1.0f);
                                                           g.camera->StopFiring();
                                                           g.StepSeconds(0.2f);
                                                       },
                                                       false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraController, ACrashTipsTheCameraAndStopsTheRigAtOnce) {
    VehicleScene game;
    game.StartPlaying();
    game.StepSeconds(1.0f);
    game.camera->StopFiring();
    game.StepSeconds(0.2f);
    EXPECT_GT(game.cameraFollower->followSpeed, 6.0f);  // heading for 10 past the stop-fire line

    // A crash: the vehicle's collapse stops the camera at once, then the end of the run stops it.
    game.camera->InstantStop();
    game.camera->Stop();
    EXPECT_EQ(game.cameraFollower->followSpeed, 0.0f);
    for (int frame = 0; frame < 30; ++frame) {
        game.Step();
        ASSERT_EQ(game.cameraFollower->followSpeed, 0.0f) << "frame " << frame;
    }
    engine::Transform& cam = game.camera->transform();
    EXPECT_TRUE(SameRotation(cam.LocalRotation(), {33, 0, 0}));
    EXPECT_TRUE(Near(cam.LocalPosition(), {0, 2.74f, -0.8f}));
}

TEST(CameraController, StopCentresTheRigButKeepsItsHeight) {
    VehicleScene game;
    game.StartPlaying();
    game.StepSeconds(1.0f);
    game.cameraFollower->motionOffset = {1.2f, 0.7f};
    game.camera->Stop();
    game.StepSeconds(0.8f);  // the offset blends for 0.65 s, the pose from 0.25 s to 0.75 s
    EXPECT_EQ(game.cameraFollower->motionOffset, glm::vec2(0.0f, 0.7f));
    EXPECT_EQ(game.cameraFollower->followSpeed, 0.0f);
    engine::Transform& cam = game.camera->transform();
    EXPECT_TRUE(Near(cam.LocalPosition(), {0, 2.74f, -0.8f}));
    EXPECT_TRUE(SameRotation(cam.LocalRotation(), {33, 0, 0}));
}

TEST(CameraController, ResetThenSetupRestoresTheLensWhateverTheFinishLeft) {
    VehicleScene game;
    game.StartPlaying();
    game.StepSeconds(1.0f);
    game.camera->Stop();
    game.StepSeconds(1.0f);

    // The finish: the camera moves to the level's root and slides endM - 2 along x.
    engine::Transform& cam = game.camera->transform();
    const glm::vec3 before = cam.Position();
    game.camera->EndAnim(10.0f, 0.5f);
    EXPECT_EQ(cam.Parent(), &game.level->transform());
    EXPECT_TRUE(Near(cam.Position(), before));  // re-parenting keeps the world pose
    game.StepSeconds(0.5f);
    game.Step();
    EXPECT_TRUE(Near(cam.Position(), {before.x + 8.0f, before.y, before.z}));
    engine::Camera& lens = *game.camera->mainCam();
    EXPECT_EQ(lens.farClipPlane, 150.0f);

    lens.fieldOfView = 75.0f;
    game.camera->Reset();
    EXPECT_EQ(lens.farClipPlane, 0.0f);
    EXPECT_EQ(game.cameraFollower->Spline(), nullptr);
    EXPECT_EQ(cam.Parent(), nullptr);
    EXPECT_TRUE(Near(cam.Position(), {-10, 5.46f, 0}));
    EXPECT_TRUE(SameRotation(cam.Rotation(), {25, 90, 0}));

    game.camera->Setup(game.level->camPivot.Get());
    EXPECT_EQ(lens.fieldOfView, 50.0f);  // the field of view the scene gave the camera
    EXPECT_EQ(lens.farClipPlane, 40.0f);
    EXPECT_EQ(cam.Parent(), game.level->camPivot.Get());
    EXPECT_TRUE(Near(cam.Position(), {-10, 5.46f, 0}));
    game.Step();
}

}  // namespace
