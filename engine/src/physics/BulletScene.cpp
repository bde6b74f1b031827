#include "BulletScene.h"

namespace engine {
namespace {
// Seconds a body must stay below Bullet's sleeping speeds (0.8 m/s, 1 rad/s) to fall asleep.
constexpr float kSecondsToSleep = 0.7f;
}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask)) {
        return false;
    }
    const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
    bool triggerA = !objectA->hasContactResponse();
    bool triggerB = !objectB->hasContactResponse();
    if (triggerA && triggerB)
        return false;
    if (triggerA || triggerB)
        return !(objectA->isStaticObject() && objectB->isStaticObject());
    return !objectA->isStaticOrKinematicObject() || !objectB->isStaticOrKinematicObject();
}

void SleepingBodiesStillWorld::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject() || !body->isActive())
            continue;
        // As Bullet's own: velocities are integrated by the solver, not here.
        body->applyDamping(timeStep);
        body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
}

BulletScene::BulletScene(BulletPools& pools)
    : dispatcher(&pools.configuration),
      world(&dispatcher, &broadphase, &solver, &pools.configuration) {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    // Static and sleeping objects keep their bounds; we refresh them when we move one.
    world.setForceUpdateAllAabbs(false);
    // Bullet's own two seconds keep a settled wall and every collapsed pile awake, and solving
    // for them, long after the eye sees them still. The setting is Bullet's, for every world
    // in the process; each world sets the same value.
    gDeactivationTime = kSecondsToSleep;
}

BulletScene::~BulletScene() {
    // Bullet's teardown takes each object out on its own, and each removal searches every
    // pair left for the object's own: quadratic in a level's bricks. Every pair goes first, in
    // one pass, and their algorithms and manifolds back to the pools.
    struct EveryPair : btOverlapCallback {
        bool processOverlap(btBroadphasePair&) override { return true; }
    } everyPair;
    broadphase.getOverlappingPairCache()->processAllOverlappingPairs(&everyPair, &dispatcher);
}

}  // namespace engine
