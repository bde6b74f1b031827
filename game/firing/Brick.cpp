/*
 * Frees a standing wall brick from its constraints and flings it, or presses it down until it
 * rests. The constant force on the brick doubles as the state of that settling: Fall sets the
 * strong downward force, Update acts only while that exact value is in place, and a Hit that
 * flings the brick replaces it, which ends the settling. Once hit, a brick ignores further calls
 * to Hit and Fall.
 */
#include "game/firing/Brick.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/Pools.h"
#include "engine/tween/Tweens.h"
#include "game/firing/Coin.h"
#include "game/firing/Structure.h"
#include "game/session/Constants.h"
#include "game/words/GameLayers.h"
#include "game/words/PoolNames.h"

namespace game {

namespace {
constexpr float kFacingPush = 800.0f;  // newtons along the structure's facing
constexpr int kSpreadMin = -500;       // random push across it: -500 .. 499
constexpr int kSpreadEnd = 500;
constexpr int kTorqueMin = -90;  // random spin per axis: -90 .. 89
constexpr int kTorqueEnd = 90;
constexpr int kCoinRollEnd = 200;       // a roll of 0 .. 199 ...
constexpr int kCoinRollMax = 44;        // ... drops a coin at 44 or less: 45 chances in 200
constexpr float kSettledAfter = 0.05f;  // seconds under the settling force before it may end

constexpr glm::vec3 kPlayerHitForce{0.0f, -15.0f, 0.0f};
constexpr glm::vec3 kBlastHitForce{0.0f, -25.0f, 0.0f};
constexpr float kPlayerPushFactor = 2.0f;
constexpr float kPlayerShrinkScale = 0.5f;
constexpr float kPlayerShrinkDuration = 0.5f;
constexpr float kBlastSwellScale = 0.7f;
}  // namespace

void Brick::Awake() {
    _myBody = GetComponent<engine::Rigidbody>();
    _structure = GetComponentInParent<Structure>();
    _myCForce = GetComponent<engine::ConstantForce>();
    if (!_myBody || !_myCForce || !_structure) {
        engine::Log::Error("Brick '", gameObject().Name(),
                           "': needs a Rigidbody and a ConstantForce and a Structure above it");
    }
}

// The result is a ground vector, world x then world z, with 800 along the facing and the random
// spread on the other axis. A spread of 120 gives (800, 120) for plusX, (120, -800) for minusZ and
// (120, 800) for the rest. Without a structure the brick counts as plusZ.
glm::vec2 Brick::Push() {
    engine::Random& random = scene().Random();
    const Constants::Direction facing =
        _structure ? _structure->facingDir : Constants::Direction::plusZ;
    if (facing == Constants::Direction::plusX)
        return {kFacingPush, static_cast<float>(random.Range(kSpreadMin, kSpreadEnd))};
    const float across = static_cast<float>(random.Range(kSpreadMin, kSpreadEnd));
    // Every other facing, minusX included, pushes along +z.
    return {across, facing == Constants::Direction::minusZ ? -kFacingPush : kFacingPush};
}

void Brick::Hit(bool byPlayer, bool collapse) {
    if (_alreadyHit)
        return;
    _alreadyHit = true;
    if (_myBody)
        _myBody->ClearConstraints();
    const glm::vec2 push = Push();  // drawn even for a collapse, which then drops it
    if (collapse)
        return;

    gameObject().SetLayer(GameLayers::kBrick);
    engine::Scene& s = scene();
    auto& tweens = s.System<engine::Tweens>();
    engine::Transform& t = transform();
    if (byPlayer) {
        if (_myCForce)
            _myCForce->force = kPlayerHitForce;
        tweens.Scale(t, kPlayerShrinkScale, kPlayerShrinkDuration);
        if (_myBody)
            _myBody->AddForce(kPlayerPushFactor * glm::vec3(push.x, 0.0f, push.y));
    } else {
        if (_myCForce)
            _myCForce->force = kBlastHitForce;
        if (_myBody)
            _myBody->AddForce({push.x, 0.0f, push.y});
        // The shrink waits exactly as long as the swell lasts, so the two scale tweens follow each
        // other instead of overlapping. With swell 0.3, endScale 0.25 and shrink 0.5 the brick
        // reaches scale 0.7 at 0.3 s and 0.25 at 0.8 s.
        const float swell = s.Random().Range(0.25f, 0.5f);
        tweens.Scale(t, kBlastSwellScale, swell);
        const float endScale = s.Random().Range(0.2f, 0.4f);
        const float shrink = s.Random().Range(0.4f, 0.6f);
        tweens.Scale(t, endScale, shrink).SetDelay(swell);
    }
    DropCoin();

    engine::Random& random = s.Random();
    const int x = random.Range(kTorqueMin, kTorqueEnd);
    const int y = random.Range(kTorqueMin, kTorqueEnd);
    const int z = random.Range(kTorqueMin, kTorqueEnd);
    if (_myBody)
        _myBody->AddTorque(glm::vec3(x, y, z));
}

void Brick::DropCoin() {
    if (scene().Random().Range(0, kCoinRollEnd) > kCoinRollMax)
        return;
    engine::Transform* coin = scene().System<engine::Pools>().Spawn(
        PoolNames::kGeneric, PoolNames::kCoin, transform().Position(),
        glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (!coin)
        return;
    // Coin reads the delay only for end coins, so -1 has no effect here.
    if (auto* c = coin->gameObject().GetComponent<Coin>())
        c->Spawned(false, -1.0f);
}

void Brick::Fall() {
    if (_alreadyHit)
        return;
    _downTimer = 0.0f;
    if (_myCForce)
        _myCForce->force = _downForce;
}

void Brick::Update() {
    if (!_myCForce || _myCForce->force != _downForce)
        return;
    // A brick that was standing still can read zero speed before the force has moved it, so the
    // timer must pass 0.05 s as well. At 0.02 s a frame, the third frame after Fall, at 0.06 s, is
    // the first that can end the settling.
    _downTimer += scene().Time().deltaTime;
    // Exactly zero: a resting body that is still awake reads a tiny non-zero speed, so this
    // ends the settling once the brick has gone to sleep.
    if (_myBody && _myBody->Velocity().y == 0.0f && _downTimer > kSettledAfter)
        _myCForce->force = _gravityForce;
}

}  // namespace game
