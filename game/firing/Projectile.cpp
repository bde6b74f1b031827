/*
 * Runs one cannon ball from launch to rest or blast. Launch sets size, look and velocity, and from
 * then on contacts drive it: a ground contact goes to Land, a brick contact to StrikeBrick. The
 * surface met first decides the ending, because Land switches the collider off and StrikeBrick
 * sets _hitBrick, after which ground contacts count for nothing. OnEnable puts back the collider,
 * body and flags that those endings change, so it has to run before Launch.
 */
#include "game/firing/Projectile.h"

#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/pool/Pools.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioController.h"
#include "game/firing/Exploder.h"
#include "game/firing/Structure.h"
#include "game/session/GameController.h"
#include "game/words/PoolNames.h"
#include "game/words/Tags.h"

namespace game {

namespace {
// The root's scale multiplies the mesh's local scale: a ball of size 1.5 under an unscaled parent
// is drawn at 0.3 times its mesh.
constexpr float kRootScale = 0.2f;
constexpr float kFireballGrowth = 1.2f;
constexpr float kEffectDelay = 0.1f;       // seconds from launch until the effects show
constexpr float kEffectScaleExtra = 0.5f;  // effect group scale = ball size + this
constexpr float kBrickSlowDown = 5.0f;     // a blasting ball keeps a fifth of its speed
constexpr float kShrinkDuration = 0.5f;
constexpr float kSettleDuration = 0.12f;  // seconds to sink or rise to the rest height
constexpr float kDecalLift = 0.0152f;     // the crack lies this far above the rest height
constexpr float kDecalShiftX = -0.05f;
constexpr glm::vec3 kDecalEuler{90.0f, 0.0f, -91.657f};
constexpr glm::vec3 kDustEuler{270.0f, 0.0f, 0.0f};

// Where a landed ball comes to rest, by the name of the ground it met.
float RestHeight(std::string_view groundName) {
    // The match is on the object's exact name, so a renamed ground object falls through to the
    // last value, 0.24.
    if (groundName == "Grass")
        return -0.8f;
    if (groundName == "EndB")
        return -0.197f;
    return 0.24f;
}

void SetChildActive(engine::Transform* parent, int index, bool active) {
    if (engine::Transform* child = parent ? parent->GetChild(index) : nullptr)
        child->gameObject().SetActive(active);
}
}  // namespace

void Projectile::Awake() {
    _myCollider = GetComponent<engine::SphereCollider>();
    _myExploder = GetComponentInChildren<Exploder>();
    _mesh = transform().GetChild(1);
    _meshR = _mesh ? _mesh->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
    _myBody = GetComponent<engine::Rigidbody>();
    // This is only logged: the later steps test each part for null, so an incomplete ball still
    // runs and skips what it lacks.
    if (!_myCollider || !_myBody || !_mesh || !_meshR || !_myExploder) {
        engine::Log::Error("Projectile on '", gameObject().Name(),
                           "': needs a SphereCollider and Rigidbody on the root, a MeshRenderer "
                           "on child 1 and an Exploder below the root");
    }
}

void Projectile::OnEnable() {
    _destroyed = false;
    DisableParticles();
    _hitBrick = false;
    if (_myCollider)
        _myCollider->SetEnabled(true);
    if (_myBody) {
        // Land and Spent leave the body kinematic; it must be dynamic again for the velocity that
        // Launch gives to carry the ball.
        _myBody->SetKinematic(false);
        _myBody->SetDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
    }
}

void Projectile::OnDisable() {
    Destroy();
}

void Projectile::Launch(engine::Transform& launchPoint, float f, float s, glm::vec3 exploderPos,
                        glm::vec3 exploderScale, bool fireball) {
    _scale = s;
    _fireball = fireball;
    // A fireball of size 1.0 becomes 1.2, and the mesh, the collider radius, the effects and the
    // size handed to Explode all follow from that.
    if (fireball)
        _scale = s * kFireballGrowth;

    GameController* controller = GameController::Instance;
    if (_mesh)
        _mesh->SetLocalScale(glm::vec3(_scale));
    if (_meshR && controller)
        _meshR->sharedMaterial = fireball ? controller->fireball : controller->normalBall;
    if (Exploder* exploder = _myExploder.Get()) {
        exploder->transform().SetLocalPosition(exploderPos);
        exploder->transform().SetLocalScale(exploderScale);
    }
    if (_myCollider)
        _myCollider->SetRadius(_scale);
    transform().SetLocalScale(glm::vec3(kRootScale));
    transform().SetPositionAndRotation(launchPoint.Position(), launchPoint.Rotation());
    if (_myBody)
        _myBody->SetVelocity(launchPoint.Forward() * f);
    EnableParticles();
}

void Projectile::EnableParticles() {
    Invoke("EnableP", kEffectDelay, &Projectile::EnableP);
}

void Projectile::EnableP() {
    engine::Transform* effects = transform().GetChild(0);
    if (!effects)
        return;
    // Uses the size already grown for a fireball: a launch size of 1.0 gives 1.2 + 0.5 = 1.7.
    effects->SetLocalScale(glm::vec3(_scale + kEffectScaleExtra));
    effects->gameObject().SetActive(true);
    // DisableParticles turned these two off when the ball was enabled, so a plain ball shows the
    // group without them.
    if (_fireball) {
        SetChildActive(effects, 1, true);
        SetChildActive(effects, 2, true);
    }
}

void Projectile::DisableParticles() {
    engine::Transform* effects = transform().GetChild(0);
    SetChildActive(&transform(), 0, false);
    SetChildActive(effects, 1, false);
    SetChildActive(effects, 2, false);
}

void Projectile::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject& other = *collision.gameObject;
    if (other.CompareTag(Tag::Ground)) {
        // Once a ball has touched a brick it never settles or leaves a decal.
        if (_hitBrick)
            return;
        Land(other);
    }
    if (other.CompareTag(Tag::Brick))
        StrikeBrick(other);
}

void Projectile::Land(engine::GameObject& ground) {
    GameController* controller = GameController::Instance;
    if (_meshR && controller)
        _meshR->sharedMaterial = controller->normalBall;
    if (Exploder* exploder = _myExploder.Get())
        exploder->Disable();
    // With the collider off, later physics steps bring no more contacts, so a brick rolling into
    // the resting ball sets off nothing.
    if (_myCollider)
        _myCollider->SetEnabled(false);
    if (_myBody) {
        _myBody->SetDetectionMode(engine::CollisionDetectionMode::ContinuousSpeculative);
        // Kinematic, so that gravity no longer pulls at the ball while MoveY takes it to its rest
        // height.
        _myBody->SetKinematic(true);
    }

    const float h = RestHeight(ground.Name());
    const glm::vec3 at = transform().Position();
    auto& pools = scene().System<engine::Pools>();
    // The decal's height comes from the rest height, not from where the ball is now: on "Grass"
    // its y is -0.8 + 0.0152 = -0.7848. The handle is kept so that Destroy can give the decal
    // back.
    _crack = pools.Spawn(PoolNames::kGeneric, PoolNames::kCrack,
                         {at.x + kDecalShiftX, h + kDecalLift, at.z}, engine::Euler(kDecalEuler));
    SpawnDust(PoolNames::kDust);
    scene().System<engine::Tweens>().MoveY(transform(), h, kSettleDuration);
}

void Projectile::StrikeBrick(engine::GameObject& brick) {
    // Set ahead of the early return, so any brick contact, even one without a blast, bars the ball
    // from settling later.
    _hitBrick = true;
    Exploder* exploder = _myExploder.Get();
    // Once the exploder is marked as exploded, further bricks stop here and the slowdown,
    // shrinking and sound are not repeated.
    if (!exploder || exploder->exploded)
        return;

    // A ball arriving at 150 m/s goes on at 30 m/s while it shrinks.
    if (_myBody)
        _myBody->SetVelocity(_myBody->Velocity() / kBrickSlowDown);
    scene()
        .System<engine::Tweens>()
        .Scale(transform(), 0.0f, kShrinkDuration)
        .OnComplete(*this, &Projectile::Spent);
    if (AudioController* audio = AudioController::Instance)
        audio->PlayStoneBreakSound();
    exploder->Explode(_scale);

    engine::Transform* wall = brick.transform().Parent();
    // Only the brick's direct parent is looked at; a brick nested deeper logs the error, and the
    // dust still follows.
    if (Structure* structure = wall ? wall->gameObject().GetComponent<Structure>() : nullptr)
        structure->StructureHit();
    else
        engine::Log::Error("Brick '", brick.Name(), "' is not a direct child of a Structure");
    SpawnDust(PoolNames::kDustBig);
}

void Projectile::Spent() {
    // Too small to see or to touch, it would otherwise fall for the rest of the level and
    // cost the physics a body awake every step.
    if (_myCollider)
        _myCollider->SetEnabled(false);
    if (_myBody)
        _myBody->SetKinematic(true);
}

void Projectile::SpawnDust(std::string_view name) {
    engine::Transform* dust = scene().System<engine::Pools>().Spawn(
        PoolNames::kParticles, name, transform().Position(), engine::Euler(kDustEuler));
    if (!dust)
        return;
    if (auto* particles = dust->gameObject().GetComponent<engine::ParticleSystem>())
        particles->Play();
}

void Projectile::Destroy() {
    engine::Transform* crack = _crack.Get();
    // Destroy is public and also runs from OnDisable; clearing the handle at once makes a second
    // call find no decal.
    _crack.Reset();
    // A decal dying with the scene is left to it: moving it would disturb the destroy pass.
    if (!crack || crack->gameObject().IsDestroyPending())
        return;
    GameController* controller = GameController::Instance;
    crack->SetParent(controller ? controller->PoolParent() : nullptr, true);
    scene().System<engine::Pools>().Despawn(PoolNames::kGeneric, *crack);
}

}  // namespace game
