#include "game/camera/CameraController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/spline/SplineFollower.h"
#include "engine/tween/Tweens.h"
#include "game/player/FollowerTweens.h"
#include "game/session/GameController.h"
#include "game/session/Level.h"

namespace game {

namespace {

// The parked pose of the rig: behind the track's start, looking down the track (+X).
constexpr glm::vec3 kParkPosition{-10.0f, 5.46f, 0.0f};
constexpr glm::vec3 kParkEuler{25.0f, 90.0f, 0.0f};
// Far clip planes: during a run, while the coins fly at the finish, and between levels.
constexpr float kRunFarClip = 40.0f;
constexpr float kFinishFarClip = 150.0f;
constexpr float kNoFarClip = 0.0f;
// End pose under the pivot, reached after both a win and a crash.
constexpr glm::vec3 kEndLocalPosition{0.0f, 2.74f, -0.8f};
constexpr glm::vec3 kEndLocalEuler{33.0f, 0.0f, 0.0f};
constexpr float kEndPoseDuration = 0.5f;
constexpr float kEndPoseDelay = 0.25f;
// Turn: slow down, then back to the level's speed.
constexpr float kTurnSpeed = 8.0f;
constexpr float kTurnBlend = 1.3f;
constexpr float kTurnRestoreDelay = 1.6f;
// Past the stop-fire line the rig hurries to the end.
constexpr float kStopFiringSpeed = 10.0f;
// Crash: the camera tips forward with a short shake.
constexpr glm::vec3 kCrashLocalEuler{41.5f, 0.0f, 0.0f};
constexpr float kCrashTipDuration = 0.6f;
constexpr float kCrashTipDelay = 0.1f;
constexpr float kCrashShakeDuration = 0.1f;
constexpr float kCrashShakeStrength = 0.5f;
constexpr int kCrashShakeVibrato = 6;
constexpr float kCrashShakeRandomness = 90.0f;
// ...and the whole camera jolts: a short position shake that has settled back on its start
// before the end pose moves the camera (kEndPoseDelay after the crash).
constexpr float kCrashJoltDuration = 0.22f;
constexpr glm::vec3 kCrashJoltStrength{0.22f, 0.16f, 0.1f};
constexpr int kCrashJoltVibrato = 36;
constexpr float kCrashJoltRandomness = 70.0f;
static_assert(kCrashJoltDuration < kEndPoseDelay, "the jolt must end before the end pose");
// At the finish the camera slides after the coins, stopping this far short of the last one.
constexpr float kEndSlideShortfall = 2.0f;

float CurrentLevelSpeed() {
    return GameController::Instance->CurrentLevel()->levelSpeed;
}

}  // namespace

void CameraController::Awake() {
    _mainCam = GetComponent<engine::Camera>();
    ENGINE_ASSERT(_mainCam != nullptr, "CameraController needs a Camera on its own object");
    _startFov = _mainCam->fieldOfView;
}

engine::SplineFollower* CameraController::Follower() const {
    return _follower.Get();
}

void CameraController::Setup(engine::Transform* camPivot) {
    _follower = camPivot->gameObject().GetComponentInParent<engine::SplineFollower>();
    _mainCam->fieldOfView = _startFov;
    _mainCam->farClipPlane = kRunFarClip;
    ResetT(camPivot);
}

void CameraController::ResetT(engine::Transform* p) {
    engine::Transform& t = transform();
    t.SetParent(p, true);
    t.SetPosition(kParkPosition);
    t.SetRotation(engine::Euler(kParkEuler));
}

void CameraController::Follow() {
    engine::SplineFollower& follower = *_follower;
    follower.follow = true;
    FollowerTweens::Speed(follower, CurrentLevelSpeed(), BlendDuration);
}

void CameraController::HitTurn() {
    engine::SplineFollower& follower = *_follower;
    FollowerTweens::Speed(follower, kTurnSpeed, kTurnBlend);
    FollowerTweens::Speed(follower, CurrentLevelSpeed(), kTurnBlend).SetDelay(kTurnRestoreDelay);
}

void CameraController::StopFiring() {
    FollowerTweens::Speed(*_follower, kStopFiringSpeed, BlendDuration);
}

void CameraController::EndPendingMoves() {
    // Every speed move (the start's blend, a turn's slow-down and its delayed restore, the
    // stop-fire hurry) targets the follower: a stop ends them all, or one still pending would
    // set the rig going again without the vehicle.
    scene().System<engine::Tweens>().Kill(*_follower);
}

void CameraController::InstantStop() {
    auto& tweens = scene().System<engine::Tweens>();
    tweens.LocalRotate(transform(), kCrashLocalEuler, kCrashTipDuration, engine::RotateMode::Fast)
        .SetDelay(kCrashTipDelay);
    tweens.ShakeRotation(transform(), kCrashShakeDuration, kCrashShakeStrength, kCrashShakeVibrato,
                         kCrashShakeRandomness, true);
    tweens.ShakePosition(transform(), kCrashJoltDuration, kCrashJoltStrength, kCrashJoltVibrato,
                         kCrashJoltRandomness, true);
    EndPendingMoves();
    _follower->followSpeed = 0.0f;
}

void CameraController::Stop() {
    auto& tweens = scene().System<engine::Tweens>();
    engine::SplineFollower& follower = *_follower;
    EndPendingMoves();
    FollowerTweens::Speed(follower, 0.0f, BlendDuration);
    // Back to the middle of the track; the height stays as it is now.
    FollowerTweens::Offset(follower, {0.0f, follower.motionOffset.y}, BlendDuration);
    tweens.LocalMove(transform(), kEndLocalPosition, kEndPoseDuration).SetDelay(kEndPoseDelay);
    tweens.LocalRotate(transform(), kEndLocalEuler, kEndPoseDuration, engine::RotateMode::Fast)
        .SetDelay(kEndPoseDelay);
}

void CameraController::EndAnim(float endM, float d) {
    engine::Transform& t = transform();
    t.SetParent(&GameController::Instance->CurrentLevel()->transform(), true);
    auto& tweens = scene().System<engine::Tweens>();
    tweens.MoveX(t, t.Position().x + endM - kEndSlideShortfall, d);
    engine::Camera& cam = *_mainCam;
    tweens.To(
        cam, [&cam] { return cam.farClipPlane; }, [&cam](float v) { cam.farClipPlane = v; },
        kFinishFarClip, d);
}

void CameraController::Reset() {
    _mainCam->farClipPlane = kNoFarClip;
    if (engine::SplineFollower* follower = _follower.Get())
        follower->SetSpline(nullptr);
    ResetT(nullptr);
}

void CameraController::Reflect(engine::Reflector& /*r*/) {}

}  // namespace game
