#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;

// The first thing a ray met.
struct RaycastHit {
    Collider* collider = nullptr;    // the collider hit (valid for the rest of the frame)
    Rigidbody* rigidbody = nullptr;  // the body it belongs to, or null for a static collider
    glm::vec3 point{0.0f};           // world hit point, metres
    glm::vec3 normal{0.0f};          // unit surface normal at the hit
    float distance = 0.0f;           // from the ray's origin to the point, metres
};

}  // namespace engine
