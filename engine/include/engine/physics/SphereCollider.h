#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere of `radius` (metres, times the largest axis of the object's scale) at `center`.
class SphereCollider : public Collider {
    COMPONENT_TYPE(SphereCollider)
public:
    float Radius() const { return _radius; }
    // Must be positive; anything else is logged and ignored.
    void SetRadius(float radius);

    void Reflect(Reflector& r) override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape() override;
    void ApplyScale(btCollisionShape& shape, glm::vec3 scale) override;

private:
    float _radius = 0.5f;
};

}  // namespace engine
