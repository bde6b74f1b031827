#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` (metres, before the object's scale) centred at `center`.
class BoxCollider : public Collider {
    COMPONENT_TYPE(BoxCollider)
public:
    glm::vec3 Size() const { return _size; }
    // Each component must be positive; anything else is logged and ignored.
    void SetSize(glm::vec3 size);

    void Reflect(Reflector& r) override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape() override;
    void ApplyScale(btCollisionShape& shape, glm::vec3 scale) override;

private:
    glm::vec3 _size{1.0f};
};

}  // namespace engine
