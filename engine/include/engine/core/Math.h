#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// Colours are linear RGBA floats, 0..1 per channel.
using Color = glm::vec4;

// Converts an 8-bit colour as content and the game's colour table write them.
constexpr Color Color32(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

// World convention: Y up, X right, Z forward, left-handed. Euler angles are degrees and
// Euler(x, y, z) turns about Z first, then X, then Y, all about fixed axes, so (25, 90, 0)
// looks along +X pitched 25 degrees down. The rotation formulas are GLM's; only the
// renderer cares about handedness and converts once.
glm::quat Euler(float x, float y, float z);
inline glm::quat Euler(glm::vec3 degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

// The inverse of Euler, each angle in [0, 360).
glm::vec3 ToEuler(const glm::quat& rotation);

// A turn of `radians` about the unit `axis`. GLM's own angleAxis and slerp call the C library's
// sin and cos, which differ between builds; these use engine/core/PortableMath.h.
glm::quat AngleAxis(float radians, glm::vec3 axis);

// From a to b the shortest way at a constant rate, t in 0..1 (may overshoot).
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);

constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};

inline float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

// Shortest angle in degrees from a to b, in (-180, 180].
float DeltaAngle(float a, float b);

}  // namespace engine
