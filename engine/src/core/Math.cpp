#include "engine/core/Math.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f)
        d += 360.0f;
    if (d >= 360.0f)
        d -= 360.0f;
    return d;
}
}  // namespace

glm::quat Euler(float x, float y, float z) {
    glm::quat qx = glm::angleAxis(glm::radians(x), kRight);
    glm::quat qy = glm::angleAxis(glm::radians(y), kUp);
    glm::quat qz = glm::angleAxis(glm::radians(z), kForward);
    return qy * qx * qz;  // Z first, then X, then Y
}

glm::vec3 ToEuler(const glm::quat& rotation) {
    // R = Ry * Rx * Rz. Row 1, column 2 of R is -sin(x); GLM matrices are indexed [column][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    float sx = -m[2][1];
    sx = sx > 1.0f ? 1.0f : (sx < -1.0f ? -1.0f : sx);
    float x = std::asin(sx);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);  // sin(y)cos(x), cos(y)cos(x)
        z = std::atan2(m[0][1], m[1][1]);  // cos(x)sin(z), cos(x)cos(z)
    } else {
        // Looking straight up or down: Y and Z turn about the same axis; put it all in Y.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

float DeltaAngle(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f)
        d -= 360.0f;
    if (d <= -180.0f)
        d += 360.0f;
    return d;
}

}  // namespace engine
