#pragma once

#include <cstdint>
#include <vector>

#include "ObjectPairTable.h"
#include "engine/core/Math.h"

class btCollisionDispatcher;
class btPersistentManifold;

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
struct Collision;
struct PhysicsRecord;

// Turns Bullet's manifolds into contact hooks. After each step Scan() lists the pairs of
// objects that touch (a manifold point at distance <= 0), compares them with the previous
// step's list and queues enter/stay/exit events in pair order (the pair's two serials, lower
// first); Dispatch() then runs the hooks. Hooks may remove colliders (Forget), which cancels
// their undelivered events and queues the exits they owe; those run in the same Dispatch.
//
// Cost when nothing changes: one walk over the manifolds and a comparison of two arrays.
class ContactTracker {
public:
    explicit ContactTracker(btCollisionDispatcher& dispatcher) : _dispatcher(dispatcher) {}

    void Scan();
    // Runs the queued hooks. A call made from inside a hook returns at once: the outer call
    // delivers what was queued meanwhile.
    void Dispatch();

    // The record leaves the world: its pairs end. Exits are queued for trigger pairs whose
    // enter was delivered; its undelivered enters and stays are dropped.
    void Forget(const PhysicsRecord& record);
    // Wakes the dynamic bodies touching `record` (it is about to leave or change shape, and
    // Bullet would leave a sleeping stack hanging in the air).
    void WakePartners(const PhysicsRecord& record);
    // `gone` left a body that keeps other colliders: its pairs now name `replacement`.
    void ReplaceCollider(const Collider& gone, Collider& replacement);
    // Drops everything without hooks (world teardown).
    void Clear();

private:
    enum class EventKind : uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };

    struct Pair {
        uint64_t order;  // the two serials, lower first: events go in this order
        ObjectPairTable::ObjectPair objects;  // the two Bullet objects, for the diff's lookups
        const PhysicsRecord* a;               // lower serial
        const PhysicsRecord* b;
        Collider* colliderA;
        Collider* colliderB;
        bool trigger;
    };
    struct Found {
        uint64_t order;  // set for new pairs only
        const btPersistentManifold* manifold;
        int point;
    };
    struct Event {
        EventKind kind;
        bool cancelled;
        uint64_t order;
        Collider* colliderA;
        Collider* colliderB;
        Rigidbody* bodyA;
        Rigidbody* bodyB;
        glm::vec3 point;      // collisions only
        glm::vec3 normalToA;  // from B toward A
        glm::vec3 velocityA;
        glm::vec3 velocityB;
    };

    void FindTouching();
    void Diff();
    void QueueStays();
    void QueueFromPair(EventKind kind, const Pair& pair);
    // A new touching pair, with its enter event queued.
    Pair BeginPair(const Found& found);
    void Deliver(const Event& event);
    void DeliverSide(EventKind kind, Collider& self, Rigidbody* selfBody, Collider& other,
                     Rigidbody* otherBody, const Event& event, bool sideA);
    static void CallHooks(GameObject& object, EventKind kind, Collider& other,
                          const Collision* collision);

    btCollisionDispatcher& _dispatcher;
    std::vector<Pair> _touching;      // sorted by key
    std::vector<Pair> _nextTouching;  // scratch for the merge
    // Pairs are known by their two Bullet objects' addresses, read off the manifold without
    // touching the objects. Addresses are stable identities between two scans: Forget (the only
    // way a record's object dies) clears _lastIds. The no-change test compares this step's
    // touching pairs in manifold order with the previous step's.
    std::vector<Found> _found;            // this step, manifold order
    std::vector<Found> _entering;         // the pairs among them that are new, sorted
    std::vector<uint8_t> _stillTouching;  // by index in _touching
    ObjectPairTable _table;               // _touching's keys, for the diff
    std::vector<ObjectPairTable::ObjectPair> _foundIds;  // this step's pairs in manifold order
    std::vector<ObjectPairTable::ObjectPair> _lastIds;   // the previous step's
    std::vector<Event> _events;
    std::vector<uint64_t> _cancelledEnters;
    size_t _next = 0;  // next event to deliver
    int _triggerPairs = 0;
    bool _dispatching = false;
};

}  // namespace engine
