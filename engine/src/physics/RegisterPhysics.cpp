/*
 * Adds the physics component types to the registry the caller passes in, one Register
 * instantiation for each type, and keeps no state of its own between calls.
 */
#include "engine/physics/RegisterPhysics.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Register<Rigidbody>();
    registry.Register<BoxCollider>();
    registry.Register<SphereCollider>();
    registry.Register<MeshCollider>();
    registry.Register<ConstantForce>();
}

}  // namespace engine
