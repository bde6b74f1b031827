// The vehicle against bricks. Its body crashes when it hits a brick while at least two bricks
// touch its body-height sensor (a wall, not a loose brick); the crash breaks the shown cannon
// into falling parts, stops the vehicle dead and loses the level. Its root collider knocks
// any brick it meets out of the way.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/Pools.h"
#include "engine/render/LineRenderer.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/spline/SplineFollower.h"
#include "engine/tween/Tweens.h"
#include "game/camera/CameraController.h"
#include "game/firing/Brick.h"
#include "game/firing/HeightCheck.h"
#include "game/firing/LauncherFPS.h"
#include "game/player/Cannon.h"
#include "game/player/ETFXRotation.h"
#include "game/player/Player.h"
#include "game/session/GameController.h"
#include "game/words/PoolNames.h"
#include "game/words/Tags.h"

namespace game {

namespace {

// Fewer bricks than this in the height sensor is a loose brick, not a wall.
constexpr size_t kWallBricks = 2;

// The crash dust rises from above the vehicle, its emitter turned to face up.
constexpr glm::vec3 kDustOffset{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kDustEuler{270.0f, 0.0f, 0.0f};

// Cannon parts fall heavy and tumble little.
constexpr float kPartMass = 10.0f;
constexpr float kPartDrag = 5.0f;
constexpr float kPartAngularDrag = 1.0f;

// `t` and its active descendants, parents before children, children in order.
void CollectActive(engine::Transform& t, std::vector<engine::Transform*>& out) {
    out.push_back(&t);
    for (engine::Transform* child : t.Children()) {
        if (child->gameObject().ActiveInHierarchy())
            CollectActive(*child, out);
    }
}

bool HasHullMesh(const engine::GameObject& part) {
    const auto* filter = part.GetComponent<engine::MeshFilter>();
    return filter && filter->mesh;
}

// Turns every part of the model into a falling body. The model's root (its Cannon) and ribbon
// lines (trails, the aim line) stay as they are. A part with no collider gets a convex hull of
// its mesh; an empty mount point has no mesh to hull and falls as a bare body with its parent's
// parts. The parts stay children of the vehicle: each body moves on its own in world space.
void BreakUp(Cannon& model) {
    std::vector<engine::Transform*> parts;
    CollectActive(model.transform(), parts);
    for (engine::Transform* t : parts) {
        engine::GameObject& part = t->gameObject();
        if (part.GetComponent<engine::LineRenderer>() || part.GetComponent<Cannon>())
            continue;
        if (!part.GetComponent<engine::Collider>() && HasHullMesh(part))
            part.AddComponent<engine::MeshCollider>();
        auto* body = part.AddComponent<engine::Rigidbody>();
        body->SetMass(kPartMass);
        body->SetDrag(kPartDrag);
        body->SetAngularDrag(kPartAngularDrag);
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
    if (_launcher)
        _launcher->HideLine();

    const glm::vec3 dustAt = transform().Position() + kDustOffset;
    if (engine::Transform* dust = scene().System<engine::Pools>().Spawn(
            PoolNames::kParticles, PoolNames::kDustBig, dustAt, engine::Euler(kDustEuler))) {
        if (auto* particles = dust->gameObject().GetComponentInChildren<engine::ParticleSystem>())
            particles->Play();
    }

    if (auto* box = GetComponent<engine::BoxCollider>())
        box->SetEnabled(false);

    if (Cannon* model = ActiveCannon())
        BreakUp(*model);

    _raceFinished = true;
    _stopFiring = true;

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
        brick->Hit(true, false);
}

}  // namespace game
