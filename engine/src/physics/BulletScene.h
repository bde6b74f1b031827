#pragma once

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>
#include <vector>

namespace engine {

// Decides which pairs of Bullet objects the broadphase keeps: the layer matrix (each proxy's
// group is its layer bit, its mask the layer's row), never two triggers, a trigger with
// anything unless both are static, and two solid objects only if one of them is dynamic.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

// Bullet's islands, made from touch rather than from overlapping bounds. A collapsed wall's
// bricks lie close together, and by bounds the whole pile is one island that sleeps only when
// its last brick is still; by touch each heap settles and sleeps on its own. A body woken
// halfway that touches nothing counts out its own still spell before it sleeps.
class TouchingIslands : public btSimulationIslandManager {
public:
    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override;

private:
    void UniteSleepingNeighbours(btOverlappingPairCache& pairs);
    void MarkTouching(const btCollisionObject& object);

    std::vector<char> _touching;  // by island tag: has a contact this step
};

// Bullet's world, with islands by touch, and sleeping bodies not integrated ahead of the step.
// Bullet damps and predicts every dynamic body each step, asleep or not; a sleeping body has no
// velocity, so its prediction is its pose again, paid for by every brick of a settled wall.
class StillBodiesSleepWorld : public btDiscreteDynamicsWorld {
public:
    StillBodiesSleepWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                          btConstraintSolver* solver, btCollisionConfiguration* configuration);

protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
};

// Bullet's pools of contact manifolds and collision algorithms, and its table of which
// algorithm meets which two shapes. Nothing in them decides how a step comes out, and making
// them again (megabytes of pool, page by page) cost a level's first frame a millisecond, so
// they outlive the worlds made on them.
struct BulletPools {
    btDefaultCollisionConfiguration configuration;
};

// The Bullet objects one world needs, in construction order.
struct BulletScene {
    explicit BulletScene(BulletPools& pools);
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    StillBodiesSleepWorld world;
    PairFilter filter;
};

}  // namespace engine
