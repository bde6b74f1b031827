#include "game/player/Spawner.h"

#include "engine/content/Reflector.h"
#include "engine/core/Scene.h"
#include "engine/pool/Pools.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void Spawner::OnEnable() {
    if (myRenderer)
        myRenderer->SetEnabled(false);
    float heading = static_cast<float>(scene().Random().Range(0, 360));
    _spawn = scene().System<engine::Pools>().Spawn(poolName, spawnName, transform().Position(),
                                                   engine::Euler(0.0f, heading, 0.0f));
}

void Spawner::OnDisable() {
    // The instance may already be gone (destroyed with the scene, or taken back by its pool
    // and handed to someone else): then there is nothing of ours to return.
    engine::Transform* spawned = _spawn.Get();
    _spawn.Reset();
    if (!spawned)
        return;
    if (auto* pools = scene().FindSystem<engine::Pools>())
        pools->Despawn(poolName, *spawned);
}

void Spawner::Reflect(engine::Reflector& r) {
    r.Value("poolName", poolName);
    r.Value("spawnName", spawnName);
    r.Link("myRenderer", myRenderer);
}

}  // namespace game
