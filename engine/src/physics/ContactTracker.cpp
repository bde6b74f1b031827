/*
 * Turns Bullet's contact manifolds into enter, stay and exit events and calls the matching
 * component hooks. Scan compares the pairs touching now with those of the last scan and queues
 * events; Dispatch later delivers them in queue order, so hooks do not run in the middle of a
 * scan. The list of touching pairs stays sorted by the serials of the two objects, which sets the
 * event order without regard to manifold order. Forget removes an object from both the pairs and
 * the waiting events.
 */
#include "ContactTracker.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <algorithm>

#include "BulletMath.h"
#include "PhysicsRecord.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

uint32_t SerialOf(const btCollisionObject* object) {
    return static_cast<uint32_t>(object->getUserIndex());
}

// The smaller serial goes in the high half, so both argument orders give the same key: serials 5
// and 2 give (2 << 32) | 5. Sorting by key sorts by the smaller serial first.
uint64_t OrderOf(uint32_t a, uint32_t b) {
    if (a > b)
        std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}

bool Involves(uint64_t order, uint32_t serial) {
    return static_cast<uint32_t>(order >> 32) == serial || static_cast<uint32_t>(order) == serial;
}

// Dynamic bodies report the velocity stored before the step, since their current one may already
// include the response to this contact. Kinematic bodies report Bullet's value, and records that
// are not bodies count as still.
glm::vec3 VelocityOf(const PhysicsRecord& record) {
    if (record.kind != RecordKind::Body)
        return glm::vec3(0.0f);
    if (record.object->isKinematicObject())
        return ToGlm(record.Rigid()->getLinearVelocity());
    return record.velocityBeforeStep;
}

}  // namespace

void ContactTracker::Scan() {
    FindTouching();
    if (_foundIds == _lastIds) {
        // Same pairs in the same manifold order as last step: nothing began or ended.
        QueueStays();
        return;
    }
    Diff();
    // Only after Diff, which reads _foundIds side by side with _found.
    _lastIds.swap(_foundIds);
}

void ContactTracker::FindTouching() {
    _found.clear();
    _foundIds.clear();
    const int manifolds = _dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = _dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        for (int p = 0; p < points; ++p) {
            // Bullet keeps points of shapes that are close but still apart, with a positive
            // distance. The first point at or below zero makes the manifold count, and later
            // points are not looked at.
            if (m->getContactPoint(p).getDistance() <= 0.0f) {
                // The order stays 0 until Diff computes it, which it does only for new pairs.
                _found.push_back({0, m, p});
                _foundIds.push_back(ObjectPairTable::Of(m->getBody0(), m->getBody1()));
                break;
            }
        }
    }
}

void ContactTracker::Diff() {
    // Which of last step's pairs still touch, and which pairs are new. Compound bodies may
    // touch through several manifolds: each pair counts once.
    constexpr uint32_t kNew = 0xFFFFFFFFu;
    // The table maps a pair of objects to its index in _touching, or to kNew if this scan is the
    // first to see it.
    _table.Reset(_touching.size() + _found.size());
    for (size_t i = 0; i < _touching.size(); ++i) {
        _table.Insert(_touching[i].objects, static_cast<uint32_t>(i));
    }
    _stillTouching.assign(_touching.size(), 0);
    _entering.clear();
    for (size_t k = 0; k < _found.size(); ++k) {
        Found& f = _found[k];
        const ObjectPairTable::ObjectPair key = _foundIds[k];
        if (const uint32_t* at = _table.Find(key)) {
            if (*at != kNew)
                _stillTouching[*at] = 1;
            continue;
        }
        // A second manifold of the same pair now finds kNew and is skipped, so only one enter is
        // queued.
        _table.Insert(key, kNew);
        f.order = OrderOf(SerialOf(f.manifold->getBody0()), SerialOf(f.manifold->getBody1()));
        _entering.push_back(f);
    }
    // Only the new pairs need sorting; the old ones are kept in key order.
    std::sort(_entering.begin(), _entering.end(),
              [](const Found& x, const Found& y) { return x.order < y.order; });

    _nextTouching.clear();
    size_t i = 0;
    size_t j = 0;
    // Merges two sorted lists into a third. With old keys 3 and 7, where 7 has parted, and new key
    // 5, it handles 3 as a stay, 5 as an enter and 7 as an exit, and keeps 3 and 5. Solid pairs
    // stay and part without an event.
    while (i < _touching.size() || j < _entering.size()) {
        if (j == _entering.size() ||
            (i < _touching.size() && _touching[i].order < _entering[j].order)) {
            const Pair& pair = _touching[i];
            if (_stillTouching[i]) {
                if (pair.trigger)
                    QueueFromPair(EventKind::TriggerStay, pair);
                // The pair is carried over as it began, so its colliders stay the same even if
                // other children of a compound now make the contact.
                _nextTouching.push_back(pair);
            } else if (pair.trigger) {
                QueueFromPair(EventKind::TriggerExit, pair);
            }
            ++i;
        } else {
            _nextTouching.push_back(BeginPair(_entering[j]));
            ++j;
        }
    }
    _touching.swap(_nextTouching);
    _triggerPairs = static_cast<int>(
        std::count_if(_touching.begin(), _touching.end(), [](const Pair& p) { return p.trigger; }));
}

void ContactTracker::QueueStays() {
    // The count spares a walk over the pairs when none is a trigger, so code that changes
    // _touching must keep it right.
    if (_triggerPairs == 0)
        return;
    for (const Pair& pair : _touching) {
        if (pair.trigger)
            QueueFromPair(EventKind::TriggerStay, pair);
    }
}

void ContactTracker::QueueFromPair(EventKind kind, const Pair& pair) {
    Event e{};
    e.kind = kind;
    e.order = pair.order;
    e.colliderA = pair.colliderA;
    e.colliderB = pair.colliderB;
    e.bodyA = pair.a->body;
    e.bodyB = pair.b->body;
    _events.push_back(e);
}

ContactTracker::Pair ContactTracker::BeginPair(const Found& found) {
    const btPersistentManifold& m = *found.manifold;
    const btManifoldPoint& point = m.getContactPoint(found.point);
    const PhysicsRecord* r0 = RecordOf(m.getBody0());
    const PhysicsRecord* r1 = RecordOf(m.getBody1());
    Collider* c0 = ColliderAt(*r0, point.m_index0);
    Collider* c1 = ColliderAt(*r1, point.m_index1);
    // Bullet's normal points from body 1 toward body 0.
    glm::vec3 normalTo0 = ToGlm(point.m_normalWorldOnB);
    // Side A is the lower serial, matching the key. The normal must flip along with the records
    // and colliders to keep pointing toward A.
    bool swapped = r0->serial > r1->serial;
    if (swapped) {
        std::swap(r0, r1);
        std::swap(c0, c1);
        normalTo0 = -normalTo0;
    }
    Pair pair;
    pair.order = found.order;
    pair.objects = ObjectPairTable::Of(m.getBody0(), m.getBody1());
    pair.a = r0;
    pair.b = r1;
    pair.colliderA = c0;
    pair.colliderB = c1;
    // One object without contact response is enough to make the whole pair a trigger.
    pair.trigger = !r0->object->hasContactResponse() || !r1->object->hasContactResponse();
    Event e{};
    e.kind = pair.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter;
    e.order = pair.order;
    e.colliderA = c0;
    e.colliderB = c1;
    e.bodyA = r0->body;
    e.bodyB = r1->body;
    // Halfway between the contact points on the two surfaces, which differ when the shapes
    // overlap.
    e.point = 0.5f * (ToGlm(point.getPositionWorldOnA()) + ToGlm(point.getPositionWorldOnB()));
    e.normalToA = normalTo0;
    e.velocityA = VelocityOf(*r0);
    e.velocityB = VelocityOf(*r1);
    _events.push_back(e);
    return pair;
}

void ContactTracker::Dispatch() {
    // A hook that calls Dispatch returns at once; the outer loop rereads the size and delivers
    // whatever was queued meanwhile.
    if (_dispatching)
        return;
    _dispatching = true;
    while (_next < _events.size()) {
        // A copy: hooks may queue more events and grow the vector.
        Event e = _events[_next++];
        if (!e.cancelled)
            Deliver(e);
    }
    _events.clear();
    _cancelledEnters.clear();
    _next = 0;
    _dispatching = false;
}

void ContactTracker::Deliver(const Event& e) {
    DeliverSide(e.kind, *e.colliderA, e.bodyA, *e.colliderB, e.bodyB, e, true);
    DeliverSide(e.kind, *e.colliderB, e.bodyB, *e.colliderA, e.bodyA, e, false);
}

void ContactTracker::DeliverSide(EventKind kind, Collider& self, Rigidbody* selfBody,
                                 Collider& other, Rigidbody* otherBody, const Event& e,
                                 bool sideA) {
    Collision collision;
    if (kind == EventKind::CollisionEnter) {
        collision.collider = &other;
        collision.gameObject = &other.gameObject();
        collision.rigidbody = otherBody;
        collision.point = e.point;
        // Each side sees the normal pointing toward itself and the other's velocity relative to
        // its own. If A moves at (3, 0, 0) and B is still, A gets (-3, 0, 0) and B gets (3, 0, 0).
        collision.normal = sideA ? e.normalToA : -e.normalToA;
        collision.relativeVelocity = sideA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
    }
    GameObject& own = self.gameObject();
    CallHooks(own, kind, other, &collision);
    // The body may sit on another object than its collider. That object's components hear of the
    // event too, and the check keeps a shared object from being called twice.
    if (selfBody && &selfBody->gameObject() != &own) {
        CallHooks(selfBody->gameObject(), kind, other, &collision);
    }
}

void ContactTracker::CallHooks(GameObject& object, EventKind kind, Collider& other,
                               const Collision* collision) {
    const auto& components = object.Components();
    // By index: a hook may add components to this object.
    for (size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        // Tested just before each call, so a component that an earlier hook switched off is passed
        // over.
        if (!c.IsActiveAndEnabled())
            continue;
        switch (kind) {
            case EventKind::TriggerEnter:
                c.OnTriggerEnter(other);
                break;
            case EventKind::TriggerStay:
                c.OnTriggerStay(other);
                break;
            case EventKind::TriggerExit:
                c.OnTriggerExit(other);
                break;
            case EventKind::CollisionEnter:
                c.OnCollisionEnter(*collision);
                break;
        }
    }
}

void ContactTracker::Forget(const PhysicsRecord& record) {
    const uint32_t serial = record.serial;
    // Events before _next have already been taken out for delivery. Waiting enters and stays are
    // cancelled, while waiting exits are still delivered.
    for (size_t i = _next; i < _events.size(); ++i) {
        Event& e = _events[i];
        if (e.cancelled || !Involves(e.order, serial))
            continue;
        if (e.kind == EventKind::TriggerEnter || e.kind == EventKind::CollisionEnter) {
            e.cancelled = true;
            // Remembered so that a pair whose enter was never delivered does not get an exit
            // below.
            _cancelledEnters.push_back(e.order);
        } else if (e.kind == EventKind::TriggerStay) {
            e.cancelled = true;
        }
    }
    // The predicate also queues exits and lowers the count, which works because std::remove_if
    // applies it exactly once to each element.
    auto ends = [&](const Pair& pair) {
        if (!Involves(pair.order, serial))
            return false;
        bool announced = std::find(_cancelledEnters.begin(), _cancelledEnters.end(), pair.order) ==
                         _cancelledEnters.end();
        if (pair.trigger && announced)
            QueueFromPair(EventKind::TriggerExit, pair);
        if (pair.trigger)
            --_triggerPairs;
        return true;
    };
    _touching.erase(std::remove_if(_touching.begin(), _touching.end(), ends), _touching.end());
    // Its object's pointer may come back as another object's: compare the next scan in full.
    _lastIds.clear();
}

// Finds the partners through _touching, so it must run before Forget drops the record's pairs.
void ContactTracker::WakePartners(const PhysicsRecord& record) {
    auto wake = [](const PhysicsRecord& other) {
        if (other.IsDynamicBody())
            other.object->activate(true);
    };
    for (const Pair& pair : _touching) {
        if (pair.a == &record)
            wake(*pair.b);
        if (pair.b == &record)
            wake(*pair.a);
    }
}

// The touch goes on under the new collider: no exit or enter is queued, and the keys stay valid
// because they come from the objects' serials.
void ContactTracker::ReplaceCollider(const Collider& gone, Collider& replacement) {
    for (Pair& pair : _touching) {
        if (pair.colliderA == &gone)
            pair.colliderA = &replacement;
        if (pair.colliderB == &gone)
            pair.colliderB = &replacement;
    }
}

// Queues no exits. _dispatching is left alone: if a hook calls this, the outer Dispatch finds the
// queue empty and resets the flag itself.
void ContactTracker::Clear() {
    _touching.clear();
    _events.clear();
    _cancelledEnters.clear();
    _lastIds.clear();
    _next = 0;
    _triggerPairs = 0;
}

}  // namespace engine
