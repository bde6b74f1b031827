/*
 * Builds a convex hull from a mesh's vertices for Bullet to collide with, taking the collider's
 * own mesh or else the one on its object's MeshFilter; scale is applied to the finished shape
 * separately.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include "BulletMath.h"
#include "ShapeLimits.h"
#include "engine/content/Reflector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshFilter.h"

namespace engine {
namespace {
// A hull's margin lies outside its points; keep it thin so debris looks like it touches.
constexpr float kHullMargin = 0.02f;
}  // namespace

void MeshCollider::SetSharedMesh(Mesh* mesh) {
    // Setting the same pointer again does not rebuild, even if that mesh's vertices have changed.
    if (mesh == _mesh)
        return;
    _mesh = mesh;
    RebuildShape();
}

void MeshCollider::Reflect(Reflector& r) {
    Collider::Reflect(r);
    r.Asset("mesh", _mesh);
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape() {
    const Mesh* mesh = _mesh;
    // The filter is consulted only when _mesh is null; an assigned mesh without vertices fails
    // below instead of falling back.
    if (!mesh) {
        if (const auto* filter = GetComponent<MeshFilter>())
            mesh = filter->mesh;
    }
    // The empty check also protects &points[0] further down.
    if (!mesh || mesh->positions.empty()) {
        Log::Error(
            "MeshCollider on '", gameObject().Name(),
            "': no mesh to build a convex hull from (set 'mesh' or add a MeshFilter with one)");
        return nullptr;
    }
    std::vector<btVector3> points;
    points.reserve(mesh->positions.size());
    for (glm::vec3 p : mesh->positions)
        points.push_back(ToBullet(p));
    // The stride steps over btVector3's unused fourth scalar.
    auto hull = std::make_unique<btConvexHullShape>(&points[0].x(), static_cast<int>(points.size()),
                                                    static_cast<int>(sizeof(btVector3)));
    hull->optimizeConvexHull();  // keep only the points on the hull
    hull->setMargin(kHullMargin);
    return hull;
}

void MeshCollider::ApplyScale(btCollisionShape& shape, glm::vec3 scale) {
    // Clamped per axis: a zero on one becomes kMinShapeExtent, while larger values on the others
    // stay.
    shape.setLocalScaling(ToBullet(glm::max(scale, glm::vec3(kMinShapeExtent))));
}

}  // namespace engine
