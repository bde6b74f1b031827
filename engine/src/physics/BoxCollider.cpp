/*
 * Holds a box size and applies it to a Bullet box shape. CreateShape makes a unit box that ignores
 * the size; ApplyScale then gives it its real dimensions.
 */
#include "engine/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <algorithm>

#include "BulletMath.h"
#include "ShapeLimits.h"
#include "engine/content/Reflector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
bool Positive(glm::vec3 v) {
    return v.x > 0.0f && v.y > 0.0f && v.z > 0.0f;
}
}  // namespace

void BoxCollider::SetSize(glm::vec3 size) {
    // Infinity passes Positive, so IsFinite is needed too. A rejected size leaves the old one in
    // place.
    if (!Positive(size) || !IsFinite(size)) {
        Log::Error("BoxCollider on '", gameObject().Name(), "': size must be positive, got (",
                   size.x, ", ", size.y, ", ", size.z, ")");
        return;
    }
    _size = size;
    ShapeChanged();
}

void BoxCollider::Reflect(Reflector& r) {
    Collider::Reflect(r);
    r.Value("size", _size);
    r.Require(Positive(_size), "size", "every component must be greater than zero");
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape() {
    return std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
}

void BoxCollider::ApplyScale(btCollisionShape& shape, glm::vec3 scale) {
    auto& box = static_cast<btBoxShape&>(shape);
    // Size (2, 1, 1) at scale (1, 3, 1) gives half extents (1, 1.5, 0.5) and a margin of at most
    // 0.05.
    const glm::vec3 half = glm::max(0.5f * _size * scale, glm::vec3(kMinShapeExtent));
    // Bullet keeps the margin inside a box; small boxes get a proportionally small one.
    const float margin = std::min(kConvexMargin, 0.1f * std::min(half.x, std::min(half.y, half.z)));
    box.setMargin(margin);
    // These dimensions exclude the margin. They come after setMargin, which adjusts the stored
    // dimensions itself.
    box.setImplicitShapeDimensions(ToBullet(half - glm::vec3(margin)));
}

}  // namespace engine
