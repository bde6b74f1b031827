/*
 * Returns a played-out particle effect to its pool by two routes that end in the same Despawn
 * call: the particle system's stop callback, or a timer started together with Play.
 */
#include "game/audio/ParticleDestroyer.h"

#include "engine/content/Reflector.h"
#include "engine/core/Scene.h"
#include "engine/pool/Pools.h"
#include "engine/render/ParticleSystem.h"
#include "game/session/GameController.h"
#include "game/words/PoolNames.h"

namespace game {

namespace {
constexpr std::string_view kPool = PoolNames::kParticles;
constexpr float kTimedLifetime = 0.6f;  // seconds from PlayAndDestroyWithDelay to the pool
}  // namespace

void ParticleDestroyer::Awake() {
    _thisParticle = GetComponent<engine::ParticleSystem>();
}

void ParticleDestroyer::OnParticleSystemStopped() {
    engine::Transform* pooled = isChild ? transform().Parent() : &transform();
    if (pooled)
        scene().System<engine::Pools>().Despawn(kPool, *pooled);
}

void ParticleDestroyer::PlayAndDestroyWithDelay() {
    if (_thisParticle)
        _thisParticle->Play();
    Invoke("Destroy", kTimedLifetime, &ParticleDestroyer::Destroy);
}

void ParticleDestroyer::Destroy() {
    auto& pools = scene().System<engine::Pools>();
    // Already parked by the stop route: leave it in the parking object.
    if (pools.IsSpawned(transform())) {
        GameController* controller = GameController::Instance;
        // The effect may still hang under another object here, as Coin's sparkle does under the
        // vehicle, so it is moved out before the despawn; true keeps its world pose. Without a
        // controller it gets no parent.
        transform().SetParent(controller ? controller->PoolParent() : nullptr, true);
    }
    pools.Despawn(kPool, transform());
}

void ParticleDestroyer::Reflect(engine::Reflector& r) {
    r.Value("isChild", isChild);
}

}  // namespace game
