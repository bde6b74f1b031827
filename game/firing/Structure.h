#pragma once

#include "engine/content/EnumInfo.h"
#include "engine/core/Component.h"
#include "game/session/Constants.h"

namespace game {

// A wall or tower: the parent of its bricks. It knows which way it faces (knocked-out bricks
// fly that way) and presses its standing bricks down when a ball strikes it. Once the camera
// has left it well behind, every brick of it out of view and out of the cannon's reach, it
// leaves the game: its bricks no longer cost the physics anything while they settle and roll.
//
// Hooks: Update watches for the camera passing it.
class Structure : public engine::Component {
    COMPONENT_TYPE(Structure)
public:
    Constants::Direction facingDir = Constants::Direction::plusX;

    bool Collapsed() const { return _collapsed; }

    // Every brick below that is still standing gets the settling force.
    void StructureHit();
    // Once: frees every brick below where it stands (no push, layer or scale change).
    void Collapse();

    void Update() override;
    void Reflect(engine::Reflector& r) override;

private:
    // Metres behind the camera's plane every brick must be before the structure leaves.
    static constexpr float kLeftBehindMargin = 10.0f;

    bool LeftBehind(glm::vec3 cameraPosition, glm::vec3 cameraForward) const;

    bool _collapsed = false;
};

}  // namespace game
