#pragma once

namespace engine {

class ComponentRegistry;

// Makes the pool module's component classes known to content: PoolPrefab.
void RegisterPoolComponents(ComponentRegistry& registry);

}  // namespace engine
