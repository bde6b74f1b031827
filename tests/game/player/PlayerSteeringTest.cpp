#include <gtest/gtest.h>

#include <stdexcept>

#include "support/GameTestAccess.h"
#include "support/VehicleScene.h"

namespace {

using game::GameTestAccess;
using testing_support::VehicleScene;
using testing_support::VehicleSceneOptions;
using GameState = game::Constants::GameState;

// Pointer travel in screen widths that the first drag needs: more than 0.35 %.
struct StartCase {
    float travel;
    bool starts;
};

class FirstDrag : public ::testing::TestWithParam<StartCase> {};

TEST_P(FirstDrag, StartsTheRunOnTheFollowingFrameWithoutAJump) {
    VehicleScene game;
    game.ReachStartLine();
    const glm::vec2 offsetAtRest = game.vehicleFollower->motionOffset;

    game.Press();
    game.Drag(GetParam().travel);
    EXPECT_EQ(game.State(), GameState::WaitingForInput);  // measured this frame, acted on next
    game.Step();
    if (!GetParam().starts) {
        game.StepSeconds(0.5f);
        EXPECT_EQ(game.State(), GameState::WaitingForInput);
        return;
    }
    EXPECT_EQ(game.State(), GameState::Playing);
    // Re-anchored at the start: no sideways move for the travel that started it.
    EXPECT_EQ(game.vehicleFollower->motionOffset.x, offsetAtRest.x);
    EXPECT_EQ(game.cameraFollower->motionOffset.x, 0.0f);
    game.Step();
    EXPECT_EQ(game.vehicleFollower->motionOffset.x, offsetAtRest.x);
}

INSTANTIATE_TEST_SUITE_P(Travel, FirstDrag,
                         ::testing::Values(StartCase{0.0f, false},     // a tap that stays put
                                           StartCase{0.0033f, false},  // below 0.35 %
                                           StartCase{0.0037f, true}, StartCase{-0.0037f, true},
                                           StartCase{0.2f, true}));

// The target is the offset at touch-down plus ten times the travel, within -2..2; the camera
// rig aims at two thirds of it. t = clamp01(frame time * dragSpeed).
struct SteerCase {
    float dragSpeed;
    float travel;
    float vehicleX;  // after one frame
    float cameraX;
};

class Steering : public ::testing::TestWithParam<SteerCase> {};

TEST_P(Steering, EasesBothOffsetsTowardTheClampedTarget) {
    const SteerCase c = GetParam();
    VehicleSceneOptions options;
    options.dragSpeed = c.dragSpeed;
    VehicleScene game(options);
    game.StartPlaying();
    game.vehicleFollower->motionOffset = {0.0f, 0.25f};
    game.cameraFollower->motionOffset = {0.0f, 0.0f};

    game.Press();
    game.Drag(c.travel);
    EXPECT_NEAR(game.vehicleFollower->motionOffset.x, c.vehicleX, 1e-5f);
    EXPECT_NEAR(game.cameraFollower->motionOffset.x, c.cameraX, 1e-5f);
    EXPECT_EQ(game.cameraFollower->motionOffset.y, 0.0f);  // the rig's height is its own
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Steering,
    ::testing::Values(SteerCase{30.0f, 0.1f, 1.0f, 1.0f / 1.5f},     // t = 1: on target
                      SteerCase{60.0f, 0.1f, 1.0f, 1.0f / 1.5f},     // t clamps to 1
                      SteerCase{30.0f, 0.5f, 2.0f, 2.0f / 1.5f},     // right limit
                      SteerCase{30.0f, -0.5f, -2.0f, -2.0f / 1.5f},  // left limit
                      SteerCase{15.0f, 0.1f, 0.5f, 0.5f / 1.5f},     // t = 0.5: halfway
                      SteerCase{15.0f, 1.0f, 1.0f, 1.0f / 1.5f}));   // halfway to the limit

TEST(Steering, HeightEasesTowardDrivingHeightWhetherOrNotTheFingerIsDown) {
    VehicleSceneOptions options;
    options.dragSpeed = 15.0f;  // t = 0.5
    VehicleScene game(options);
    game.StartPlaying();
    game.vehicleFollower->motionOffset = {1.0f, 1.25f};
    game.Step();  // no finger: x stays, y halfway to 0.25
    EXPECT_EQ(game.vehicleFollower->motionOffset.x, 1.0f);
    EXPECT_NEAR(game.vehicleFollower->motionOffset.y, 0.75f, 1e-5f);

    game.Press();  // finger down, not moved: target = offset at touch, so x stays
    EXPECT_EQ(game.vehicleFollower->motionOffset.x, 1.0f);
    EXPECT_NEAR(game.vehicleFollower->motionOffset.y, 0.5f, 1e-5f);
}

TEST(Steering, LiftingTheFingerKeepsTheSidewaysOffset) {
    VehicleScene game;
    game.StartPlaying();
    game.Press();
    game.Drag(0.12f);
    EXPECT_NEAR(game.vehicleFollower->motionOffset.x, 1.2f, 1e-5f);
    game.Release();
    EXPECT_FALSE(GameTestAccess::Dragging(*game.player));
    game.vehicleFollower->motionOffset.y = 1.0f;
    game.Drag(-0.3f);  // the pointer moves with no finger down: nothing follows it
    EXPECT_NEAR(game.vehicleFollower->motionOffset.x, 1.2f, 1e-5f);
    EXPECT_FLOAT_EQ(game.vehicleFollower->motionOffset.y, 0.25f);
}

TEST(Steering, ANewTouchSteersFromTheOffsetAtThatTouch) {
    VehicleScene game;
    game.StartPlaying();
    game.Press(0.2f);
    game.Drag(0.1f);
    EXPECT_NEAR(game.vehicleFollower->motionOffset.x, 1.0f, 1e-5f);
    game.Release();

    // Touching again far away, without moving, leaves the vehicle where it is...
    game.Press(0.9f);
    game.Step(3);
    EXPECT_NEAR(game.vehicleFollower->motionOffset.x, 1.0f, 1e-5f);
    // ...and a move from there steers relative to that offset.
    game.Drag(-0.05f);
    EXPECT_NEAR(game.vehicleFollower->motionOffset.x, 0.5f, 1e-5f);
    EXPECT_NEAR(game.cameraFollower->motionOffset.x, 0.5f / 1.5f, 1e-5f);
}

// With input locked, before the start line, or after the run, no offset moves at all (not
// even the height), though the finger is still tracked.
TEST(Steering, NoOffsetChangesWhileLockedBeforeTheStartOrAfterTheRun) {
    enum class Lock { CanvasOn, LevelInit, RaceFinished };
    for (Lock lock : {Lock::CanvasOn, Lock::LevelInit, Lock::RaceFinished}) {
        SCOPED_TRACE(static_cast<int>(lock));
        VehicleScene game;
        if (lock == Lock::LevelInit) {
            game.Step();
        } else {
            game.StartPlaying();
        }
        if (lock == Lock::CanvasOn)
            GameTestAccess::SetCanvasOn(*game.controller, true);
        if (lock == Lock::RaceFinished)
            GameTestAccess::SetRaceFinished(*game.player, true);
        const glm::vec2 start{0.5f, 1.0f};
        game.vehicleFollower->motionOffset = start;
        game.cameraFollower->motionOffset = {0.3f, 0.0f};

        game.Press();
        EXPECT_TRUE(GameTestAccess::Dragging(*game.player));
        game.Drag(0.2f);
        game.Release();
        game.Step(2);
        EXPECT_EQ(game.vehicleFollower->motionOffset, start);
        EXPECT_EQ(game.cameraFollower->motionOffset, glm::vec2(0.3f, 0.0f));
        if (lock == Lock::LevelInit) {
            EXPECT_EQ(game.State(), GameState::LevelInit);
            EXPECT_EQ(GameTestAccess::DeltaAbsolute(*game.player), 0.0f);
        }
    }
}

TEST(Steering, AGameStateOutsideItsValuesIsAnError) {
    VehicleScene game;
    game.StartPlaying();
    game.controller->gameState = static_cast<GameState>(3);
    EXPECT_THROW(game.Step(), std::out_of_range);
    game.controller->gameState = GameState::Playing;
    game.Step();  // the scene carries on
}

TEST(Steering, ALockedDragDoesNotStartTheRun) {
    VehicleScene game;
    game.ReachStartLine();
    GameTestAccess::SetCanvasOn(*game.controller, true);
    game.Press();
    game.Drag(0.2f);
    game.Step(2);
    EXPECT_EQ(game.State(), GameState::WaitingForInput);
}

}  // namespace
