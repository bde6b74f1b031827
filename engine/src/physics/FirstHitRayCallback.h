#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <cstdint>

#include "PhysicsRecord.h"

namespace engine {

// Closest hit of a ray among solid objects on the mask's layers. Bullet's default filter is
// two-way (it also asks whether the target's mask accepts the ray's group); ours asks only
// whether the ray's mask holds the object's layer bit, which is the group its broadphase proxy
// carries (a layer change sets it at once: the next ray already filters by the new layer), and
// skips triggers before testing their shapes.
struct FirstHitRayCallback : btCollisionWorld::RayResultCallback {
    explicit FirstHitRayCallback(uint32_t layerMask) : mask(layerMask) {
        // For the shapes Bullet tests itself (see CastAlongSegment): its default cast can miss
        // a face by millimetres near its edges; the GJK cast is exact to within its tolerance.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool Accepts(const btBroadphaseProxy& proxy) const {
        if (!(static_cast<uint32_t>(proxy.m_collisionFilterGroup) & mask))
            return false;
        return static_cast<const btCollisionObject*>(proxy.m_clientObject)->hasContactResponse();
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(*proxy); }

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
