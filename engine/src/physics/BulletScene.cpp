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

StillBodiesSleepWorld::StillBodiesSleepWorld(btDispatcher* dispatcher,
                                             btBroadphaseInterface* broadphase,
                                             btConstraintSolver* solver,
                                             btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
    // Bullet offers no setter; the world owns the manager and frees it as it was made.
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    m_islandManager = new (btAlignedAlloc(sizeof(TouchingIslands), 16)) TouchingIslands();
}

void TouchingIslands::updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) {
    btCollisionObjectArray& objects = world->getCollisionObjectArray();
    int dynamicCount = 0;
    int sleepers = 0;
    for (int i = 0; i < objects.size(); ++i) {
        btCollisionObject* object = objects[i];
        if (!object->isStaticOrKinematicObject()) {
            object->setIslandTag(dynamicCount++);
            sleepers += !object->isActive();
        }
        object->setCompanionId(-1);
        object->setHitFraction(1.0f);
    }
    initUnionFind(dynamicCount);
    _touching.assign(static_cast<size_t>(dynamicCount), 0);

    // Bodies that touch share an island: contacts are fresh for every pair with a body awake.
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* b = manifold->getBody1();
        if (manifold->getNumContacts() == 0 || !a->hasContactResponse() ||
            !b->hasContactResponse()) {
            continue;
        }
        MarkTouching(*a);
        MarkTouching(*b);
        if (a->mergesSimulationIslands() && b->mergesSimulationIslands())
            getUnionFind().unite(a->getIslandTag(), b->getIslandTag());
    }
    // Two sleepers have had no narrowphase since they slept (a wall laid asleep, never), so
    // their overlapping bounds stand in for touch: a touch on one sleeper wakes all it leans on.
    if (sleepers >= 2)
        UniteSleepingNeighbours(*world->getPairCache());

    // Bullet wakes a sleeper that an island touches only halfway: it may sleep again as soon
    // as its island does. One whose support was knocked from under it is an island of its own
    // at once, and would sleep where it hangs. Touching nothing, it must first be still for the
    // full spell of its own.
    for (int i = 0; i < objects.size(); ++i) {
        btCollisionObject* object = objects[i];
        if (!object->isStaticOrKinematicObject() &&
            object->getActivationState() == WANTS_DEACTIVATION &&
            object->getDeactivationTime() <= gDeactivationTime &&
            !_touching[static_cast<size_t>(object->getIslandTag())]) {
            object->setActivationState(ACTIVE_TAG);
        }
    }
}

void TouchingIslands::UniteSleepingNeighbours(btOverlappingPairCache& pairs) {
    const btBroadphasePair* pairArray = pairs.getOverlappingPairArrayPtr();
    for (int i = 0; i < pairs.getNumOverlappingPairs(); ++i) {
        const auto* a =
            static_cast<const btCollisionObject*>(pairArray[i].m_pProxy0->m_clientObject);
        const auto* b =
            static_cast<const btCollisionObject*>(pairArray[i].m_pProxy1->m_clientObject);
        if (!a->isActive() && !b->isActive() && a->mergesSimulationIslands() &&
            b->mergesSimulationIslands()) {
            getUnionFind().unite(a->getIslandTag(), b->getIslandTag());
        }
    }
}

void TouchingIslands::MarkTouching(const btCollisionObject& object) {
    if (!object.isStaticOrKinematicObject())
        _touching[static_cast<size_t>(object.getIslandTag())] = 1;
}

void StillBodiesSleepWorld::predictUnconstraintMotion(btScalar timeStep) {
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
