/*
 * Links two scene systems to one PhysicsTiming, the first storing a start time and the second the
 * seconds since then, so that struct must outlive the systems' use of it.
 */
#include "PhaseTimer.h"

#include <SDL.h>

#include "engine/core/Scene.h"

namespace app {

double NowSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void PhysicsTimerStart::PhysicsPhase(float) {
    if (timing)
        timing->started = NowSeconds();
}

void PhysicsTimerEnd::PhysicsPhase(float) {
    if (timing)
        timing->seconds = NowSeconds() - timing->started;
}

void InstallPhysicsTimer(engine::Scene& scene, PhysicsTiming& timing) {
    scene.System<PhysicsTimerStart>().timing = &timing;
    scene.System<PhysicsTimerEnd>().timing = &timing;
}

}  // namespace app
