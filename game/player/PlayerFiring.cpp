// Player: the automatic fire, the recoil, and the pace changes at the stop-fire and turn
// markers.
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/camera/CameraController.h"
#include "game/firing/LauncherFPS.h"
#include "game/player/Cannon.h"
#include "game/player/CannonRecoil.h"
#include "game/player/FollowerTweens.h"
#include "game/player/Player.h"
#include "game/session/GameController.h"
#include "game/session/Level.h"

namespace game {

namespace {
constexpr float kStopFiringSpeed = 10.0f;  // follow speed after the stop-fire marker
constexpr float kStopFiringBlend = 0.5f;
constexpr float kTurnSpeed = 8.0f;  // follow speed through a turn
constexpr float kTurnBlend = 1.0f;
constexpr float kTurnRecoverDelay = 1.6f;
}  // namespace

void Player::CheckFire() {
    GameController* controller = GameController::Instance;
    if (controller && controller->gameState == Constants::GameState::Playing && _launcher &&
        _launcher->CanHit() && !_cadence.Firing())
        FireAnim();
}

void Player::FireAnim() {
    if (!_cadence.CanStart())
        return;
    const float cycle = _cadence.StartCycle(scene().Time(), fireSpeed);
    Cannon* cannon = ActiveCannon();
    engine::Transform* body = cannon ? cannon->GetBody() : nullptr;
    if (!body) {
        // No recoil part to animate: keep the rhythm and release the shot after one cycle.
        engine::Log::Error("Player '", gameObject().Name(),
                           "': the shown cannon has no recoil part");
        Invoke("Fire", cycle, &Player::Fire);
        return;
    }
    CannonRecoil::Play(*body, cycle).OnComplete(*this, &Player::Fire);
}

void Player::Fire() {
    _cadence.Release(scene().Time().frameCount);
    // Power and fireball are read now, so a gate passed during the recoil shapes this shot.
    if (_launcher) {
        _launcher->Fire(_powerIndex, _powerUps.Fireball());
        _cadence.CountShot();
    }
}

void Player::StopFiring() {
    if (_collapsed)
        return;
    if (_launcher)
        _launcher->HideLine();
    _cadence.Stop();
    GameController* controller = GameController::Instance;
    if (CameraController* camera = controller ? controller->camController.Get() : nullptr)
        camera->StopFiring();
    if (_splineFollower)
        _speedT = FollowerTweens::Speed(*_splineFollower, kStopFiringSpeed, kStopFiringBlend);
}

void Player::HitTurn() {
    GameController* controller = GameController::Instance;
    if (CameraController* camera = controller ? controller->camController.Get() : nullptr)
        camera->HitTurn();
    if (!_splineFollower)
        return;
    FollowerTweens::Speed(*_splineFollower, kTurnSpeed, kTurnBlend);
    const float levelSpeed = _level ? _level->levelSpeed : kTurnSpeed;  // read now
    FollowerTweens::Speed(*_splineFollower, levelSpeed, kTurnBlend).SetDelay(kTurnRecoverDelay);
}

}  // namespace game
