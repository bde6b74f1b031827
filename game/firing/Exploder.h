#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace game {

// The ball's blast volume: a trigger below the ball that collects every brick it touches
// along the whole flight, and knocks them all out when the ball strikes its first brick.
// Bricks are never dropped from the list when the contact ends.
//
// Hooks: OnTriggerEnter and OnTriggerStay collect "Brick" colliders.
class Exploder : public engine::Component {
    COMPONENT_TYPE(Exploder)
public:
    bool exploded = false;

    // Colliders collected since the last Reset, in the order they were met.
    const std::vector<engine::Ref<engine::Collider>>& Bricks() const { return _bricks; }

    // Once per ball: leaves the ball (world pose kept), hits every collected brick that still
    // exists, then switches itself off. `scale` is the ball's size, accepted and unused.
    void Explode(float scale);
    // Switches the volume's object off.
    void Disable();
    // Ready for another flight: unexploded, turned (90, 0, 0), nothing collected.
    void Reset();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

private:
    void Collect(engine::Collider& other);

    std::vector<engine::Ref<engine::Collider>> _bricks;
};

}  // namespace game
