/*
 * Joins the scene's PhysicsWorld when enabled and leaves it when disabled.
 */
#include "engine/physics/ConstantForce.h"

#include "engine/content/Reflector.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void ConstantForce::Reflect(Reflector& r) {
    r.Value("force", force);
}

void ConstantForce::OnEnable() {
    scene().System<PhysicsWorld>().AddConstantForce(*this);
}

void ConstantForce::OnDisable() {
    // Leaves through the stored world, and does nothing if there is none.
    if (_world)
        _world->RemoveConstantForce(*this);
}

}  // namespace engine
