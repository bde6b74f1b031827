#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct PhysicsRecord;

// Base of the collider components: a shape placed at `center` in its object's space, following
// the object's world position, rotation and scale.
//
// A solid collider belongs to the nearest Rigidbody on its object or above it (it becomes part
// of that body's compound shape); with no body above it, it is static. A trigger is never part
// of a body's shape: it reports overlaps (OnTriggerEnter/Stay/Exit) and pushes nothing. A
// trigger below a body moves with it and reports to the body's object as well.
//
// The collider is in the world while it is active and enabled. Disabling it (or its object, or
// destroying either) ends its contacts: the other side of each trigger overlap gets
// OnTriggerExit at once, and no hook names this collider afterwards.
//
// Scaled to nothing (every axis of its world scale about zero), a collider has no volume and
// touches nothing; an object whose colliders have all vanished stays in the world, and a body
// keeps falling, until the scale grows again.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    glm::vec3 Center() const { return _center; }
    void SetCenter(glm::vec3 center);
    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool isTrigger);

    // The body this collider moves with (for a trigger, the body it hangs below), or null.
    Rigidbody* AttachedRigidbody() const;
    // True while it takes part in the simulation.
    bool IsInWorld() const { return _record != nullptr; }

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Makes the Bullet shape at unit scale; null (after logging why) when it cannot be made.
    virtual std::unique_ptr<btCollisionShape> CreateShape() = 0;
    // Sets the shape's dimensions for the collider's size times `scale` (absolute world scale).
    virtual void ApplyScale(btCollisionShape& shape, glm::vec3 scale) = 0;
    // Subclasses call it after changing a size field, so a live shape follows.
    void ShapeChanged();
    // Subclasses call it when the shape must be made anew (another mesh).
    void RebuildShape();

private:
    friend class PhysicsWorld;

    glm::vec3 _center{0.0f};
    bool _isTrigger = false;

    // Owned by the world while the collider is in it.
    PhysicsWorld* _world = nullptr;
    PhysicsRecord* _record = nullptr;  // the Bullet object it is part of
    int _childIndex = -1;              // index in the record's compound, -1 when not compound
    std::unique_ptr<btCollisionShape> _shape;
    uint32_t _seenVersion = 0;  // transform WorldVersion at the last sync
    glm::vec3 _seenScale{1.0f};
};

}  // namespace engine
