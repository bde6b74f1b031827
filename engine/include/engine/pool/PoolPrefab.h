#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace engine {

class Template;

// Declares one pooled template in content, so a scene lists its pools as data:
//
//   {"name": "Coin", "components": [{"type": "PoolPrefab", "pool": "Generic", "name": "Coin",
//                                    "template": "templates/Coin", "preload": 20}]}
//
// Awake registers the template's factory with scene.System<Pools>() under (pool, name),
// creating the pool when it does not exist yet, and builds `preload` parked instances. Put
// these objects before anything that spawns at creation (a level's spawners).
//
// Pools are a scene system and outlive scene reloads: a reloaded scene that finds its template
// already registered under that name leaves the pool as it is (its parked instances went with
// the old scene's objects and are built again on demand).
class PoolPrefab final : public Component {
    COMPONENT_TYPE(PoolPrefab)
public:
    std::string pool;            // pool name ("Generic")
    std::string name;            // the object's name in the pool ("Coin")
    Template* prefab = nullptr;  // content: "template", the asset to instantiate
    int32_t preload = 0;         // instances built at once, parked

    void Awake() override;
    void Reflect(Reflector& r) override;
};

}  // namespace engine
