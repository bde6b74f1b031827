#include "engine/physics/Collider.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "BulletMath.h"
#include "PhysicsRecord.h"
#include "engine/content/Reflector.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::SetCenter(glm::vec3 center) {
    if (!IsFinite(center)) {
        Log::Error(TypeName(), " on '", gameObject().Name(), "': center must be finite");
        return;
    }
    _center = center;
    if (_record)
        _world->ColliderPlacementChanged(*this);
}

void Collider::SetTrigger(bool isTrigger) {
    if (isTrigger == _isTrigger)
        return;
    PhysicsWorld* world = _record ? _world : nullptr;
    // A trigger is its own Bullet object and a solid collider may be part of a body: leave and
    // come back as the other kind (its contacts end and begin again).
    if (world)
        world->RemoveCollider(*this);
    _isTrigger = isTrigger;
    if (world)
        world->AddCollider(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    return _record ? _record->body : nullptr;
}

void Collider::Reflect(Reflector& r) {
    r.Value("center", _center);
    r.Value("isTrigger", _isTrigger);
}

void Collider::OnEnable() {
    scene().System<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisable() {
    if (_world)
        _world->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
    if (_record)
        _world->ColliderShapeChanged(*this);
}

void Collider::RebuildShape() {
    PhysicsWorld* world = _record ? _world : nullptr;
    if (world)
        world->RemoveCollider(*this);
    _shape.reset();
    if (world)
        world->AddCollider(*this);
}

}  // namespace engine
