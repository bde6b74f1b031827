/*
 * Runs a pooled coin through tweens that end either in the pool or in free physics. A brick coin
 * is hung under the vehicle and flies to its deck in local space; the completion of its last tween
 * pays the reward, spawns the sparkle and despawns the coin. An end coin stays kinematic while
 * tweens grow it and later shoot it, and is released to physics when its jump completes. The
 * destroyed flag, cleared at each spawn, keeps one life from being returned twice.
 */
#include "game/firing/Coin.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/Pools.h"
#include "engine/tween/Tweens.h"
#include "game/audio/ParticleDestroyer.h"
#include "game/player/Player.h"
#include "game/session/GameController.h"
#include "game/words/PoolNames.h"

namespace game {

namespace {
constexpr float kEndCoinScale = 0.05f;
constexpr float kEndCoinGrowDuration = 0.075f;
constexpr glm::vec3 kEndCoinEuler{80.0f, 90.0f, 0.0f};

constexpr float kBrickCoinScale = 0.04f;
constexpr glm::vec3 kBrickCoinEuler{0.0f, 90.0f, 0.0f};  // in the vehicle's space
constexpr float kBrickCoinTurnDuration = 0.4f;
// In the vehicle's space (it faces local +Z): on the deck behind the cab, inside the hull.
constexpr glm::vec3 kBrickCoinTarget{0.0f, 0.5f, -0.65f};
constexpr float kBrickCoinMoveDuration = 0.45f;
constexpr float kBrickCoinShrinkScale = 0.01f;
constexpr float kBrickCoinShrinkDuration = 0.125f;
constexpr float kBrickCoinShrinkDelay = 0.4f;
constexpr glm::vec3 kSparkleOffset{0.0f, 0.5f, 0.0f};

constexpr float kFinishScaleDuration = 0.25f;
constexpr float kLaneSpread = 1.2f;  // metres either side of the lane's line
}  // namespace

void Coin::Awake() {
    _myBody = GetComponent<engine::Rigidbody>();
    _myCollider = GetComponent<engine::Collider>();
    if (!_myBody || !_myCollider) {
        engine::Log::Error("Coin '", gameObject().Name(), "': needs a Rigidbody and a collider");
        return;
    }
    _startKinematic = _myBody->IsKinematic();
    _startColliderEnabled = _myCollider->IsEnabled();
    _startColliderTrigger = _myCollider->IsTrigger();
}

void Coin::RestoreTemplateState() {
    // MakeRigid leaves the collider solid and the body non-kinematic, and an end coin's spawn
    // makes the body kinematic; this undoes both before the next role is set up.
    if (_myBody)
        _myBody->SetKinematic(_startKinematic);
    if (_myCollider) {
        _myCollider->SetTrigger(_startColliderTrigger);
        _myCollider->SetEnabled(_startColliderEnabled);
    }
}

void Coin::Spawned(bool isEndCoin, float delay) {
    _destroyed = false;
    endCoin = isEndCoin;
    RestoreTemplateState();
    engine::Transform& t = transform();
    auto& tweens = scene().System<engine::Tweens>();

    if (endCoin) {
        if (_myBody) {
            _myBody->SetKinematic(true);
            _myBody->SetDetectionMode(engine::CollisionDetectionMode::ContinuousSpeculative);
        }
        t.SetLocalScale(glm::vec3(0.0f));
        // The grow time equals the 0.075 s step between coins, so each one is full size as the
        // next begins: index 4 starts at 0.3 s and is done at 0.375 s.
        tweens.Scale(t, kEndCoinScale, kEndCoinGrowDuration).SetDelay(delay);
        t.SetRotation(engine::Euler(kEndCoinEuler));
        return;
    }

    // A tween still running on this transform from an earlier use would fight the ones started
    // below, so it has to go first.
    tweens.Kill(t);
    t.SetLocalScale(glm::vec3(kBrickCoinScale));
    GameController* controller = GameController::Instance;
    Player* player = controller ? controller->Player() : nullptr;
    if (!player) {
        Destroy();  // no vehicle to fly into
        return;
    }
    t.SetParent(&player->transform(), true);
    tweens.LocalRotate(t, kBrickCoinEuler, kBrickCoinTurnDuration, engine::RotateMode::Fast);
    tweens.LocalMove(t, kBrickCoinTarget, kBrickCoinMoveDuration);
    // The shrink starts at 0.4 s and ends at 0.525 s, after the turn (0.4 s) and the move (0.45
    // s), so the reward comes once the coin has arrived.
    tweens.Scale(t, kBrickCoinShrinkScale, kBrickCoinShrinkDuration)
        .SetDelay(kBrickCoinShrinkDelay)
        .OnComplete(*this, &Coin::CoinReward);
}

void Coin::CoinReward() {
    // A coin sent back to the pool while it flew has no reward left to give.
    if (_destroyed || !scene().System<engine::Pools>().IsSpawned(transform()))
        return;
    GameController* controller = GameController::Instance;
    if (Player* player = controller ? controller->Player() : nullptr)
        player->CoinCollected();

    // This has to precede Destroy, which moves the coin to the pool parent: the sparkle takes its
    // own parent, the vehicle, from the coin.
    engine::Transform* sparkle = scene().System<engine::Pools>().Spawn(
        PoolNames::kParticles, PoolNames::kCoinSparkle, transform().Position(),
        glm::quat(1.0f, 0.0f, 0.0f, 0.0f), transform().Parent());
    if (sparkle) {
        sparkle->SetLocalPosition(kSparkleOffset);
        if (auto* effect = sparkle->gameObject().GetComponent<ParticleDestroyer>())
            effect->PlayAndDestroyWithDelay();
    }
    Destroy();
}

void Coin::Destroy() {
    if (_destroyed)
        return;
    _destroyed = true;
    GameController* controller = GameController::Instance;
    transform().SetParent(controller ? controller->PoolParent() : nullptr, true);
    scene().System<engine::Pools>().Despawn(PoolNames::kGeneric, transform());
}

void Coin::JumpToFinish(float animD, float endM) {
    engine::Transform& t = transform();
    engine::Transform* parent = t.Parent();
    t.SetParent(parent ? parent->Parent() : nullptr, true);

    engine::Scene& s = scene();
    engine::Random& random = s.Random();
    auto& tweens = s.System<engine::Tweens>();
    // Read after the reparenting, because local angles depend on the parent.
    const glm::vec3 euler = t.LocalEulerAngles();
    const int turn = random.Range(0, 180);
    const int roll = random.Range(45, 180);
    const float spin = random.Range(2.0f, 2.5f);
    tweens.LocalRotate(t, {euler.x, static_cast<float>(turn), euler.z + static_cast<float>(roll)},
                       spin, engine::RotateMode::Fast);
    tweens.Scale(t, kEndCoinScale, kFinishScaleDuration);

    const glm::vec3 at = t.Position();
    const float side = random.Range(-kLaneSpread, kLaneSpread);
    const float height = random.Range(0.25f, 0.5f);
    // The landing point is absolute in y and relative in x and z: from x 100, z 0 with endM 30 and
    // side -0.5 the coin lands at (130, 0, -0.5).
    tweens.Jump(t, {at.x + endM, 0.0f, at.z + side}, height, 1, animD)
        .SetEase(engine::Ease::OutSine)
        .OnComplete(*this, &Coin::MakeRigid);
}

void Coin::MakeRigid() {
    // Collider first: a body released from kinematic while its collider was off or a trigger would
    // fall through the lane.
    if (_myCollider) {
        _myCollider->SetEnabled(true);
        _myCollider->SetTrigger(false);
    }
    if (_myBody) {
        _myBody->SetKinematic(false);
        _myBody->SetDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
    }
}

}  // namespace game
