#pragma once

#include <limits>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

// Scene-level physics queries in the shape game code expects. Each call goes to the scene's
// PhysicsWorld (created on first use); nothing here holds state. Inline, because the aim
// predictor casts hundreds of short rays a frame.
class Physics {
public:
    static constexpr glm::vec3 kDefaultGravity = PhysicsWorld::kDefaultGravity;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The first non-trigger collider on a layer in `mask` along the ray, within maxDistance
    // (metres; infinity allowed). `direction` need not be unit length; a zero direction hits
    // nothing. A ray that starts inside a collider does not report that collider. The ray sees
    // colliders as of the last physics step (layers as they are now) plus those added since.
    static bool Raycast(Scene& scene, glm::vec3 origin, glm::vec3 direction, float maxDistance,
                        LayerMask mask, RaycastHit& hit) {
        return scene.System<PhysicsWorld>().Raycast(origin, direction, maxDistance, mask, hit);
    }
    static bool Raycast(Scene& scene, glm::vec3 origin, glm::vec3 direction, RaycastHit& hit) {
        return Raycast(scene, origin, direction, kInfinity, LayerMask::All(), hit);
    }
    // The same along the segment from `from` to `to` (the cheaper call for a path sampled
    // point by point, like a ballistic prediction).
    static bool Linecast(Scene& scene, glm::vec3 from, glm::vec3 to, LayerMask mask,
                         RaycastHit& hit) {
        return scene.System<PhysicsWorld>().Linecast(from, to, mask, hit);
    }

    // Gravity of the scene's world (m/s^2), kDefaultGravity until set.
    static glm::vec3 Gravity(Scene& scene) { return scene.System<PhysicsWorld>().Gravity(); }
    static void SetGravity(Scene& scene, glm::vec3 gravity) {
        scene.System<PhysicsWorld>().SetGravity(gravity);
    }
};

}  // namespace engine
