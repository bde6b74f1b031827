#pragma once

#include "engine/core/SceneSystem.h"
#include "engine/core/SystemOrder.h"

namespace app {

// Measures how long the scene's physics phase takes, for the debug overlay, without putting
// a clock into the engine: two systems bracket the physics world in the scene's system
// order (SystemOrder.h), and each stamps the time.
struct PhysicsTiming {
    double seconds = 0.0;  // last frame's physics phase
    double started = 0.0;
};

class PhysicsTimerStart : public engine::SceneSystem {
public:
    static constexpr int kOrder = engine::SystemOrder::kPhysics - 1;

    explicit PhysicsTimerStart(engine::Scene&) {}
    void PhysicsPhase(float) override;
    PhysicsTiming* timing = nullptr;
};

class PhysicsTimerEnd : public engine::SceneSystem {
public:
    static constexpr int kOrder = engine::SystemOrder::kPhysics + 1;

    explicit PhysicsTimerEnd(engine::Scene&) {}
    void PhysicsPhase(float) override;
    PhysicsTiming* timing = nullptr;
};

// Creates the two timers around the scene's physics world.
void InstallPhysicsTimer(engine::Scene& scene, PhysicsTiming& timing);

// Seconds on a steady clock (SDL's performance counter).
double NowSeconds();

}  // namespace app
