#pragma once

// A small game scene for the vehicle and camera tests, built from content through the real
// controller: the camera rig, a GameController whose first spawn loads a straight test level
// and a test vehicle, and helpers that drive the level cycle as a player would.
//
//   testing_support::VehicleScene game;
//   game.ReachStartLine();   // rolled to the start trigger and stopped: WaitingForInput
//   game.StartPlaying();     // a short drag: Playing
//   game.Drag(0.2f);         // the pointer moves right by a fifth of the screen width
//
// The level's track runs straight along +X from (-7, 0, 0) for 60 units; its start trigger
// stands at x = -4. The vehicle carries two wheels (one inactive), a launcher and four cannon
// models, in this order:
//   Cannon00   power 0, range 0
//   Cannon00b  power 0, range 0 (a duplicate, never shown while Cannon00 exists)
//   Cannon10   power 1, range 0, inactive in the template
//   Cannon01   power 0, range 1
// Each model is Body, Recoil/Mount/LauncherP/Placeholder (the recoil part is Recoil).

#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "GameWorld.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/spline/SplineFollower.h"
#include "game/camera/CameraController.h"
#include "game/player/Player.h"
#include "game/session/Constants.h"
#include "game/session/GameController.h"
#include "game/session/Level.h"

namespace testing_support {

struct VehicleSceneOptions {
    float dragSpeed = 30.0f;  // with 1/30 s frames, offsets reach their targets in one frame
    float levelSpeed = 6.0f;
    float cameraFov = 50.0f;
};

class VehicleScene {
public:
    using GameState = game::Constants::GameState;

    explicit VehicleScene(const VehicleSceneOptions& options = {}) {
        world.AddVehicleFile({.driving = true,
                              .dragSpeed = options.dragSpeed,
                              .fireSpeed = 0.5f,
                              .cannons = {{"Cannon00", 0, 0},
                                          {"Cannon00b", 0, 0},
                                          {"Cannon10", 1, 0, false},
                                          {"Cannon01", 0, 1}}});
        world.AddLevelFile({.name = "Level0",
                            .track = {{-7.0f, 0.0f, 0.0f}, {53.0f, 0.0f, 0.0f}},
                            .cameraPivot = {0.0f, 1.0f, 0.0f},
                            .startLine = StartLineLayout{-4.0f, {0.5f, 2.0f, 6.0f}},
                            .markers = {{"P0", {-7.0f, 0.0f, 0.0f}}, {"P1", {53.0f, 0.0f, 0.0f}}},
                            .levelSpeed = options.levelSpeed});
        game.LoadScene(SceneJson(options), "vehicle test scene");

        controller = game::GameController::Instance;
        if (!controller) {
            ADD_FAILURE() << "the scene made no GameController";
            return;
        }
        level = controller->CurrentLevel();
        player = controller->Player();
        camera = controller->camController.Get();
        if (!level || !player || !camera) {
            ADD_FAILURE() << "the first spawn made no level, vehicle or camera rig";
            return;
        }
        // Level data keeps the start trigger off until the vehicle switches it on; content
        // has no switch for a component's enabled flag, so the scene does it before frame 1.
        if (engine::Collider* start = level->startCollider.Get())
            start->SetEnabled(false);
        vehicleFollower = player->Follower();
        cameraFollower = camera->Follower();
        ScreenCentre();
    }

    engine::Scene& Scene() { return game.Scene(); }
    engine::Input& Input() { return game.Scene().Input(); }
    GameState State() const { return controller->gameState; }
    void Step(int frames = 1) { game.StepFrames(frames); }
    void StepSeconds(float seconds) { game.StepSeconds(seconds); }
    float FrameTime() const { return GameFixture::kFrame; }

    // Steps until the vehicle has stopped at the start line and the controller waits for the
    // first drag; fails the test after 5 s.
    void ReachStartLine() {
        for (int frame = 0; frame < 150 && State() != GameState::WaitingForInput; ++frame)
            Step();
        EXPECT_EQ(State(), GameState::WaitingForInput) << "the vehicle never stopped at the start";
    }

    // From the start line: a press and a drag of 1 % of the width start the run, then the
    // finger is lifted.
    void StartPlaying() {
        ReachStartLine();
        Press();
        Drag(0.01f);
        Step();
        Release();
        EXPECT_EQ(State(), GameState::Playing) << "the first drag did not start the run";
    }

    // Pointer input, in fractions of the screen (0..1 across, 0..1 up); each call sets the
    // pointer for the next frame and steps that frame.
    void Press(float x = 0.5f, float y = 0.5f) {
        _pointerX = x;
        Input().Press(Pixels(x, y));
        Step();
    }
    void Drag(float dx) {
        _pointerX += dx;
        Input().MoveTo(Pixels(_pointerX, 0.5f));
        Step();
    }
    void Release() {
        Input().Release();
        Step();
    }

    GameWorld world;
    GameFixture& game = world.fixture;
    game::GameController* controller = nullptr;
    game::Level* level = nullptr;
    game::Player* player = nullptr;
    game::CameraController* camera = nullptr;
    engine::SplineFollower* vehicleFollower = nullptr;
    engine::SplineFollower* cameraFollower = nullptr;

private:
    glm::vec2 Pixels(float x, float y) {
        const engine::Input& input = Input();
        return {x * static_cast<float>(input.screenWidth),
                y * static_cast<float>(input.screenHeight)};
    }
    void ScreenCentre() { Input().MoveTo(Pixels(0.5f, 0.5f)); }

    static std::string SceneJson(const VehicleSceneOptions& o) {
        return R"({"objects": [
            {"name": "Camera", "position": [-10, 5.46, 0], "rotation": [25, 90, 0],
             "components": [{"type": "Camera", "fieldOfView": )" +
               std::to_string(o.cameraFov) + R"(}, {"type": "CameraController"}]},
            )" +
               ControllerJson("GameController", R"("camController": "Camera", "totalLevels": 1)") +
               "]}";
    }

    float _pointerX = 0.5f;
};

}  // namespace testing_support
