#include "engine/render/ClipSpace.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::mat4 EyeFromWorld(glm::vec3 position, glm::quat rotation) {
    // Inverse pose: undo the translation, then the rotation. The camera then looks along +Z
    // in this left-handed frame; GL eye space looks along -Z, so flip Z last.
    glm::mat4 inversePose =
        glm::mat4_cast(glm::conjugate(rotation)) * glm::translate(glm::mat4(1.0f), -position);
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * inversePose;
}

glm::mat4 PerspectiveClipFromEye(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
    return glm::perspectiveRH_NO(glm::radians(fovYDegrees), aspect, nearPlane, farPlane);
}

glm::mat4 OrthographicClipFromEye(float halfWidth, float halfHeight, float nearPlane,
                                  float farPlane) {
    return glm::orthoRH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearPlane, farPlane);
}

}  // namespace engine
