// Mirroring the scene into Bullet around each step.
//
// Before a step the records whose owner changed layer (LayerChanged) are refiltered, then every
// record's owner is checked in one pass over packed SyncEntry values: a changed transform
// version (Transform::WorldVersion) pushes the new pose and, if the scale changed, resizes the
// shapes. After the step only the awake bodies (FindMovedBodies) are pulled back, so a settled
// wall costs a version check and an activity check per brick and nothing else.

#include <algorithm>
#include <cmath>

#include "BulletMath.h"
#include "BulletScene.h"
#include "ColliderPose.h"
#include "ContactTracker.h"
#include "PhysicsRecord.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

bool NearlyEqual(const btTransform& a, const btTransform& b) {
    constexpr float kEpsilon = 1e-6f;
    return (a.getOrigin() - b.getOrigin()).length2() < kEpsilon * kEpsilon &&
           std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1.0f) < kEpsilon;
}

}  // namespace

void PhysicsWorld::LayerChanged(GameObject& object) {
    for (const auto& component : object.Components()) {
        PhysicsRecord* record = nullptr;
        if (auto* collider = dynamic_cast<Collider*>(component.get()))
            record = collider->_record;
        else if (auto* body = dynamic_cast<Rigidbody*>(component.get()))
            record = body->_record;
        if (!record || record->owner != &object || !record->inWorld)
            continue;
        // Rays filter by the proxy's group, so the next ray sees the new layer; the
        // broadphase pairs follow at the next push.
        if (!record->vanished) {
            record->object->getBroadphaseHandle()->m_collisionFilterGroup =
                static_cast<int>(1u << object.Layer());
        }
        _relayered.push_back(record->slot);
    }
}

void PhysicsWorld::PushTransforms() {
    // In slot order, as a walk over every record would meet them: each refilter moves its
    // object to the end of Bullet's lists, and their order is the order the solver works in.
    std::sort(_relayered.begin(), _relayered.end());
    _relayered.erase(std::unique(_relayered.begin(), _relayered.end()), _relayered.end());
    for (uint32_t slot : _relayered) {
        const SyncEntry& entry = _sync[slot];
        if (entry.inWorld && entry.owner->Layer() != entry.layer)
            Refilter(*_records[slot]);
    }
    _relayered.clear();
    for (size_t slot = 0; slot < _sync.size(); ++slot) {
        SyncEntry& entry = _sync[slot];
        if (!entry.inWorld)
            continue;
        const uint32_t version = entry.owner->transform().WorldVersion();
        if (version == entry.version && !entry.compound)
            continue;
        PhysicsRecord& record = *_records[slot];
        if (record.kind == RecordKind::Body) {
            SyncBody(record, entry, version);
        } else {
            SyncStatic(record, entry, version);
        }
    }
    // Colliders reparented under another body (or out from under one) move house now.
    if (_rehome.empty())
        return;
    for (Collider* c : _rehome) {
        if (!c->_record)
            continue;
        DetachCollider(*c);
        AttachCollider(*c, nullptr);
    }
    _rehome.clear();
    FlushRebuilds();
}

void PhysicsWorld::Refilter(PhysicsRecord& record) {
    // Re-entering is the one way Bullet rebuilds an object's broadphase pairs.
    RemoveFromWorld(record);
    InsertIntoWorld(record);
}

void PhysicsWorld::SyncStatic(PhysicsRecord& record, SyncEntry& entry, uint32_t version) {
    if (version == entry.version)
        return;
    entry.version = version;
    Collider& c = *record.colliders.front();
    if (BelongsElsewhere(c, record))
        _rehome.push_back(&c);
    const glm::vec3 scale = AbsoluteScale(c.transform());
    const bool scaled = scale != c._seenScale;
    if (scaled) {
        c._seenScale = scale;
        c.ApplyScale(*c._shape, scale);
    }
    record.object->setWorldTransform(ColliderPose(c));
    _bullet->world.updateSingleAabb(record.object.get());
    if (scaled)
        RefreshVanished(record);
}

void PhysicsWorld::SyncBody(PhysicsRecord& record, SyncEntry& entry, uint32_t version) {
    btRigidBody& body = *record.Rigid();
    const Transform& t = record.owner->transform();
    const bool moved = version != entry.version;
    if (moved) {
        entry.version = version;
        body.setWorldTransform(ToBullet(t.Position(), t.Rotation()));
        // A kinematic body keeps its previous pose as the interpolation start: Bullet turns the
        // difference into the velocity that pushes dynamic bodies. A dynamic body teleports.
        if (!body.isKinematicObject()) {
            body.setInterpolationWorldTransform(body.getWorldTransform());
            body.activate(true);
        }
    }

    bool reshaped = false;
    const btTransform toBody = body.getWorldTransform().inverse();
    for (Collider* c : record.colliders) {
        const Transform& ct = c->transform();
        const bool onBody = &ct == &t;
        if (onBody && !moved)
            continue;
        if (!onBody) {
            const uint32_t cv = ct.WorldVersion();
            if (cv == c->_seenVersion)
                continue;
            c->_seenVersion = cv;
            if (BelongsElsewhere(*c, record))
                _rehome.push_back(c);
        }
        const glm::vec3 scale = AbsoluteScale(ct);
        const bool scaled = scale != c->_seenScale;
        if (scaled) {
            c->_seenScale = scale;
            c->ApplyScale(*c->_shape, scale);
        }
        bool shifted = false;
        if (record.compound) {
            // Children on other transforms may have moved relative to the body.
            const btTransform local = toBody * ColliderPose(*c);
            shifted = !NearlyEqual(local, record.compound->getChildTransform(c->_childIndex));
            if (scaled || shifted)
                record.compound->updateChildTransform(c->_childIndex, local, false);
        }
        reshaped = reshaped || scaled || shifted;
    }
    if (reshaped) {
        if (record.compound)
            record.compound->recalculateLocalAabb();
        UpdateMassAndSweep(record);
        body.activate(true);
        _bullet->world.updateSingleAabb(&body);
        RefreshVanished(record);
    }
}

void PhysicsWorld::ResizeCollider(Collider& collider, glm::vec3 scale) {
    PhysicsRecord& record = *collider._record;
    collider._seenScale = scale;
    collider.ApplyScale(*collider._shape, scale);
    if (record.kind == RecordKind::Body) {
        if (record.compound) {
            record.compound->updateChildTransform(
                collider._childIndex, record.compound->getChildTransform(collider._childIndex),
                true);
        }
        UpdateMassAndSweep(record);
        record.object->activate(true);
    }
    if (record.inWorld)
        _bullet->world.updateSingleAabb(record.object.get());
    RefreshVanished(record);
}

void PhysicsWorld::ApplyConstantForces() {
    for (ConstantForce* force : _constantForces) {
        PhysicsRecord* record = BodyRecordOf(*force);
        if (!record || !record->inWorld)
            continue;
        btRigidBody& rigid = *record->Rigid();
        if (rigid.isStaticOrKinematicObject() || !rigid.isActive())
            continue;
        if (!IsFinite(force->force)) {
            if (!force->_reportedNonFinite) {
                Log::Error("ConstantForce on '", force->gameObject().Name(),
                           "': force is not finite");
                force->_reportedNonFinite = true;
            }
            continue;
        }
        rigid.applyCentralForce(ToBullet(force->force));
    }
}

PhysicsRecord* PhysicsWorld::BodyRecordOf(ConstantForce& force) {
    if (force._recordSlot < _records.size()) {
        PhysicsRecord* known = _records[force._recordSlot].get();
        if (known && known->serial == force._recordSerial)
            return known;
    }
    Rigidbody* body = force.gameObject().GetComponent(_bodyKinds);
    PhysicsRecord* record = body ? body->_record : nullptr;
    force._recordSlot = record ? record->slot : UINT32_MAX;
    force._recordSerial = record ? record->serial : 0;
    return record;
}

void PhysicsWorld::FindMovedBodies() {
    // The awake dynamic bodies, in the order Bullet would report them to motion states. A
    // motion state would also have Bullet interpolate a pose for each of them every step,
    // which nothing here reads.
    const btAlignedObjectArray<btRigidBody*>& bodies = _bullet->world.getNonStaticRigidBodies();
    for (int i = 0; i < bodies.size(); ++i) {
        btRigidBody* body = bodies[i];
        if (body->isActive() && !body->isStaticOrKinematicObject())
            _moved.push_back(RecordOf(body));
    }
}

void PhysicsWorld::PullTransforms() {
    // Bricks share their structure's transform as parent: invert it once, not once a brick.
    const Transform* parent = nullptr;
    glm::mat4 parentInverse{1.0f};
    glm::quat parentInverseRotation{1.0f, 0.0f, 0.0f, 0.0f};
    for (PhysicsRecord* record : _moved) {
        const btTransform& pose = record->Rigid()->getWorldTransform();
        const glm::vec3 position = ToGlm(pose.getOrigin());
        const glm::quat rotation = ToGlm(pose.getRotation());
        Transform& t = record->owner->transform();
        const Transform* p = t.Parent();
        if (!p) {
            t.SetLocalPositionAndRotation(position, rotation);
        } else {
            if (p != parent) {
                parent = p;
                parentInverse = p->WorldToLocal();
                parentInverseRotation = glm::inverse(p->Rotation());
            }
            t.SetLocalPositionAndRotation(glm::vec3(parentInverse * glm::vec4(position, 1.0f)),
                                          parentInverseRotation * rotation);
        }
        // Moving a body that is the cached parent's ancestor (nested bodies) moves the parent.
        if (parent && parent->IsChildOf(t))
            parent = nullptr;
        _sync[record->slot].version = t.WorldVersion();
    }
}

void PhysicsWorld::RecordStartVelocities() {
    // After the contact scan, which reports the velocities the step started with.
    for (PhysicsRecord* record : _moved) {
        record->velocityBeforeStep = ToGlm(record->Rigid()->getLinearVelocity());
    }
    _moved.clear();
}

}  // namespace engine
