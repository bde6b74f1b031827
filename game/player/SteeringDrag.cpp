#include "game/player/SteeringDrag.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/spline/SplineFollower.h"
#include "game/camera/CameraController.h"
#include "game/player/Player.h"
#include "game/session/Constants.h"
#include "game/session/GameController.h"

namespace game {

namespace {

// Pointer travel is measured in tenths of the screen width.
constexpr float kDragScale = 10.0f;
// The first drag starts the level once it has travelled more than this (0.35 % of the width),
// so a tap that does not move never does.
constexpr float kStartThreshold = 0.035f;
// The camera rig follows the vehicle's sideways target at two thirds of it.
constexpr float kCameraFollowDivisor = 1.5f;
// Height of the vehicle above the track while it drives.
constexpr float kDriveHeight = 0.25f;
// Sideways limits of the steering, in world units from the track's middle.
constexpr float kLeftClamp = -2.0f;
constexpr float kRightClamp = 2.0f;

float EaseToward(float value, float target, float t) {
    return value + (target - value) * t;
}

}  // namespace

void SteeringDrag::Bind(engine::SplineFollower* camFollower) {
    _camFollower = camFollower;
    _leftClamp = kLeftClamp;
    _rightClamp = kRightClamp;
}

void SteeringDrag::CheckInput() {
    // A vehicle that was never spawned onto a track has nothing to steer.
    GameController* const instance = GameController::Instance;
    engine::SplineFollower* const follower = _vehicle.Follower();
    if (!instance || !follower)
        return;
    GameController& controller = *instance;

    engine::Scene& scene = _vehicle.scene();
    const engine::Input& input = scene.Input();
    if (input.pointerDown)
        MouseDown();
    if (input.pointerUp)
        _dragging = false;

    if (!controller.CanInteract())
        return;

    bool steering = false;
    switch (controller.gameState) {
        case Constants::GameState::LevelInit:
            return;
        case Constants::GameState::WaitingForInput:
            // _deltaAbsolute is the drag measured in an earlier frame. Re-anchoring first means
            // this frame measures no travel, so the vehicle does not jump when play begins.
            if (_dragging && _deltaAbsolute > kStartThreshold) {
                MouseDown();
                controller.FirstTapHappened();
            }
            break;
        case Constants::GameState::Playing:
            steering = true;
            break;
        default:
            ThrowOutOfRange("GameState", static_cast<int32_t>(controller.gameState));
    }

    if (_vehicle.RaceFinished())
        return;

    const float t = engine::Clamp01(scene.Time().deltaTime * _vehicle.dragSpeed);
    glm::vec2& offset = follower->motionOffset;
    if (!_dragging) {
        offset.y = EaseToward(offset.y, kDriveHeight, t);
        return;
    }

    const float pointerX = input.pointerPosition.x / static_cast<float>(input.screenWidth);
    const float d = (pointerX - _previousPosition.x) * kDragScale;
    _deltaAbsolute = std::abs(d);
    if (!steering)
        return;

    const float target = std::clamp(d + _referenceX, _leftClamp, _rightClamp);
    glm::vec2& camOffset = _camFollower->motionOffset;
    camOffset.x = EaseToward(camOffset.x, target / kCameraFollowDivisor, t);
    offset.x = EaseToward(offset.x, target, t);
    offset.y = EaseToward(offset.y, kDriveHeight, t);
}

void SteeringDrag::MouseDown() {
    const engine::Input& input = _vehicle.scene().Input();
    // Kept for the record only: no steering formula reads the projected point.
    if (const CameraController* rig = GameController::Instance->camController.Get())
        _screenPoint = rig->mainCam()->WorldToScreenPoint(_vehicle.transform().Position());
    _previousPosition = {input.pointerPosition.x / static_cast<float>(input.screenWidth),
                         input.pointerPosition.y / static_cast<float>(input.screenHeight),
                         _screenPoint.z};
    _dragging = true;
    _referenceX = _vehicle.Follower()->motionOffset.x;
}

}  // namespace game
