#include "engine/render/ParticleSimulation.h"

#include <cstdint>

#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
namespace {
// The particles' stream number, far from the small numbers the game gives its levels.
constexpr uint64_t kParticleStream = 0x7061727469636c65ULL;
}  // namespace

ParticleSimulation::ParticleSimulation(Scene& scene) : _scene(scene), _random(scene.Random()) {
    _random.SeedStream(kParticleStream);
}

void ParticleSimulation::LateFramePhase(float scaledDelta) {
    _finished.clear();
    for (size_t i = 0; i < _systems.Size(); ++i) {
        ParticleSystem& ps = *_systems[i];
        if (ps.Simulate(scaledDelta, _random))
            _finished.push_back(ps.Id());
    }
    // Handlers may despawn, destroy or re-play any effect, so each finished system is looked
    // up again by id, and its object's components are walked by index.
    for (ObjectId id : _finished) {
        Component* ps = _scene.ResolveComponent(id);
        if (!ps)
            continue;
        GameObject& object = ps->gameObject();
        for (size_t c = 0; c < object.Components().size(); ++c) {
            object.Components()[c]->OnParticleSystemStopped();
        }
    }
}

}  // namespace engine
