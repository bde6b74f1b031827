#pragma once

namespace engine {

class ComponentRegistry;

// Registers Rigidbody, BoxCollider, SphereCollider, MeshCollider and ConstantForce for content.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
