#pragma once

#include "engine/core/Component.h"

namespace game {

class Player;

// The vehicle's contact relay, on the vehicle object or one of its descendants (beside the
// collider whose contacts it reads). It turns track triggers into calls on the vehicle, and
// decides what a brick that the vehicle's body runs into does: with a wall in front (the
// vehicle's crash test passes) the vehicle crashes and the brick's whole structure falls;
// otherwise only that brick is let go.
//
// Trigger tags, tested in this order: "LevelStart" (stop at the start line), "LevelEnd" (the
// finish), "StopFiring", "Turn" (each switches its trigger off first, so it acts once), "Gate"
// and "PowerBox" (those switch themselves off).
class PlayerEvents : public engine::Component {
    COMPONENT_TYPE(PlayerEvents)
public:
    void Awake() override;  // finds the vehicle on this object or above it
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    Player* _player = nullptr;  // this object or an ancestor: dies with us
};

}  // namespace game
