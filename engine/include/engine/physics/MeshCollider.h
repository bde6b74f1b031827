#pragma once

#include "engine/physics/Collider.h"

namespace engine {

struct Mesh;

// The convex hull of a mesh's vertices (always convex: it may belong to a moving body). The
// mesh is the `mesh` field when set, otherwise the MeshFilter's on the same object at the
// time the collider enters the world. With neither, an error is logged and the collider stays
// out of the world.
class MeshCollider : public Collider {
    COMPONENT_TYPE(MeshCollider)
public:
    Mesh* SharedMesh() const { return _mesh; }
    void SetSharedMesh(Mesh* mesh);

    void Reflect(Reflector& r) override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape() override;
    void ApplyScale(btCollisionShape& shape, glm::vec3 scale) override;

private:
    Mesh* _mesh = nullptr;
};

}  // namespace engine
