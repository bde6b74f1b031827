#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace game {

// A pooled coin ("Generic"/"Coin") in one of two roles:
//   brick coin - dropped by a knocked-out brick; flies into the vehicle, sparkles and counts;
//   end coin   - one of the finish stack; pops up, is loaded into the cannon and is shot down
//                the end lane, where it lands and becomes a free physics body.
//
// Every spawn starts from the body and collider state the coin template sets, so a coin that
// ended its last life rolling on the lane does not fall out of the vehicle as a brick coin.
//
// Hooks: Awake finds the body and collider and notes their template state.
class Coin : public engine::Component {
    COMPONENT_TYPE(Coin)
public:
    bool endCoin = false;  // the role given at the last Spawned

    bool IsDestroyed() const { return _destroyed; }

    // Call right after taking the coin from the pool. Brick coins pass (false, -1); end coins
    // (true, index * 0.075): the delay in seconds before this one pops up.
    void Spawned(bool endCoin, float delay);
    // The finish shot: hops to `endM` metres further along x over `animD` seconds, then
    // becomes a free body.
    void JumpToFinish(float animD, float endM);
    // Back to the pool, once per spawn.
    void Destroy();

    void Awake() override;

private:
    void CoinReward();
    void MakeRigid();
    void RestoreTemplateState();

    bool _destroyed = false;
    engine::Collider* _myCollider = nullptr;
    engine::Rigidbody* _myBody = nullptr;
    bool _startKinematic = false;
    bool _startColliderEnabled = true;
    bool _startColliderTrigger = false;
};

}  // namespace game
