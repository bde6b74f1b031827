#pragma once

#include "engine/content/EnumInfo.h"
#include "engine/core/Component.h"
#include "game/session/Constants.h"

namespace game {

// A wall or tower: the parent of its bricks. It knows which way it faces (knocked-out bricks
// fly that way) and presses its standing bricks down when a ball strikes it.
class Structure : public engine::Component {
    COMPONENT_TYPE(Structure)
public:
    Constants::Direction facingDir = Constants::Direction::plusX;

    bool Collapsed() const { return _collapsed; }

    // Every brick below that is still standing gets the settling force.
    void StructureHit();
    // Once: frees every brick below where it stands (no push, layer or scale change).
    void Collapse();

    void Reflect(engine::Reflector& r) override;

private:
    bool _collapsed = false;
};

}  // namespace game
