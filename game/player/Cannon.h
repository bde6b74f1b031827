#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace game {

// One cannon model of the vehicle, on the model's root. The vehicle shows exactly one model at
// a time, the first whose (power, range) equals its current steps, and hangs the launcher under
// that model's `launcherP`.
//
// Model layout: launcherP's first child is a placeholder visible only in the editor (hidden at
// creation); launcherP's grandparent is the recoil part that the fire animation scales and
// moves; `body` is the barrel the finish sequence tilts.
class Cannon : public engine::Component {
    COMPONENT_TYPE(Cannon)
public:
    // ---- scene fields (all inside this model's subtree)
    engine::Transform* launcherP = nullptr;  // where the launcher is mounted on this model
    engine::Transform* body = nullptr;       // tilted at the finish to receive the coins
    int32_t range = 0;                       // the range step this model stands for
    int32_t power = 0;                       // the power step this model stands for

    // Set at creation from the recoil part's rest pose; kept for tuning the recoil, read by
    // nothing in the game.
    glm::vec3 fireScale{0.0f};
    glm::vec3 firePos{0.0f};

    // The recoil part (launcherP's grandparent), found at creation.
    engine::Transform* GetBody() const { return _body; }

    // Hides the placeholder and finds the recoil part. Like every creation hook it runs when
    // the model is first active, so a model hidden at spawn does this when it is first shown.
    void Awake() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Transform* _body = nullptr;
};

}  // namespace game
