#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <cstdint>
#include <memory>
#include <vector>

#include "RigidBodyPool.h"
#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// What the per-step scan reads for every record, packed so the scan walks one array: the
// owner's layer and transform version are compared with the values last pushed to Bullet.
struct SyncEntry {
    const GameObject* owner = nullptr;
    uint32_t version = 0;  // the owner transform's WorldVersion after the last sync
    int32_t layer = 0;     // the layer its Bullet object is filtered by
    bool inWorld = false;
    bool compound = false;  // children on other transforms need their own checks
};

enum class RecordKind : uint8_t {
    Static,   // one solid collider with no body above it
    Trigger,  // one trigger collider (moving when it hangs below a body)
    Body,     // a Rigidbody and its solid colliders
};

// One Bullet collision object and the components it stands for. Owned by PhysicsWorld; the
// Bullet object's user pointer points back here.
struct PhysicsRecord {
    RecordKind kind = RecordKind::Static;
    uint32_t slot = 0;
    uint32_t serial = 0;  // entry order into the world's tables, never reused: orders contacts
    std::unique_ptr<btCollisionObject, CollisionObjectDeleter> object;  // btRigidBody for Body
    std::unique_ptr<btCompoundShape> compound;  // Body records whose colliders sit off origin
    Rigidbody* body = nullptr;         // Body: the component; Trigger: the body it hangs below
    std::vector<Collider*> colliders;  // Static/Trigger: one; Body: in compound child order
    GameObject* owner = nullptr;       // its layer filters, its transform places the object
    bool inWorld = false;
    bool rebuildQueued = false;
    // Every collider is scaled to nothing: the object is in the world but touches nothing
    // (group and mask 0), so a ball that shrank away neither pushes bricks nor keeps a
    // collapsed wall awake.
    bool vanished = false;
    bool sleepOnInsert = false;  // a body that enters the world asleep (Rigidbody::SleepsAtStart)
    bool colliderCapReported = false;    // a collider past the cap was left out and logged
    glm::vec3 velocityBeforeStep{0.0f};  // bodies: as the next step will start

    btRigidBody* Rigid() const { return static_cast<btRigidBody*>(object.get()); }
    bool IsDynamicBody() const {
        return kind == RecordKind::Body && !object->isStaticOrKinematicObject();
    }
    Collider* Primary() const { return colliders.empty() ? nullptr : colliders.front(); }
};

inline PhysicsRecord* RecordOf(const btCollisionObject* object) {
    return static_cast<PhysicsRecord*>(object->getUserPointer());
}

}  // namespace engine

namespace engine {

// The collider of `record` that a contact point or ray hit belongs to: compound hits carry the
// child's index, other shapes have a single collider.
inline Collider* ColliderAt(const PhysicsRecord& record, int childIndex) {
    if (record.compound && childIndex >= 0 &&
        childIndex < static_cast<int>(record.colliders.size())) {
        return record.colliders[static_cast<size_t>(childIndex)];
    }
    return record.Primary();
}

}  // namespace engine
