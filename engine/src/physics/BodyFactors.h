/*
 * Tests the freeze flags axis by axis, position flags for the linear factor and rotation flags for
 * the angular one, so flags combine freely.
 */
#pragma once

// Rigidbody constraints as Bullet's per-axis factors (1 = free, 0 = frozen, world axes).

#include "engine/core/Math.h"
#include "engine/physics/PhysicsEnums.h"

namespace engine {

// FreezePositionY alone gives (1, 0, 1); rotation flags have no effect here.
inline glm::vec3 LinearFactor(RigidbodyConstraints c) {
    return {HasFlag(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
            HasFlag(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
            HasFlag(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}

inline glm::vec3 AngularFactor(RigidbodyConstraints c) {
    return {HasFlag(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
            HasFlag(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
            HasFlag(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

}  // namespace engine
