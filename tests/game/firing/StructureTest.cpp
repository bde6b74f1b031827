// A structure leaves the game once the camera has left every brick of it well behind.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "support/GameScenario.h"
#include "support/VehicleScene.h"

namespace {

using testing_support::GameScenario;
using Direction = game::Constants::Direction;

// Metres behind the camera's plane a brick must be before its structure may leave.
constexpr float kMargin = 10.0f;

struct PassedWalls {
    testing_support::VehicleScene game;
    GameScenario scenario{game.game};

    // A structure beside the track (clear of the vehicle) with held bricks at these x.
    engine::GameObject& AddWall(const char* name, std::initializer_list<float> xs) {
        engine::GameObject& wall =
            scenario.AddStructure(name, Direction::plusX, &game.level->transform());
        for (float x : xs)
            scenario.AddBrick(wall, {.center = {x, 0.25f, 4.0f}, .held = true});
        return wall;
    }
    float CameraX() { return game.camera->mainCam()->transform().Position().x; }
    // Plays until `wall` has left; the camera's x then, or a huge value if it never did.
    float CameraXWhenGone(engine::GameObject& wall) {
        for (int frame = 0; frame < 600; ++frame) {
            if (!wall.ActiveSelf())
                return CameraX();
            game.Step();
        }
        return 1e9f;
    }
};

TEST(StructureTest, LeavesOnlyOnceEveryBrickIsWellBehindTheCamera) {
    PassedWalls range;
    engine::GameObject& standing = range.AddWall("Standing", {0.0f, 0.5f});
    // A wall whose knocked-out brick flew far ahead of the rest.
    engine::GameObject& scattered = range.AddWall("Scattered", {0.0f, 12.0f});
    range.game.StartPlaying();
    ASSERT_LT(range.CameraX(), 0.0f);

    const float frameTravel = 6.0f * range.game.FrameTime();
    const float standingGone = range.CameraXWhenGone(standing);
    EXPECT_GT(standingGone, 0.5f + kMargin);
    EXPECT_LT(standingGone, 0.5f + kMargin + 2.0f * frameTravel);
    EXPECT_TRUE(scattered.ActiveSelf()) << "its far brick is still ahead of the camera";

    const float scatteredGone = range.CameraXWhenGone(scattered);
    EXPECT_GT(scatteredGone, 12.0f + kMargin);
    EXPECT_LT(scatteredGone, 12.0f + kMargin + 2.0f * frameTravel);
}

}  // namespace
