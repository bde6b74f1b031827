#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
}

namespace game {

// Shows a pooled object in its own place while it is enabled: scenery that levels share
// (trees, rocks) comes from a pool instead of being built per level. The spawner's own
// renderer is an editor placeholder.
class Spawner : public engine::Component {
    COMPONENT_TYPE(Spawner)
public:
    // Hides the placeholder and spawns `spawnName` from pool `poolName` at this object's world
    // position, turned about y by a random whole number of degrees (0..359).
    void OnEnable() override;
    // Returns the instance of the last enabling to its pool.
    void OnDisable() override;
    void Reflect(engine::Reflector& r) override;

private:
    friend struct GameTestAccess;

    std::string poolName;
    std::string spawnName;
    engine::MeshRenderer* myRenderer = nullptr;  // the placeholder, in this subtree
    engine::Ref<engine::Transform> _spawn;
};

}  // namespace game
