// The vehicle against bricks. Its body crashes when it hits a brick while at least two bricks
// touch its body-height sensor (a wall, not a loose brick); the crash throws the vehicle's
// cabin, wheels and cannon apart (VehicleBreakUp), stops the wreck dead and loses the level.
// Its root collider knocks any brick it meets out of the way.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/pool/Pools.h"
#include "engine/render/ParticleSystem.h"
#include "engine/spline/SplineFollower.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioController.h"
#include "game/camera/CameraController.h"
#include "game/firing/Brick.h"
#include "game/firing/HeightCheck.h"
#include "game/firing/LauncherFPS.h"
#include "game/player/Cannon.h"
#include "game/player/ETFXRotation.h"
#include "game/player/Player.h"
#include "game/player/VehicleBreakUp.h"
#include "game/session/GameController.h"
#include "game/words/PoolNames.h"
#include "game/words/Tags.h"

namespace game {

namespace {

// Fewer bricks than this in the height sensor is a loose brick, not a wall.
constexpr size_t kWallBricks = 2;

// The crash dust rises from above the vehicle, its emitters turned to face up.
constexpr glm::vec3 kDustOffset{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kDustEuler{270.0f, 0.0f, 0.0f};

void PlayDust(engine::Scene& scene, std::string_view effect, glm::vec3 at) {
    if (engine::Transform* dust = scene.System<engine::Pools>().Spawn(
            PoolNames::kParticles, effect, at, engine::Euler(kDustEuler))) {
        if (auto* particles = dust->gameObject().GetComponentInChildren<engine::ParticleSystem>())
            particles->Play();
    }
}

}  // namespace

bool Player::CheckCollision() {
    if (_collapsed)
        return true;
    if (!heightCheck || heightCheck->myBricks.size() < kWallBricks)
        return false;
    _collapsed = true;
    Collapse();
    return true;
}

void Player::Collapse() {
    // The bang is heard on the frame of the hit; the fail jingle follows with the level's end.
    if (AudioController* audio = AudioController::Instance)
        audio->PlayImpactSound();
    if (_launcher)
        _launcher->HideLine();

    PlayDust(scene(), PoolNames::kDustBig, transform().Position() + kDustOffset);
    // The wreck's own burst, thrown wide along the ground (where the game's content has it).
    if (scene().System<engine::Pools>().HasPrefab(PoolNames::kParticles, PoolNames::kDustCrash))
        PlayDust(scene(), PoolNames::kDustCrash, transform().Position());

    if (auto* box = GetComponent<engine::BoxCollider>())
        box->SetEnabled(false);

    // The cabin, the wheels and the cannon come apart (a test vehicle may carry no break-up
    // set-up: its cannon still falls apart).
    auto* breakUp = GetComponent<VehicleBreakUp>();
    if (!breakUp)
        breakUp = gameObject().AddComponent<VehicleBreakUp>();
    breakUp->BreakApart(ActiveCannon());

    _raceFinished = true;
    _cadence.Stop();

    // The wheels stop dead: a spin-up still under way must not start them again.
    auto& tweens = scene().System<engine::Tweens>();
    std::vector<ETFXRotation*> wheels;
    gameObject().GetComponentsInChildren(wheels, true);
    for (ETFXRotation* wheel : wheels) {
        tweens.Kill(*wheel);
        wheel->rotateVector = glm::vec3(0.0f);
    }

    // The vehicle stops at once. Besides the stop-fire tween, a turn's slow-down and its
    // delayed return to the level's speed may be pending; none of them may move the wreck.
    _speedT.Kill();
    if (_splineFollower) {
        tweens.Kill(*_splineFollower);
        _splineFollower->followSpeed = 0.0f;
    }

    if (GameController* controller = GameController::Instance) {
        if (CameraController* rig = controller->camController.Get())
            rig->InstantStop();
        controller->SplineFinished(false);
    }
}

void Player::OnCollisionEnter(const engine::Collision& collision) {
    // The root's collider shoves bricks aside, wall or not; the crash test is the relay's.
    if (!collision.gameObject->CompareTag(Tag::Brick))
        return;
    if (Brick* brick = collision.gameObject->GetComponent<Brick>())
        KnockBrick(*brick, false);
}

void Player::KnockBrick(Brick& brick, bool collapse) {
    if (!brick.AlreadyHit()) {
        if (AudioController* audio = AudioController::Instance)
            audio->PlayBrickKnockSound();
    }
    brick.Hit(true, collapse);
}

}  // namespace game
