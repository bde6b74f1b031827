#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A perspective camera looking along its transform's forward. The renderer draws through the
// enabled camera tagged "MainCamera", or any enabled camera when none is tagged. Screen size
// comes from scene.Input() (pixels).
class Camera : public Component {
    COMPONENT_TYPE(Camera)
public:
    float fieldOfView = 60.0f;   // vertical, degrees
    float nearClipPlane = 0.3f;  // world units
    float farClipPlane = 1000.0f;
    Color clearColor = Color32(49, 77, 121);
    // Distance fog: surfaces fade into clearColor from fogStart to the far plane, so the ground
    // meets the sky softly instead of ending at a hard edge. A start at or beyond the far plane
    // turns it off.
    float fogStart = 1000.0f;  // world units from the camera

    float Aspect() const;  // screen width / height
    glm::mat4 EyeFromWorldMatrix() const;
    glm::mat4 ClipFromEyeMatrix() const;
    glm::mat4 ClipFromWorldMatrix() const { return ClipFromEyeMatrix() * EyeFromWorldMatrix(); }

    // Pixels with the origin at the bottom left of the screen; z is the distance in front of
    // the camera along its forward (negative behind it), in world units.
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int _rosterSlot = -1;
};

}  // namespace engine
