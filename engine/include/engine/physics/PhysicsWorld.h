#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/ComponentKindMemo.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/SystemOrder.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class ConstantForce;
class ContactTracker;
class PathCandidates;
class Rigidbody;
class RigidBodyPool;
class Scene;
struct BulletPools;
struct BulletScene;
struct FirstHitRayCallback;
struct PhysicsRecord;
struct SyncEntry;
enum class RecordKind : uint8_t;

// The scene's physics: owns the Bullet world and mirrors the scene's colliders and bodies into
// it. Get it with scene.System<PhysicsWorld>(); the physics components create it on first use.
//
// Each frame's PhysicsPhase accumulates scaled time and runs fixed steps of
// Time::fixedDeltaTime (at most Time::maxFixedStepsPerFrame; a longer backlog is dropped). One
// step:
//   1. colliders and bodies added or rebuilt since the last step enter the Bullet world;
//   2. transforms that moved since the last step are pushed (kinematic bodies, teleports,
//      static colliders), scale changes resize their shapes, layer changes refilter, and
//      colliders reparented under another body (or none) join it;
//   3. ConstantForce forces are applied and Bullet steps once;
//   4. dynamic bodies that moved are pulled back into their transforms;
//   5. contacts are diffed against the previous step and their hooks run (see below).
//
// Contact hooks. A pair of Bullet objects touches when one of its manifold points is at
// distance <= 0. After each step the touching pairs are compared with the previous step's and
// the hooks run, pair by pair in the order the pairs' objects entered the world:
//   trigger pair begins -> OnTriggerEnter(other), continues -> OnTriggerStay(other) once per
//   step, ends -> OnTriggerExit(other); solid pair begins -> OnCollisionEnter(collision).
// Each side's hooks reach the active, enabled components of the collider's object and, when the
// collider hangs below a body, of the body's object. Trigger-trigger pairs do not report; solid
// pairs need at least one dynamic body. A body's compound shape is filtered by the layer of the
// body's object. All events of a step are collected before any hook
// runs, so hooks may destroy, spawn, disable and reparent freely: an event whose collider left
// the world before its turn is dropped (a trigger exit that was already due is still sent).
class PhysicsWorld final : public SceneSystem {
public:
    static constexpr int kOrder = SystemOrder::kPhysics;  // see SystemOrder.h

    static constexpr glm::vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void PhysicsPhase(float scaledDelta) override;
    void LayerChanged(GameObject& object) override;

    // One fixed step of dt seconds right now, with everything listed above (tests and
    // benchmarks drive the world directly with it).
    void Step(float dt);
    // Pushes moved transforms to Bullet now (for ray casts between steps after moving
    // colliders by hand; steps do it on their own).
    void SyncTransforms();
    // Drops the part of a step that earlier frames left over, so the next frame's steps fall
    // as they would in a world just made. What follows then steps the same however long the
    // world ran before (a level played after others, or alone).
    void RestartStepClock() { _accumulator = 0.0; }
    // Restarts the step clock and, at the next step, once what is queued has entered the
    // world, makes Bullet's world anew and puts back what is in it in the order it was made.
    // What follows then plays bit for bit as in a scene that has just loaded the same objects,
    // whatever ran before (a level played after others, or alone). `atSlate` runs then, just
    // before that step: for what else must start on the same frame and the same step (the
    // game's random stream), after what the frames before left behind has run. Contacts start
    // over with the new world: pairs that still touch begin again, without hooks for the end
    // of the old ones.
    void StartCleanSlate(std::function<void()> atSlate = {});

    glm::vec3 Gravity() const { return _gravity; }
    void SetGravity(glm::vec3 gravity);

    // The layer collision matrix, symmetric, every pair colliding by default. Affects contacts
    // and triggers; ray casts use their own mask.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;

    // Solver iterations per step (Bullet's default is 10).
    int SolverIterations() const;
    void SetSolverIterations(int iterations);

    // See Physics::Raycast and Physics::Linecast.
    bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask,
                 RaycastHit& hit);
    bool Linecast(glm::vec3 from, glm::vec3 to, LayerMask mask, RaycastHit& hit) {
        return from != to && CastSegment(from, to, mask, hit);
    }
    // Linecast along each segment of a path in turn (points[i] to points[i + 1]) up to the
    // first that meets something: its index, with `hit` filled as Linecast fills it; -1 when
    // every segment is clear. One call for a whole path does the per-call work once, which is
    // a good part of a short segment's cost.
    int LinecastPath(std::span<const glm::vec3> points, LayerMask mask, RaycastHit& hit);

    // Objects currently in the Bullet world (bodies, static colliders and triggers).
    int CollisionObjectCount();
    Scene& scene() const { return _scene; }

private:
    friend class Collider;
    friend class Rigidbody;
    friend class ConstantForce;

    // Component entry points (OnEnable/OnDisable and setters). PhysicsWorldMembership.cpp.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderShapeChanged(Collider& collider);
    void ColliderPlacementChanged(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void BodySettingsChanged(Rigidbody& body);
    void BodyTypeChanged(Rigidbody& body);
    void AddConstantForce(ConstantForce& force);
    void RemoveConstantForce(ConstantForce& force);
    float FixedDeltaTime() const;

    // Records: which Bullet object stands for which components. PhysicsWorldMembership.cpp.
    PhysicsRecord& NewRecord(RecordKind kind, GameObject& owner);
    void ReleaseRecord(PhysicsRecord& record);
    void QueueRebuild(PhysicsRecord& record);
    void FlushRebuilds() {
        if (!_rebuildQueue.empty())
            FlushRebuildQueue();
    }
    void FlushRebuildQueue();
    void Rebuild(PhysicsRecord& record);
    void InsertIntoWorld(PhysicsRecord& record);
    void RemoveFromWorld(PhysicsRecord& record);
    void AttachCollider(Collider& collider, Rigidbody* exclude);
    void DetachCollider(Collider& collider);
    Rigidbody* BodyAbove(const Collider& collider, const Rigidbody* exclude) const;
    bool BelongsElsewhere(const Collider& collider, const PhysicsRecord& record) const;
    void RetargetTriggersBelow(Rigidbody& body, const Rigidbody* exclude);
    void ApplyBodySettings(PhysicsRecord& record);
    void UpdateMassAndSweep(PhysicsRecord& record);

    // Per step. PhysicsWorldSync.cpp.
    void PushTransforms();
    void SyncStatic(PhysicsRecord& record, SyncEntry& entry, uint32_t version);
    void SyncBody(PhysicsRecord& record, SyncEntry& entry, uint32_t version);
    void Refilter(PhysicsRecord& record);
    // After a collider's scale changed: refilters the record when it has just shrunk to
    // nothing or grown back.
    void RefreshVanished(PhysicsRecord& record);
    static bool AllVanished(const PhysicsRecord& record);
    void ResizeCollider(Collider& collider, glm::vec3 scale);
    void ApplyConstantForces();
    PhysicsRecord* BodyRecordOf(ConstantForce& force);
    void FindMovedBodies();
    void PullTransforms();
    void SleepNewcomers();
    void RecordStartVelocities();

    // The clean slate itself. PhysicsWorldCleanSlate.cpp.
    void RebuildBulletScene();

    bool CastSegment(glm::vec3 from, glm::vec3 to, LayerMask mask, RaycastHit& hit);
    // One ray of a cast, finite and already flushed, with a callback made for the mask.
    bool CastWith(FirstHitRayCallback& callback, glm::vec3 from, glm::vec3 to, RaycastHit& hit);

    Scene& _scene;
    std::unique_ptr<BulletPools> _pools;  // before _bullet: every world is made on them
    std::unique_ptr<BulletScene> _bullet;
    std::unique_ptr<RigidBodyPool> _bodies;  // before _records: outlives their bodies
    std::unique_ptr<ContactTracker> _contacts;
    std::unique_ptr<PathCandidates> _pathCandidates;       // LinecastPath's scratch
    std::vector<std::unique_ptr<PhysicsRecord>> _records;  // by slot; null = free
    std::vector<SyncEntry> _sync;                          // by slot
    std::vector<uint32_t> _freeSlots;
    std::vector<PhysicsRecord*> _rebuildQueue;
    std::vector<PhysicsRecord*> _moved;  // dynamic bodies the last step moved
    // Bodies that sleep at start: they take one step awake, so that their contacts with what
    // they rest on and what rests on them are known (a sleeping brick wakes with the brick it
    // stands on), and are put to sleep after it.
    std::vector<PhysicsRecord*> _sleepAfterStep;
    std::vector<ConstantForce*> _constantForces;
    ComponentKindMemo<Rigidbody> _bodyKinds;  // finds each force's body without a dynamic_cast
    std::vector<Collider*> _rehome;           // found reparented during a push
    std::vector<uint32_t> _relayered;         // slots whose owner changed layer since the push
    uint32_t _layerMasks[Layers::kCount];     // row n: layers that layer n collides with
    glm::vec3 _gravity = kDefaultGravity;
    double _accumulator = 0.0;
    bool _cleanSlateDue = false;  // StartCleanSlate was called; the next step rebuilds
    std::function<void()> _atSlate;
    uint32_t _nextSerial = 1;
};

}  // namespace engine
