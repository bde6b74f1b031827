#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

// Decides which pairs of Bullet objects the broadphase keeps: the layer matrix (each proxy's
// group is its layer bit, its mask the layer's row), never two triggers, a trigger with
// anything unless both are static, and two solid objects only if one of them is dynamic.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

// The Bullet objects one world needs, in construction order.
struct BulletScene {
    BulletScene();

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;
};

}  // namespace engine
