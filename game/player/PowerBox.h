#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/session/Constants.h"

namespace engine {
class Rigidbody;
}

namespace game {

// A power box on the track. When the vehicle drives into it the box goes inert (Collected),
// hops onto the vehicle, shows its collect effects and shrinks away, and its power-up starts
// (Player::CollectPowerBox): Speed doubles the fire rate and Fire turns the balls into
// fireballs, each for 1.75 s; Shield only shows the effects.
//
// Object layout (from the level designer): a rigid body, a sphere collider and a box collider
// on the root (one of them the trigger tagged "PowerBox"); `collectP` lists effect objects,
// inactive until the box is collected.
class PowerBox : public engine::Component {
    COMPONENT_TYPE(PowerBox)
public:
    // The box hops onto the vehicle, then a timed power-up runs until its timer bar has turned
    // red: kTimerWarnDelay, then kTimerWarnDuration of red, after the hop (seconds).
    static constexpr float kHopDuration = 0.15f;
    static constexpr float kTimerWarnDelay = 1.6f;
    static constexpr float kTimerWarnDuration = 0.15f;

    Constants::PowerUp powerUp = Constants::PowerUp::Speed;
    std::vector<engine::Ref<engine::GameObject>> collectP;  // shown when the box is collected

    // Makes the box kinematic and switches off its sphere and then its box collider, so it can
    // no longer be touched or pushed. Called by the vehicle's trigger relay.
    void Collected();

    void Awake() override;  // finds the box's own rigid body
    void Reflect(engine::Reflector& r) override;

private:
    engine::Rigidbody* _myBody = nullptr;  // on this object
};

}  // namespace game
