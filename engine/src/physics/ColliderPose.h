#pragma once

// Where a collider's shape sits in the world, as the world's records place it.

#include <LinearMath/btTransform.h>

#include "BulletMath.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace engine {

// The shape's centre (the collider's `center` in its object's space) and the object's rotation.
inline btTransform ColliderPose(const Collider& collider) {
    const Transform& t = collider.transform();
    return ToBullet(t.TransformPoint(collider.Center()), t.Rotation());
}

// Shapes take the size of the world scale, mirrored or not.
inline glm::vec3 AbsoluteScale(const Transform& t) {
    return glm::abs(t.LossyScale());
}

}  // namespace engine
