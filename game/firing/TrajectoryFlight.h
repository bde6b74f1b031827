#pragma once

#include <span>

#include "engine/core/Math.h"

namespace game {

// The aim's flight on its own: plain arithmetic, no scene and no rays, so it can be checked
// and timed apart from the ray pass that looks for what the path meets (PhysicsWorld's
// LinecastPath). TrajectoryPredictor flies a stretch of steps with it, then casts along them.
//
// One step of `seconds`: velocity = (velocity + gravity * seconds) * dragFactor, then
// position += velocity * seconds. The drag factor is 1 - seconds * drag, clamped to [0, 1],
// so a drag the step cannot carry stops the shot dead after its first step.
struct FlightStep {
    float seconds = 0.02f;
    float dragFactor = 1.0f;
    glm::vec3 gravityPerStep{0.0f};  // gravity * seconds

    // The step the predictor takes for its accuracy (seconds = 1 - accuracy), a gravity in
    // m/s^2 and a linear drag as a Rigidbody's.
    static FlightStep Of(float accuracy, glm::vec3 gravity, float drag);
};

// Where a shot is and how fast it flies, between two steps.
struct FlightState {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
};

// Flies one step per entry of `ends` from `start`: ends[i] is where step i ends and
// velocities[i] the velocity after it (`velocities` is at least as long as `ends`). Returns
// the state after the last step, from which a later call goes on exactly as one long flight.
FlightState Fly(FlightState start, const FlightStep& step, std::span<glm::vec3> ends,
                std::span<glm::vec3> velocities);

}  // namespace game
