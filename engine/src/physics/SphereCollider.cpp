/*
 * Keeps a sphere collider's radius and applies it to a Bullet sphere. The radius is checked when
 * set or loaded, but it reaches the shape only in ApplyScale.
 */
#include "engine/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <algorithm>
#include <cmath>

#include "ShapeLimits.h"
#include "engine/content/Reflector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    if (!(radius > 0.0f) || !std::isfinite(radius)) {
        Log::Error("SphereCollider on '", gameObject().Name(), "': radius must be positive, got ",
                   radius);
        return;
    }
    _radius = radius;
    ShapeChanged();
}

void SphereCollider::Reflect(Reflector& r) {
    Collider::Reflect(r);
    r.Value("radius", _radius);
    r.Require(_radius > 0.0f, "radius", "must be greater than zero");
}

// The 0.5 is only a starting size; ApplyScale must run before the shape matches the collider.
std::unique_ptr<btCollisionShape> SphereCollider::CreateShape() {
    return std::make_unique<btSphereShape>(0.5f);
}

void SphereCollider::ApplyScale(btCollisionShape& shape, glm::vec3 scale) {
    // A sphere stays round: the largest axis of the scale wins.
    const float largest = std::max(scale.x, std::max(scale.y, scale.z));
    // Radius 0.5 with scale (1, 3, 2) gives 1.5; a zero scale gives the minimum extent.
    static_cast<btSphereShape&>(shape).setUnscaledRadius(
        std::max(_radius * largest, kMinShapeExtent));
}

}  // namespace engine
