/*
 * Derives the view and projection from the transform, the lens fields and the current screen size
 * on every call, with nothing cached. While enabled, the camera is listed in the RenderWorld's
 * roster.
 */
#include "engine/render/Camera.h"

#include "engine/content/Reflector.h"
#include "engine/core/Scene.h"
#include "engine/render/ClipSpace.h"
#include "engine/render/RenderWorld.h"

namespace engine {

float Camera::Aspect() const {
    const Input& input = scene().Input();
    // Without a usable screen size a square aspect avoids a division by zero.
    if (input.screenWidth <= 0 || input.screenHeight <= 0)
        return 1.0f;
    return static_cast<float>(input.screenWidth) / static_cast<float>(input.screenHeight);
}

glm::mat4 Camera::EyeFromWorldMatrix() const {
    return EyeFromWorld(transform().Position(), transform().Rotation());
}

glm::mat4 Camera::ClipFromEyeMatrix() const {
    return PerspectiveClipFromEye(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

// Returns pixels in x and y and the distance in front of the camera in z. Points behind it also
// get an x and y, so check that z is positive.
glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    glm::vec4 eye = EyeFromWorldMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = ClipFromEyeMatrix() * eye;
    const Input& input = scene().Input();
    // A point in the camera's own plane has no projection; keep it finite.
    float w = clip.w != 0.0f ? clip.w : 1e-6f;
    glm::vec2 ndc{clip.x / w, clip.y / w};
    // On a screen 1920 wide, an ndc.x of 0.5 becomes 0.75 * 1920 = 1440.
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(input.screenWidth),
            (ndc.y * 0.5f + 0.5f) * static_cast<float>(input.screenHeight), -eye.z};
}

void Camera::Reflect(Reflector& r) {
    r.Value("fieldOfView", fieldOfView);
    r.Value("nearClipPlane", nearClipPlane);
    r.Value("farClipPlane", farClipPlane);
    r.Value("clearColor", clearColor);
    r.Value("fogStart", fogStart);
    r.Require(fieldOfView > 0.0f && fieldOfView < 180.0f, "fieldOfView",
              "must be between 0 and 180 degrees");
    r.Require(nearClipPlane > 0.0f, "nearClipPlane", "must be positive");
    r.Require(farClipPlane > nearClipPlane, "farClipPlane", "must be beyond nearClipPlane");
    r.Require(fogStart >= 0.0f, "fogStart", "must not be negative");
}

void Camera::OnEnable() {
    scene().System<RenderWorld>().cameras.Add(this, _rosterSlot);
}

void Camera::OnDisable() {
    // Remove is given only the slot, so nothing else may change it after Add.
    scene().System<RenderWorld>().cameras.Remove(_rosterSlot);
}

}  // namespace engine
