#pragma once

#include "engine/core/Component.h"

namespace engine {
class ParticleSystem;
}

namespace game {

// Gives a pooled particle effect ("Particles" pool) back to its pool once it has finished:
// when its particle system reports that it stopped, or 0.6 s after PlayAndDestroyWithDelay
// for effects started by hand. Callers spawn and play effects; they never return them.
//
// An effect that goes back by both routes is returned once: the second despawn finds it
// parked, is ignored by the pool (which logs it) and moves nothing.
//
// Hooks: Awake finds the particle system; OnParticleSystemStopped returns the effect.
class ParticleDestroyer : public engine::Component {
    COMPONENT_TYPE(ParticleDestroyer)
public:
    // Set on the effect template when this component sits on a child of the pooled object:
    // the stop route then returns the parent.
    bool isChild = false;

    // Plays the effect and returns it to the pool 0.6 s later, parked under the pool parent.
    void PlayAndDestroyWithDelay();

    void Awake() override;
    void OnParticleSystemStopped() override;
    void Reflect(engine::Reflector& r) override;

private:
    void Destroy();

    engine::ParticleSystem* _thisParticle = nullptr;
};

}  // namespace game
