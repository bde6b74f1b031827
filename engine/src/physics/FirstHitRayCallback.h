#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <cstdint>

#include "PhysicsRecord.h"
#include "engine/core/GameObject.h"

namespace engine {

// Closest hit of a ray among solid objects on the mask's layers. Bullet's default filter is
// two-way (it also asks whether the target's mask accepts the ray's group); ours asks only the
// ray's mask, about the object's layer as it is now (a brick moved to another layer this
// frame is already filtered by its new one), and skips triggers before testing their shapes.
struct FirstHitRayCallback : btCollisionWorld::RayResultCallback {
    explicit FirstHitRayCallback(uint32_t layerMask) : mask(layerMask) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!object->hasContactResponse())
            return false;
        return (mask >> RecordOf(object)->owner->Layer()) & 1u;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override {
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Compound shapes report the child they hit here; other convex shapes leave it empty.
        childIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return result.m_hitFraction;
    }

    uint32_t mask;
    btVector3 normal{0, 0, 0};
    int childIndex = -1;
};

}  // namespace engine
