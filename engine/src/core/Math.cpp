#include "engine/core/Math.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/PortableMath.h"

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
    glm::quat qx = AngleAxis(glm::radians(x), kRight);
    glm::quat qy = AngleAxis(glm::radians(y), kUp);
    glm::quat qz = AngleAxis(glm::radians(z), kForward);
    return qy * qx * qz;  // Z first, then X, then Y
}

glm::vec3 ToEuler(const glm::quat& rotation) {
    // R = Ry * Rx * Rz. Row 1, column 2 of R is -sin(x); GLM matrices are indexed [column][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    float sx = -m[2][1];
    sx = sx > 1.0f ? 1.0f : (sx < -1.0f ? -1.0f : sx);
    float x = portable::Asin(sx);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sx) < 0.9999f) {
        y = portable::Atan2(m[2][0], m[2][2]);  // sin(y)cos(x), cos(y)cos(x)
        z = portable::Atan2(m[0][1], m[1][1]);  // cos(x)sin(z), cos(x)cos(z)
    } else {
        // Looking straight up or down: Y and Z turn about the same axis; put it all in Y.
        y = portable::Atan2(-m[0][2], m[0][0]);
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::quat AngleAxis(float radians, glm::vec3 axis) {
    float half = radians * 0.5f;
    float s = portable::Sin(half);
    return glm::quat(portable::Cos(half), axis.x * s, axis.y * s, axis.z * s);
}

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
    glm::quat to = b;
    float cosAngle = glm::dot(a, b);
    if (cosAngle < 0.0f) {
        to = -b;
        cosAngle = -cosAngle;
    }
    // Nearly the same rotation: the sine below would vanish, and a straight blend is as good.
    if (cosAngle > 1.0f - glm::epsilon<float>())
        return glm::quat(a.w + (to.w - a.w) * t, a.x + (to.x - a.x) * t, a.y + (to.y - a.y) * t,
                         a.z + (to.z - a.z) * t);
    float angle = portable::Acos(cosAngle);
    return (portable::Sin((1.0f - t) * angle) * a + portable::Sin(t * angle) * to) /
           portable::Sin(angle);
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
