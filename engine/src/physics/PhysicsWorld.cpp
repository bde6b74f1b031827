#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "BulletMath.h"
#include "BulletScene.h"
#include "ContactTracker.h"
#include "FirstHitRayCallback.h"
#include "PhysicsRecord.h"
#include "RigidBodyPool.h"
#include "SegmentCast.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Rigidbody.h"

// How the scene maps onto Bullet. Every active collider and body is a PhysicsRecord holding one
// Bullet object: a static collider, a trigger (a Bullet object without contact response, so the
// narrowphase still makes manifolds for it), or a body whose shape is its one collider or a
// compound of several. Which record a collider belongs to, and rebuilding records after
// structural changes, is PhysicsWorldMembership.cpp; mirroring transforms every step is
// PhysicsWorldSync.cpp; contact events are ContactTracker.

namespace engine {
namespace {

constexpr float kMaxRayLength = 10000.0f;  // metres; beyond this the hit fraction loses precision
constexpr float kStepEpsilon = 1e-6f;      // accumulated-time slack when counting fixed steps
// Segments of a path that share one gathering of candidates (see PathCandidates): enough to
// save most broadphase walks, few enough that a stretch's bounds stay close around its rays.
constexpr size_t kSegmentsPerStretch = 8;

// Fills `hit` from the closest hit the callback kept of the segment from `a` to `b`.
bool TakeHit(const FirstHitRayCallback& callback, const btVector3& a, const btVector3& b,
             RaycastHit& hit) {
    if (!callback.hasHit())
        return false;
    const PhysicsRecord& record = *RecordOf(callback.m_collisionObject);
    hit.collider = ColliderAt(record, callback.childIndex);
    hit.rigidbody = record.kind == RecordKind::Body ? record.body : nullptr;
    hit.distance = callback.m_closestHitFraction * (b - a).length();
    hit.point = ToGlm(a.lerp(b, callback.m_closestHitFraction));
    hit.normal = glm::normalize(ToGlm(callback.normal));
    return true;
}

void ResetForRay(FirstHitRayCallback& callback) {
    // A clear ray leaves the callback as it found it; a hit ends the cast. Reset anyway, so
    // one callback serves a whole path whatever Bullet does inside.
    callback.m_closestHitFraction = 1.0f;
    callback.m_collisionObject = nullptr;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene)
    : _scene(scene),
      _pools(std::make_unique<BulletPools>()),
      _bullet(std::make_unique<BulletScene>(*_pools)),
      _bodies(std::make_unique<RigidBodyPool>()),
      _contacts(std::make_unique<ContactTracker>(_bullet->dispatcher)),
      _pathCandidates(std::make_unique<PathCandidates>()) {
    std::fill(std::begin(_layerMasks), std::end(_layerMasks), 0xFFFFFFFFu);
    _bullet->world.setGravity(ToBullet(_gravity));
}

PhysicsWorld::~PhysicsWorld() {
    // Components normally leave before the scene's systems go; this covers any that did not.
    _contacts->Clear();
    for (auto& record : _records) {
        if (!record)
            continue;
        for (Collider* c : record->colliders) {
            c->_record = nullptr;
            c->_world = nullptr;
        }
        if (record->body)
            record->body->_record = nullptr;
        if (record->inWorld)
            RemoveFromWorld(*record);
    }
    for (ConstantForce* f : _constantForces)
        f->_world = nullptr;
}

// ---------------------------------------------------------------- the frame

void PhysicsWorld::PhysicsPhase(float scaledDelta) {
    const engine::Time& time = _scene.Time();
    const float dt = time.fixedDeltaTime;
    if (!(dt > 0.0f))
        return;
    _accumulator += scaledDelta;
    int steps = 0;
    while (_accumulator + kStepEpsilon >= dt && steps < time.maxFixedStepsPerFrame) {
        Step(dt);
        _accumulator -= dt;
        ++steps;
    }
    // A frame too long for the step budget: the rest of it is dropped, not carried over.
    if (_accumulator >= dt)
        _accumulator = std::fmod(_accumulator, static_cast<double>(dt));
    if (_accumulator < 0.0)
        _accumulator = 0.0;
}

void PhysicsWorld::Step(float dt) {
    FlushRebuilds();
    PushTransforms();
    if (_cleanSlateDue)
        RebuildBulletScene();  // after the push: every object enters where it stands
    ApplyConstantForces();
    _bullet->world.stepSimulation(dt, 0, dt);
    FindMovedBodies();
    PullTransforms();
    SleepNewcomers();
    _contacts->Scan();
    RecordStartVelocities();
    _contacts->Dispatch();
}

void PhysicsWorld::SleepNewcomers() {
    for (PhysicsRecord* record : _sleepAfterStep) {
        btRigidBody& body = *record->Rigid();
        if (!record->inWorld || body.isStaticOrKinematicObject())
            continue;
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.forceActivationState(ISLAND_SLEEPING);
        record->velocityBeforeStep = glm::vec3(0.0f);
    }
    _sleepAfterStep.clear();
}

void PhysicsWorld::SyncTransforms() {
    FlushRebuilds();
    PushTransforms();
    _contacts->Dispatch();  // exits owed by colliders that changed body
}

float PhysicsWorld::FixedDeltaTime() const {
    return _scene.Time().fixedDeltaTime;
}

// ---------------------------------------------------------------- settings

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
    if (!IsFinite(gravity)) {
        Log::Error("physics: gravity must be finite");
        return;
    }
    _gravity = gravity;
    _bullet->world.setGravity(ToBullet(gravity));
    for (auto& record : _records) {
        if (record && record->kind == RecordKind::Body)
            ApplyBodySettings(*record);
    }
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    ENGINE_ASSERT(layerA >= 0 && layerA < Layers::kCount && layerB >= 0 && layerB < Layers::kCount,
                  "layers are numbered 0 to 31");
    auto set = [collide](uint32_t& row, int layer) {
        if (collide) {
            row |= 1u << layer;
        } else {
            row &= ~(1u << layer);
        }
    };
    set(_layerMasks[layerA], layerB);
    set(_layerMasks[layerB], layerA);
    // Re-entering the world drops the broadphase pairs the new masks no longer allow.
    for (size_t slot = 0; slot < _sync.size(); ++slot) {
        const SyncEntry& e = _sync[slot];
        if (e.inWorld && (e.layer == layerA || e.layer == layerB))
            Refilter(*_records[slot]);
    }
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    return (_layerMasks[layerA] >> layerB) & 1u;
}

int PhysicsWorld::SolverIterations() const {
    return _bullet->world.getSolverInfo().m_numIterations;
}

void PhysicsWorld::SetSolverIterations(int iterations) {
    _bullet->world.getSolverInfo().m_numIterations = std::max(1, iterations);
}

int PhysicsWorld::CollisionObjectCount() {
    FlushRebuilds();
    return _bullet->world.getNumCollisionObjects();
}

// ---------------------------------------------------------------- queries

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask,
                           RaycastHit& hit) {
    const float length = glm::length(direction);
    if (!(length > 0.0f))
        return false;
    const float reach = std::min(maxDistance, kMaxRayLength);
    if (!(reach > 0.0f))
        return false;
    return CastSegment(origin, origin + direction * (reach / length), mask, hit);
}

bool PhysicsWorld::CastSegment(glm::vec3 from, glm::vec3 to, LayerMask mask, RaycastHit& hit) {
    if (!IsFinite(from) || !IsFinite(to))
        return false;
    FlushRebuilds();
    FirstHitRayCallback callback(mask.bits);
    return CastWith(callback, from, to, hit);
}

int PhysicsWorld::LinecastPath(std::span<const glm::vec3> points, LayerMask mask, RaycastHit& hit) {
    if (points.size() < 2)
        return -1;
    FlushRebuilds();
    FirstHitRayCallback callback(mask.bits);
    // Segments count only between two finite, distinct points; each stretch's bounds hold the
    // points of its segments that count.
    auto counts = [&](size_t i) {
        return IsFinite(points[i - 1]) && IsFinite(points[i]) && points[i - 1] != points[i];
    };
    for (size_t first = 1; first < points.size(); first += kSegmentsPerStretch) {
        const size_t end = std::min(points.size(), first + kSegmentsPerStretch);
        glm::vec3 low(std::numeric_limits<float>::max());
        glm::vec3 high(std::numeric_limits<float>::lowest());
        bool any = false;
        for (size_t i = first; i < end; ++i) {
            if (!counts(i))
                continue;
            low = glm::min(low, glm::min(points[i - 1], points[i]));
            high = glm::max(high, glm::max(points[i - 1], points[i]));
            any = true;
        }
        if (!any)
            continue;
        _pathCandidates->Gather(_bullet->broadphase, ToBullet(low), ToBullet(high), callback);
        for (size_t i = first; i < end; ++i) {
            if (!counts(i))
                continue;
            ResetForRay(callback);
            const btVector3 a = ToBullet(points[i - 1]);
            const btVector3 b = ToBullet(points[i]);
            _pathCandidates->Cast(a, b, callback);
            if (TakeHit(callback, a, b, hit))
                return static_cast<int>(i - 1);
        }
    }
    return -1;
}

bool PhysicsWorld::CastWith(FirstHitRayCallback& callback, glm::vec3 from, glm::vec3 to,
                            RaycastHit& hit) {
    ResetForRay(callback);
    const btVector3 a = ToBullet(from);
    const btVector3 b = ToBullet(to);
    CastAlongSegment(_bullet->broadphase, a, b, callback);
    return TakeHit(callback, a, b, hit);
}

}  // namespace engine
