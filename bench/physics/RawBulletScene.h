#pragma once

// The baseline for the physics benchmarks: the scenes of tests/support/PhysicsScenarios built
// straight on Bullet, as a hand-written Bullet program would build them: one shared box shape,
// static ground as a massless body, Bullet's own closest-hit ray callback with its default
// flags. World settings, shapes, masses, damping, constraints and continuous detection match
// what our bridge sets, so the difference in step time is the bridge's own cost.

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/physics/Physics.h"
#include "game/words/GameLayers.h"
#include "support/PhysicsScenarios.h"

namespace bench {

class RawBulletScene {
public:
    static constexpr float kStep = 0.02f;

    explicit RawBulletScene(const testing_support::BrickWall& wall, bool asleep)
        : _brickShape(Half(wall.brickSize)), _ballShape(testing_support::kBallRadius) {
        const glm::vec3 g = engine::Physics::kDefaultGravity;
        _world.setGravity({g.x, g.y, g.z});
        _world.setForceUpdateAllAabbs(false);  // as the bridge: it refreshes what it moves

        const float half = testing_support::kGroundHalfSize;
        _groundShape = std::make_unique<btBoxShape>(
            btVector3(half, 0.5f * testing_support::kGroundThickness, half));
        btRigidBody::btRigidBodyConstructionInfo groundInfo(0.0f, nullptr, _groundShape.get());
        groundInfo.m_startWorldTransform.setOrigin(
            {0, -0.5f * testing_support::kGroundThickness, 0});
        _ground = std::make_unique<btRigidBody>(groundInfo);
        _world.addRigidBody(_ground.get(), Bit(game::GameLayers::kGround), -1);

        BuildWall(wall, asleep);
    }
    ~RawBulletScene() {
        Clear();
        _world.removeRigidBody(_ground.get());
    }
    RawBulletScene(const RawBulletScene&) = delete;
    RawBulletScene& operator=(const RawBulletScene&) = delete;

    // A fresh wall in the same world (the bridge keeps its world across levels too).
    void Reset(const testing_support::BrickWall& wall, bool asleep) {
        Clear();
        BuildWall(wall, asleep);
    }

    void BuildWall(const testing_support::BrickWall& wall, bool asleep) {
        btVector3 inertia;
        _brickShape.calculateLocalInertia(wall.mass, inertia);
        for (glm::vec3 p : testing_support::BrickPositions(wall)) {
            btRigidBody::btRigidBodyConstructionInfo info(wall.mass, nullptr, &_brickShape,
                                                          inertia);
            info.m_startWorldTransform.setOrigin({p.x, p.y, p.z});
            info.m_angularDamping = AngularDamping();
            auto body = std::make_unique<btRigidBody>(info);
            body->setLinearFactor({0, 1, 0});
            body->setAngularFactor({0, 0, 0});
            body->setUserIndex(kBrick);
            _world.addRigidBody(body.get(), Bit(game::GameLayers::kObstacle), -1);
            if (asleep)
                body->forceActivationState(ISLAND_SLEEPING);
            _bricks.push_back(std::move(body));
        }
    }

    void Clear() {
        for (auto& b : _balls)
            _world.removeRigidBody(b.get());
        for (auto& b : _bricks)
            _world.removeRigidBody(b.get());
        _balls.clear();
        _bricks.clear();
    }

    void Launch(glm::vec3 origin, glm::vec3 velocity) {
        btVector3 inertia;
        _ballShape.calculateLocalInertia(testing_support::kBallMass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(testing_support::kBallMass, nullptr,
                                                      &_ballShape, inertia);
        info.m_startWorldTransform.setOrigin({origin.x, origin.y, origin.z});
        info.m_angularDamping = AngularDamping();
        auto ball = std::make_unique<btRigidBody>(info);
        const float diameter = 2.0f * testing_support::kBallRadius;
        ball->setCcdMotionThreshold(0.5f * diameter);
        ball->setCcdSweptSphereRadius(0.2f * diameter);
        ball->setLinearVelocity({velocity.x, velocity.y, velocity.z});
        ball->setUserIndex(kBall);
        _world.addRigidBody(ball.get(), Bit(game::GameLayers::kEffect), -1);
        _balls.push_back(std::move(ball));
    }

    // One step, then what the game's bricks do on a ball's touch: let go of their constraints.
    void Step() {
        _world.stepSimulation(kStep, 0, kStep);
        const int manifolds = _dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            const btPersistentManifold* m = _dispatcher.getManifoldByIndexInternal(i);
            const int a = m->getBody0()->getUserIndex();
            const int b = m->getBody1()->getUserIndex();
            if (a + b != kBall + kBrick)
                continue;
            for (int p = 0; p < m->getNumContacts(); ++p) {
                if (m->getContactPoint(p).getDistance() > 0.0f)
                    continue;
                auto* brick = const_cast<btRigidBody*>(
                    btRigidBody::upcast(a == kBrick ? m->getBody0() : m->getBody1()));
                brick->setLinearFactor({1, 1, 1});
                brick->setAngularFactor({1, 1, 1});
                brick->activate(true);
                break;
            }
        }
    }

    // The first hit among the masked layers, as a fraction of the segment; false if none.
    bool Ray(glm::vec3 from, glm::vec3 to, uint32_t mask) {
        const btVector3 a(from.x, from.y, from.z);
        const btVector3 b(to.x, to.y, to.z);
        btCollisionWorld::ClosestRayResultCallback callback(a, b);
        callback.m_collisionFilterGroup = -1;
        callback.m_collisionFilterMask = static_cast<int>(mask);
        _world.rayTest(a, b, callback);
        return callback.hasHit();
    }

    const std::vector<std::unique_ptr<btRigidBody>>& Bricks() const { return _bricks; }

private:
    static constexpr int kBrick = 1;
    static constexpr int kBall = 2;

    static btVector3 Half(glm::vec3 size) { return {0.5f * size.x, 0.5f * size.y, 0.5f * size.z}; }
    static int Bit(int layer) { return static_cast<int>(1u << layer); }
    // The bridge's mapping of the default angular drag (0.05 per second at 50 steps a second).
    static float AngularDamping() { return 1.0f - std::pow(1.0f - 0.05f * kStep, 1.0f / kStep); }

    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher{&_configuration};
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world{&_dispatcher, &_broadphase, &_solver, &_configuration};
    std::unique_ptr<btBoxShape> _groundShape;
    std::unique_ptr<btRigidBody> _ground;
    btBoxShape _brickShape;
    btSphereShape _ballShape;
    std::vector<std::unique_ptr<btRigidBody>> _bricks;
    std::vector<std::unique_ptr<btRigidBody>> _balls;
};

}  // namespace bench
