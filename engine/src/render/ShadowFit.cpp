#include "engine/render/ShadowFit.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/ClipSpace.h"
#include "engine/render/RenderFrame.h"

namespace engine {
namespace {
// How far beyond the covered sphere, towards the light, casters still reach the map: a tower
// standing behind the camera must still shade the track in front of it.
constexpr float kCasterReach = 50.0f;
}  // namespace

glm::mat4 FitShadowBox(const CameraView& camera, float fovYDegrees, float nearPlane,
                       float shadowDistance, glm::quat lightRotation, int shadowMapSize) {
    // Smallest sphere around the view between the near plane and shadowDistance. Its corners
    // lie k * depth from the view axis; equating the distances from a centre on the axis to
    // the near and the far corners gives that centre's depth.
    float aspect = camera.screenHeight > 0 ? static_cast<float>(camera.screenWidth) /
                                                 static_cast<float>(camera.screenHeight)
                                           : 1.0f;
    float tanY = std::tan(glm::radians(fovYDegrees) * 0.5f);
    float k2 = tanY * tanY * (1.0f + aspect * aspect);
    float n = nearPlane;
    float f = std::max(shadowDistance, n + 0.01f);
    float centerDepth = std::min(0.5f * (n + f) * (1.0f + k2), f);
    float radius = std::sqrt((f - centerDepth) * (f - centerDepth) + f * f * k2);
    radius = std::ceil(radius);  // a lens-only size; rounding keeps it from creeping

    glm::vec3 center = camera.position + camera.forward * centerDepth;
    glm::mat4 lightEye = EyeFromWorld(glm::vec3(0.0f), lightRotation);
    glm::vec3 c = glm::vec3(lightEye * glm::vec4(center, 1.0f));
    float texel = 2.0f * radius / static_cast<float>(shadowMapSize);
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;

    // Eye space looks down -Z: the sphere spans depths -c.z - radius .. -c.z + radius.
    glm::mat4 recentre = glm::translate(glm::mat4(1.0f), glm::vec3(-c.x, -c.y, 0.0f));
    glm::mat4 box =
        OrthographicClipFromEye(radius, radius, -c.z - radius - kCasterReach, -c.z + radius);
    return box * recentre * lightEye;
}

}  // namespace engine
