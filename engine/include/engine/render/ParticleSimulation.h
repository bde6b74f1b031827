#pragma once

#include <vector>

#include "engine/core/ObjectId.h"
#include "engine/core/Random.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/SystemOrder.h"
#include "engine/render/ComponentRoster.h"

namespace engine {

class ParticleSystem;

// Steps every enabled ParticleSystem of a scene once a frame, after LateUpdate (scaled time),
// then delivers the stopped events of the systems that finished in that step. The events go
// out after all systems have been stepped, so a handler that despawns or destroys effects
// never disturbs the walk.
//
// The particles draw from a stream of their own, made from the scene's seed: an effect still
// burning when a level ends must not shift the draws the next level's game plays with.
class ParticleSimulation : public SceneSystem {
public:
    static constexpr int kOrder = SystemOrder::kParticles;  // see SystemOrder.h

    explicit ParticleSimulation(Scene& scene);

    void LateFramePhase(float scaledDelta) override;

    void Add(ParticleSystem* system, int& slot) { _systems.Add(system, slot); }
    void Remove(int& slot) { _systems.Remove(slot); }
    size_t Count() const { return _systems.Size(); }
    ParticleSystem* At(size_t i) const { return _systems[i]; }

private:
    Scene& _scene;
    Random _random;
    ComponentRoster<ParticleSystem> _systems;
    std::vector<ObjectId> _finished;
};

}  // namespace engine
