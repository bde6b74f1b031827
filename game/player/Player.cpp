/*
 * Sets the vehicle up on its level, picks the cannon model to show and eases speed and wheel spin
 * together when it stops or starts. Spawned comes first, since the other methods work on the
 * follower, level and cannon list it fills in. From then on Update drives the tap meter and the
 * fire test, and LateUpdate the steering.
 */
#include "game/player/Player.h"

#include "engine/content/Reflector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/spline/SplineFollower.h"
#include "engine/tween/Tweens.h"
#include "game/firing/HeightCheck.h"
#include "game/firing/LauncherFPS.h"
#include "game/player/Cannon.h"
#include "game/player/ETFXRotation.h"
#include "game/player/FollowerTweens.h"
#include "game/session/GameController.h"
#include "game/session/Level.h"

namespace game {

namespace {

// Speed at which a new vehicle rolls from its spawn point to the start line.
constexpr float kApproachSpeed = 3.0f;
// Wheel spin while driving: degrees per second about the wheels' own z axis.
constexpr glm::vec3 kWheelSpin{0.0f, 0.0f, 200.0f};
// The start trigger is switched on a little after spawning, and the finish meter is looked up
// once the level's end object has settled.
constexpr float kEnableStartDelay = 0.25f;
constexpr float kEndReferencesDelay = 0.5f;

// Tweens the spin of every wheel (inactive ones too) to `end` over BlendDuration.
void SpinWheelsTo(const engine::GameObject& vehicle, glm::vec3 end) {
    // The start value is read from each wheel, so a wheel already turning eases on from its
    // present spin.
    std::vector<ETFXRotation*> wheels;
    vehicle.GetComponentsInChildren(wheels, true);
    auto& tweens = vehicle.scene().System<engine::Tweens>();
    for (ETFXRotation* wheel : wheels) {
        tweens.To(
            *wheel, [wheel] { return wheel->rotateVector; },
            [wheel](glm::vec3 v) { wheel->rotateVector = v; }, end, Player::BlendDuration);
    }
}

}  // namespace

// ---------------------------------------------------------------- spawning

void Player::Spawned(game::Level* level, engine::SplineFollower* camFollower) {
    _cannons.clear();
    // Inactive models must be listed too, because SetupCannon leaves just one of them active.
    gameObject().GetComponentsInChildren(_cannons, true);
    heightCheck = GetComponentInChildren<HeightCheck>();
    _launcher = GetComponentInChildren<LauncherFPS>();

    _steering.Bind(camFollower);
    _splineFollower = GetComponent<engine::SplineFollower>();
    ENGINE_ASSERT(_splineFollower != nullptr, "the vehicle needs a SplineFollower on its root");
    _splineFollower->SetSpline(level->MainSpline());
    _level = level;

    Invoke("GetEndReferences", kEndReferencesDelay, &Player::GetEndReferences);

    // Both steps go back to 0 before SetupCannon below, which looks for the model with exactly
    // that pair.
    _rangeIndex = 0;
    _powerIndex = 0;

    // Set directly, not tweened, so the vehicle rolls at once while its wheels take BlendDuration
    // to spin up.
    _splineFollower->followSpeed = kApproachSpeed;
    TurnWheels();
    SetupCannon();

    Invoke("EnableStartC", kEnableStartDelay, &Player::EnableStartC);
}

void Player::EnableStartC() {
    // The call arrives after a delay, so the level is looked up again through its Ref and may be
    // gone.
    if (game::Level* level = _level.Get())
        level->EnableStartCollider();
}

void Player::GetEndReferences() {
    game::Level* level = _level.Get();
    _finish.Meter().FindReferences(level ? level->End() : nullptr);
}

// ---------------------------------------------------------------- cannon models

Cannon* Player::ActiveCannon() const {
    // Guards an empty list, where the initial index 0 would already be out of range.
    if (_cannonIndex < 0 || _cannonIndex >= static_cast<int>(_cannons.size()))
        return nullptr;
    return _cannons[_cannonIndex];
}

void Player::SetupCannon() {
    // The first model in hierarchy order whose power and range both match wins. With power 1 and
    // range 0, a model at (1, 1) is passed over.
    int match = -1;
    for (int i = 0; i < static_cast<int>(_cannons.size()); ++i) {
        if (_cannons[i]->power == _powerIndex && _cannons[i]->range == _rangeIndex) {
            match = i;
            break;
        }
    }
    // Leaving before any model is hidden keeps the current one, its index and the launcher as they
    // were.
    if (match < 0) {
        engine::Log::Info("Cannon not found");
        return;
    }

    for (Cannon* cannon : _cannons)
        cannon->gameObject().SetActive(false);
    _cannonIndex = match;
    Cannon& shown = *_cannons[match];
    shown.gameObject().SetActive(true);

    if (!_launcher)
        return;  // a vehicle built without a launcher still shows its model
    engine::Transform& launcher = _launcher->transform();
    // The one launcher moves to whichever model is shown. Its local position is zeroed after the
    // parent changes, since it is measured from the new mount, `launcherP`.
    launcher.SetParent(shown.launcherP, true);
    launcher.SetLocalPosition(glm::vec3(0.0f));
}

// ---------------------------------------------------------------- wheels and speed

void Player::TurnWheels() {
    SpinWheelsTo(gameObject(), kWheelSpin);
}

void Player::Stop(bool startLevel) {
    SpinWheelsTo(gameObject(), glm::vec3(0.0f));
    // The completion hangs on the speed tween, so the level is cleared to start only once the
    // vehicle has come to rest, 0.5 s after the call.
    engine::Tween speed = FollowerTweens::Speed(*_splineFollower, 0.0f, BlendDuration);
    if (startLevel)
        speed.OnComplete([] { CanStartLevel(); });
}

void Player::CanStartLevel() {
    GameController::Instance->CanStartLevel();
}

void Player::StartRunning() {
    // Eases from the current speed, 0 after a finished Stop, up to the level's own. The level is
    // used unchecked, so it must still exist here.
    FollowerTweens::Speed(*_splineFollower, _level->levelSpeed, BlendDuration);
    TurnWheels();
}

// ---------------------------------------------------------------- hooks

void Player::Update() {
    _finish.Meter().Update();
    CheckFire();
}

void Player::LateUpdate() {
    _steering.CheckInput();
}

void Player::Reflect(engine::Reflector& r) {
    // These are the fields content can set; `heightCheck` is left out because Spawned finds it.
    r.Value("dragSpeed", dragSpeed);
    r.Value("fireSpeed", fireSpeed);
    r.Link("powerUpParticle", powerUpParticle);
    r.Link("powerDownParticle", powerDownParticle);
}

}  // namespace game
