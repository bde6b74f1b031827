#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/session/Constants.h"

namespace engine {
class MeshRenderer;
class ParticleSystem;
class SpriteRenderer;
class TextMesh;
class Transform;
}  // namespace engine

namespace game {

// A gate on the track: driving through it changes the vehicle's fire rate, power or range
// (Player::GatePass). It shows a title for its kind, a bobbing description and floating motes,
// and may slide back and forth. A gate standing right beside another across the track (see
// GatePartners) is that gate's partner: using one up switches the other off, so only one of a
// pair can be taken.
//
// Object layout (from the level designer): child 0 the description text, child 1 the panel,
// child 2 the sign, child 6 the title text, motes anywhere below; the gate's trigger collider,
// tagged "Gate", on the root.
class Gate : public engine::Component {
    COMPONENT_TYPE(Gate)
public:
    // ---- scene fields
    Constants::Direction moveD = Constants::Direction::plusX;  // which way a moving gate slides
    float moveA = 0.0f;                                        // slide distance, local units
    engine::Ref<Gate> nearbyGate;  // the partner; found by GetReferences (replaces content's)
    Constants::GateType type = Constants::GateType::GainFireRate;
    bool moving = false;
    float moveDuration = 1.0f;  // seconds for one slide in one direction

    bool IsDisabled() const { return _disabled; }

    // Uses the gate up: its collider goes off, its partner is switched off too (without being
    // hidden) and its motes stop; with alsoDisable the gate object is deactivated as well.
    // Does nothing on a gate already used up, so chains of partners end.
    void Deactivate(bool alsoDisable);
    // Uses the gate up by flattening it (scale to (2.02, 0, 2) over 0.25 s); nothing in the
    // game calls it, it is there for scene events.
    void Disable();

    // Creation: finds the parts, sets the title, starts the bobbing (and sliding), and looks
    // for a partner 0.25 s later, once every gate of the level has been placed.
    // Throws std::out_of_range for a `type`, or a moving gate's `moveD`, outside its values.
    void Awake() override;
    // Leans both texts like the camera (its local x angle only), and fades each as the camera
    // comes close, so a label the camera passes through does not fill the screen's edge.
    void Update() override;
    // Stops the slide and the bobbing.
    void OnDisable() override;
    void Reflect(engine::Reflector& r) override;

private:
    void Setup();
    void Animate();
    void GetReferences();

    bool _disabled = false;
    engine::TextMesh* _description = nullptr;   // child 0
    engine::MeshRenderer* _panel = nullptr;     // child 1
    engine::SpriteRenderer* _gateSr = nullptr;  // child 2
    engine::ParticleSystem* _motes = nullptr;   // first active one in this subtree
    engine::TextMesh* _gateText = nullptr;      // child 6
    engine::Ref<engine::Transform> _p;          // the vehicle
    bool _useArrows = false;                    // kept for content; nothing reads it
    // The texts' own alphas, which the fade near the camera scales.
    float _descriptionAlpha = 1.0f;
    float _gateTextAlpha = 1.0f;
};

}  // namespace game
