/*
 * Registers the pool module's PoolPrefab component type with the given registry.
 */
#include "engine/pool/RegisterPool.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/pool/PoolPrefab.h"

namespace engine {

void RegisterPoolComponents(ComponentRegistry& registry) {
    registry.Register<PoolPrefab>();
}

}  // namespace engine
