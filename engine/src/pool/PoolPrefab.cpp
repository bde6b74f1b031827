/*
 * Registers a template from scene content with the Pools system when the component awakes, so it
 * can be spawned by pool and object name.
 */
#include "engine/pool/PoolPrefab.h"

#include <string>

#include "engine/content/ContentLimits.h"
#include "engine/content/Reflector.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/pool/Pools.h"

namespace engine {

void PoolPrefab::Awake() {
    if (!prefab) {
        Log::Error("PoolPrefab on '", gameObject().Name(), "': no template for '", name,
                   "' in pool '", pool, "'");
        return;
    }
    Pools& pools = scene().System<Pools>();
    // Must come before AddPrefab, which refuses an unknown pool. An existing pool is left as it
    // is, so several components can share one.
    pools.CreatePool(pool);
    // AddPrefab logs an error for a name already taken, so a repeat ends here.
    if (pools.HasPrefab(pool, name))
        return;  // registered by an earlier load of the scene
    pools.AddPrefab(pool, name, prefab->MakeFactory(), preload);
}

void PoolPrefab::Reflect(Reflector& r) {
    r.Value("pool", pool);
    r.Value("name", name);
    r.Asset("template", prefab);
    r.Value("preload", preload);
    r.Require(!pool.empty(), "pool", "must name a pool");
    r.Require(!name.empty(), "name", "must name the pooled object");
    r.Require(preload >= 0 && preload <= ContentLimits::kMaxPoolPreload, "preload",
              "must be from 0 to " + std::to_string(ContentLimits::kMaxPoolPreload));
}

}  // namespace engine
