// Which Bullet object each collider and body is part of, and rebuilding those objects.
//
// Structural changes (a collider joins or leaves a body, a body turns kinematic) take the
// object out of the Bullet world at once and rebuild it before the next step or query, so a
// burst of changes costs one rebuild. A rebuild keeps the record's serial: contacts that
// survive it raise no events. Bodies touching an object that leaves or changes are woken, so
// a sleeping stack does not hang in the air.

#include <algorithm>
#include <cmath>
#include <utility>

#include "BodyFactors.h"
#include "BulletMath.h"
#include "BulletScene.h"
#include "ColliderPose.h"
#include "ContactTracker.h"
#include "PhysicsRecord.h"
#include "ShapeLimits.h"
#include "engine/content/ContentLimits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PortableMath.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Children up to which a compound keeps Bullet's tree of child bounds (more than any body of
// the game has; few enough that a degenerate tree stays cheap).
constexpr size_t kCompoundTreeChildren = 64;

// Bullet damps by v *= (1 - d)^dt; our drag scales the velocity by max(0, 1 - drag * dt) per
// fixed step.
float BulletDamping(float drag, float dt) {
    const float perStep = std::max(0.0f, 1.0f - drag * dt);
    return 1.0f - portable::Pow(perStep, 1.0f / dt);
}

}  // namespace

bool PhysicsWorld::AllVanished(const PhysicsRecord& record) {
    if (record.colliders.empty())
        return false;
    for (const Collider* c : record.colliders) {
        const glm::vec3 scale = glm::abs(c->_seenScale);
        if (std::max(scale.x, std::max(scale.y, scale.z)) >= kVanishedScale)
            return false;
    }
    return true;
}

void PhysicsWorld::RefreshVanished(PhysicsRecord& record) {
    if (record.inWorld && AllVanished(record) != record.vanished)
        Refilter(record);  // re-entering sets the flag and the filter
}

// ---------------------------------------------------------------- records

PhysicsRecord& PhysicsWorld::NewRecord(RecordKind kind, GameObject& owner) {
    uint32_t slot;
    if (!_freeSlots.empty()) {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(_records.size());
        _records.emplace_back();
        _sync.emplace_back();
    }
    auto record = std::make_unique<PhysicsRecord>();
    record->kind = kind;
    record->slot = slot;
    record->serial = _nextSerial++;
    record->owner = &owner;
    if (kind == RecordKind::Body) {
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, nullptr);
        record->object = {_bodies->Create(info), CollisionObjectDeleter{_bodies.get()}};
    } else {
        record->object.reset(new btCollisionObject());
    }
    record->object->setUserPointer(record.get());
    record->object->setUserIndex(static_cast<int>(record->serial));
    _sync[slot] = SyncEntry{};
    _sync[slot].owner = &owner;
    _records[slot] = std::move(record);
    return *_records[slot];
}

void PhysicsWorld::ReleaseRecord(PhysicsRecord& record) {
    std::erase(_sleepAfterStep, &record);
    if (record.inWorld)
        RemoveFromWorld(record);
    if (record.rebuildQueued) {
        _rebuildQueue.erase(std::find(_rebuildQueue.begin(), _rebuildQueue.end(), &record));
    }
    const uint32_t slot = record.slot;
    _sync[slot] = SyncEntry{};
    _records[slot].reset();
    _freeSlots.push_back(slot);
}

void PhysicsWorld::QueueRebuild(PhysicsRecord& record) {
    if (record.inWorld) {
        _contacts->WakePartners(record);
        RemoveFromWorld(record);
    }
    if (record.rebuildQueued)
        return;
    record.rebuildQueued = true;
    _rebuildQueue.push_back(&record);
}

void PhysicsWorld::FlushRebuildQueue() {
    for (PhysicsRecord* record : _rebuildQueue) {
        record->rebuildQueued = false;
        Rebuild(*record);
        InsertIntoWorld(*record);
    }
    _rebuildQueue.clear();
}

void PhysicsWorld::Rebuild(PhysicsRecord& record) {
    SyncEntry& entry = _sync[record.slot];
    btCollisionObject& object = *record.object;
    const int keptFlags = object.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT |
                                                         btCollisionObject::CF_KINEMATIC_OBJECT |
                                                         btCollisionObject::CF_NO_CONTACT_RESPONSE);
    Transform& t = record.owner->transform();
    entry.version = t.WorldVersion();
    // The hierarchy may have changed since the colliders were attached: sizes follow the
    // scale now, and a collider that belongs to another body moves there with the next push.
    bool resized = false;
    for (Collider* c : record.colliders) {
        const glm::vec3 scale = AbsoluteScale(c->transform());
        if (scale != c->_seenScale) {
            c->_seenScale = scale;
            c->ApplyScale(*c->_shape, scale);
            resized = true;
        }
        if (BelongsElsewhere(*c, record))
            _rehome.push_back(c);
    }
    if (resized)
        object.activate(true);  // a sleeping brick that shrank must settle again

    if (record.kind != RecordKind::Body) {
        Collider& c = *record.colliders.front();
        object.setCollisionShape(c._shape.get());
        const btTransform pose = ColliderPose(c);
        object.setWorldTransform(pose);
        object.setInterpolationWorldTransform(pose);
        // A trigger below a body moves every step: kinematic, never asleep. Static objects
        // sleep, so Bullet skips their pairs with sleeping bodies.
        const bool moving = record.kind == RecordKind::Trigger && record.body;
        int flags = keptFlags | (moving ? btCollisionObject::CF_KINEMATIC_OBJECT
                                        : btCollisionObject::CF_STATIC_OBJECT);
        if (record.kind == RecordKind::Trigger)
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        object.setCollisionFlags(flags);
        object.forceActivationState(moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        entry.compound = false;
        return;
    }

    btRigidBody& body = *record.Rigid();
    const btTransform pose = ToBullet(t.Position(), t.Rotation());
    Collider* single = record.colliders.size() == 1 ? record.colliders.front() : nullptr;
    if (single && &single->gameObject() == record.owner && single->Center() == glm::vec3(0.0f)) {
        record.compound.reset();
        single->_childIndex = -1;
        body.setCollisionShape(single->_shape.get());
    } else {
        // Built anew: a compound's child indices must match `colliders`. Bullet's tree of
        // child bounds degenerates into a list when many children share one box (each insert
        // then walks them all), so a large compound goes without it and stays linear.
        const bool childTree = record.colliders.size() <= kCompoundTreeChildren;
        auto compound =
            std::make_unique<btCompoundShape>(childTree, static_cast<int>(record.colliders.size()));
        const btTransform toBody = pose.inverse();
        for (size_t i = 0; i < record.colliders.size(); ++i) {
            Collider& c = *record.colliders[i];
            c._childIndex = static_cast<int>(i);
            c._seenVersion = c.transform().WorldVersion();
            compound->addChildShape(toBody * ColliderPose(c), c._shape.get());
        }
        body.setCollisionShape(compound.get());
        record.compound = std::move(compound);
    }
    entry.compound = record.compound != nullptr;
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    body.setCollisionFlags(keptFlags);
    ApplyBodySettings(record);
}

void PhysicsWorld::InsertIntoWorld(PhysicsRecord& record) {
    SyncEntry& entry = _sync[record.slot];
    entry.layer = record.owner->Layer();
    record.vanished = AllVanished(record);
    const int group = record.vanished ? 0 : static_cast<int>(1u << entry.layer);
    const int mask = record.vanished ? 0 : static_cast<int>(_layerMasks[entry.layer]);
    if (record.kind == RecordKind::Body) {
        _bullet->world.addRigidBody(record.Rigid(), group, mask);
        if (record.sleepOnInsert && !record.Rigid()->isStaticOrKinematicObject())
            _sleepAfterStep.push_back(&record);
        record.sleepOnInsert = false;
    } else {
        _bullet->world.addCollisionObject(record.object.get(), group, mask);
    }
    record.inWorld = true;
    entry.inWorld = true;
}

void PhysicsWorld::RemoveFromWorld(PhysicsRecord& record) {
    if (record.kind == RecordKind::Body) {
        _bullet->world.removeRigidBody(record.Rigid());
    } else {
        _bullet->world.removeCollisionObject(record.object.get());
    }
    record.inWorld = false;
    _sync[record.slot].inWorld = false;
}

// ---------------------------------------------------------------- colliders and bodies

Rigidbody* PhysicsWorld::BodyAbove(const Collider& collider, const Rigidbody* exclude) const {
    for (const Transform* t = &collider.transform(); t; t = t->Parent()) {
        for (const auto& component : t->gameObject().Components()) {
            auto* body = dynamic_cast<Rigidbody*>(component.get());
            if (body && body != exclude && body->_record)
                return body;
        }
    }
    return nullptr;
}

bool PhysicsWorld::BelongsElsewhere(const Collider& collider, const PhysicsRecord& record) const {
    Rigidbody* above = BodyAbove(collider, nullptr);
    return record.kind == RecordKind::Static ? above != nullptr : above != record.body;
}

void PhysicsWorld::AttachCollider(Collider& collider, Rigidbody* exclude) {
    Rigidbody* body = BodyAbove(collider, exclude);
    PhysicsRecord* record;
    if (collider._isTrigger) {
        record = &NewRecord(RecordKind::Trigger, collider.gameObject());
        record->body = body;
        record->colliders.push_back(&collider);
    } else if (body) {
        record = body->_record;
        record->colliders.push_back(&collider);
    } else {
        record = &NewRecord(RecordKind::Static, collider.gameObject());
        record->colliders.push_back(&collider);
    }
    collider._record = record;
    collider._childIndex = -1;
    QueueRebuild(*record);
}

void PhysicsWorld::DetachCollider(Collider& collider) {
    PhysicsRecord& record = *collider._record;
    collider._record = nullptr;
    collider._childIndex = -1;
    std::erase(_rehome, &collider);  // a rebuild may have listed it; it may not outlive us
    _contacts->WakePartners(record);
    if (record.kind != RecordKind::Body) {
        _contacts->Forget(record);
        ReleaseRecord(record);
        return;
    }
    auto& list = record.colliders;
    list.erase(std::find(list.begin(), list.end(), &collider));
    if (list.empty()) {
        _contacts->Forget(record);  // a body with no shape touches nothing
    } else {
        _contacts->ReplaceCollider(collider, *list.front());
    }
    QueueRebuild(record);
}

void PhysicsWorld::RetargetTriggersBelow(Rigidbody& body, const Rigidbody* exclude) {
    std::vector<Collider*> below;
    body.gameObject().GetComponentsInChildren<Collider>(below, true);
    for (Collider* c : below) {
        PhysicsRecord* record = c->_record;
        if (!record || record->kind != RecordKind::Trigger)
            continue;
        Rigidbody* now = BodyAbove(*c, exclude);
        if (now == record->body)
            continue;
        record->body = now;
        QueueRebuild(*record);
    }
}

void PhysicsWorld::AddCollider(Collider& collider) {
    collider._world = this;
    if (collider._record)
        return;
    if (!collider._shape) {
        collider._shape = collider.CreateShape();
        if (!collider._shape)
            return;  // CreateShape logged why
    }
    if (Rigidbody* body = BodyAbove(collider, nullptr);
        body && !collider._isTrigger &&
        body->_record->colliders.size() >= ContentLimits::kMaxCollidersPerBody) {
        if (!std::exchange(body->_record->colliderCapReported, true)) {
            Log::Error("Physics: '", body->gameObject().Name(), "' already has ",
                       ContentLimits::kMaxCollidersPerBody,
                       " colliders; further ones are left out (the first on '",
                       collider.gameObject().Name(), "')");
        }
        return;
    }
    Transform& t = collider.transform();
    collider._seenScale = AbsoluteScale(t);
    collider.ApplyScale(*collider._shape, collider._seenScale);
    collider._seenVersion = t.WorldVersion();
    AttachCollider(collider, nullptr);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (collider._record)
        DetachCollider(collider);
    collider._world = nullptr;
    _contacts->Dispatch();
}

void PhysicsWorld::ColliderShapeChanged(Collider& collider) {
    if (collider._record)
        ResizeCollider(collider, collider._seenScale);
}

void PhysicsWorld::ColliderPlacementChanged(Collider& collider) {
    PhysicsRecord& record = *collider._record;
    if (record.kind == RecordKind::Body) {
        QueueRebuild(record);  // the offset may turn a single shape into a compound
        return;
    }
    if (!record.inWorld)
        return;  // placed when it is rebuilt
    SyncEntry& entry = _sync[record.slot];
    entry.version = 0;
    SyncStatic(record, entry, collider.transform().WorldVersion());
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    body._world = this;
    if (body._record)
        return;
    PhysicsRecord& record = NewRecord(RecordKind::Body, body.gameObject());
    record.body = &body;
    body._record = &record;
    btRigidBody& rigid = *record.Rigid();
    rigid.setLinearVelocity(ToBullet(body._velocity));
    rigid.setAngularVelocity(ToBullet(body._angularVelocity));
    record.velocityBeforeStep = body._velocity;
    record.sleepOnInsert = body._sleepAtStart && !body._isKinematic &&
                           body._velocity == glm::vec3(0.0f) &&
                           body._angularVelocity == glm::vec3(0.0f);

    // Adopt the colliders below that now belong to this body rather than to the world or an
    // outer body, and the triggers that now hang below it.
    std::vector<Collider*> below;
    body.gameObject().GetComponentsInChildren<Collider>(below, true);
    for (Collider* c : below) {
        if (!c->_record || c->_isTrigger || BodyAbove(*c, nullptr) != &body)
            continue;
        DetachCollider(*c);
        AttachCollider(*c, nullptr);
    }
    RetargetTriggersBelow(body, nullptr);
    QueueRebuild(record);
    _contacts->Dispatch();
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    PhysicsRecord* record = body._record;
    if (!record) {
        body._world = nullptr;
        return;
    }
    body._velocity = ToGlm(record->Rigid()->getLinearVelocity());
    body._angularVelocity = ToGlm(record->Rigid()->getAngularVelocity());
    _contacts->WakePartners(*record);
    _contacts->Forget(*record);
    std::vector<Collider*> orphans = std::move(record->colliders);
    body._record = nullptr;
    ReleaseRecord(*record);
    // Its colliders fall back to an outer body or become static; those on their way out of
    // the scene just leave.
    for (Collider* c : orphans) {
        c->_record = nullptr;
        c->_childIndex = -1;
        if (c->IsActiveAndEnabled())
            AttachCollider(*c, &body);
    }
    RetargetTriggersBelow(body, &body);
    body._world = nullptr;
    _contacts->Dispatch();
}

void PhysicsWorld::BodySettingsChanged(Rigidbody& body) {
    if (body._record)
        ApplyBodySettings(*body._record);
}

void PhysicsWorld::BodyTypeChanged(Rigidbody& body) {
    if (!body._record)
        return;
    btRigidBody& rigid = *body._record->Rigid();
    rigid.setLinearVelocity(btVector3(0, 0, 0));
    rigid.setAngularVelocity(btVector3(0, 0, 0));
    body._record->velocityBeforeStep = glm::vec3(0.0f);
    QueueRebuild(*body._record);  // flags and mass change the body's place in Bullet's lists
}

void PhysicsWorld::AddConstantForce(ConstantForce& force) {
    force._world = this;
    if (std::find(_constantForces.begin(), _constantForces.end(), &force) ==
        _constantForces.end()) {
        _constantForces.push_back(&force);
    }
}

void PhysicsWorld::RemoveConstantForce(ConstantForce& force) {
    auto it = std::find(_constantForces.begin(), _constantForces.end(), &force);
    if (it != _constantForces.end())
        _constantForces.erase(it);
    force._world = nullptr;
}

// ---------------------------------------------------------------- body settings

void PhysicsWorld::ApplyBodySettings(PhysicsRecord& record) {
    const Rigidbody& settings = *record.body;
    btRigidBody& body = *record.Rigid();
    const int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (settings._isKinematic) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(flags);
        if (body.getActivationState() == DISABLE_DEACTIVATION) {
            body.forceActivationState(ACTIVE_TAG);
            body.setDeactivationTime(0.0f);
        }
    }
    UpdateMassAndSweep(record);
    const float dt = FixedDeltaTime();
    body.setDamping(BulletDamping(settings._drag, dt), BulletDamping(settings._angularDrag, dt));
    body.setLinearFactor(ToBullet(LinearFactor(settings._constraints)));
    body.setAngularFactor(ToBullet(AngularFactor(settings._constraints)));
    // Our gravity, not the world's: the world would overwrite it whenever the body re-enters.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    const bool falls = settings._useGravity && !settings._isKinematic;
    body.setGravity(ToBullet(falls ? _gravity : glm::vec3(0.0f)));
}

void PhysicsWorld::UpdateMassAndSweep(PhysicsRecord& record) {
    const Rigidbody& settings = *record.body;
    btRigidBody& body = *record.Rigid();
    btCollisionShape* shape = body.getCollisionShape();
    const bool hasShape = shape && !(record.compound && record.compound->getNumChildShapes() == 0);
    if (settings._isKinematic) {
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        // Bullet marks every massless body static; a kinematic one must stay apart from the
        // static world, or the pair filter never lets it meet static triggers.
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
    } else {
        btVector3 inertia(settings._mass, settings._mass, settings._mass);
        if (hasShape)
            shape->calculateLocalInertia(settings._mass, inertia);
        body.setMassProps(settings._mass, inertia);
    }
    body.updateInertiaTensor();
    // setMassProps keeps the old gravity force; recompute it for the new mass.
    body.setGravity(body.getGravity());

    if (settings._detectionMode == CollisionDetectionMode::Discrete || !hasShape) {
        body.setCcdMotionThreshold(0.0f);
        body.setCcdSweptSphereRadius(0.0f);
        return;
    }
    // Sweep when a step moves the body more than half its thinnest size, with a sphere a
    // fifth of that size (a fuller sphere catches on the faces it slides along).
    btVector3 low, high;
    shape->getAabb(btTransform::getIdentity(), low, high);
    const btVector3 extent = high - low;
    const float thinnest = std::min(extent.x(), std::min(extent.y(), extent.z()));
    body.setCcdMotionThreshold(0.5f * thinnest);
    body.setCcdSweptSphereRadius(0.2f * thinnest);
}

}  // namespace engine
