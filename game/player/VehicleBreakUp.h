#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace game {

class Cannon;

// How the vehicle comes apart in a crash. The shown cannon model breaks into its parts, and
// each listed part of the vehicle (its cabin, its wheels) comes off as a body of its own; every
// piece is thrown out of the impact: outward from the vehicle's middle line, up, and back
// against the direction of travel, with a spin. What stays is the chassis on the track.
//
// The pieces stay children of the vehicle, so they go with it when the level is cleaned up;
// each body moves on its own in world space. A piece with no collider of its own gets a convex
// hull of each mesh it shows.
//
// Hooks: none; the vehicle calls BreakApart once, from its crash.
class VehicleBreakUp : public engine::Component {
    COMPONENT_TYPE(VehicleBreakUp)
public:
    // The vehicle's parts that fly off (each with its children), besides the cannon model.
    std::vector<engine::Ref<engine::GameObject>> parts;
    float partMass = 10.0f;  // kilograms
    float partDrag = 0.6f;   // light enough that the pieces carry their kick a while
    float partAngularDrag = 0.5f;
    // Speed given to each piece, m/s: x outward from the vehicle's middle line, y up, z back
    // against the direction of travel; each component varies by up to `kickJitter` of itself.
    glm::vec3 kick{1.8f, 3.6f, 1.4f};
    float kickJitter = 0.35f;
    float spin = 7.0f;  // largest spin of a piece about each axis, rad/s

    // Turns the model's parts and the listed parts into thrown bodies. Only the first call acts.
    void BreakApart(Cannon* shownModel);
    bool BrokenUp() const { return _brokenUp; }
    // The bodies BreakApart made, in the order it made them.
    const std::vector<engine::Rigidbody*>& Pieces() const { return _pieces; }

    void Reflect(engine::Reflector& r) override;

private:
    void BreakUpModel(Cannon& model);
    void DetachPart(engine::GameObject& part);
    engine::Rigidbody& MakePiece(engine::GameObject& piece);
    void Throw(engine::Rigidbody& piece);

    bool _brokenUp = false;
    std::vector<engine::Rigidbody*> _pieces;  // children of this vehicle, gone with it
};

}  // namespace game
