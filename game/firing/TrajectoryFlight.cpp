#include "game/firing/TrajectoryFlight.h"

namespace game {

FlightStep FlightStep::Of(float accuracy, glm::vec3 gravity, float drag) {
    FlightStep step;
    step.seconds = 1.0f - accuracy;
    step.dragFactor = engine::Clamp01(1.0f - step.seconds * drag);
    step.gravityPerStep = gravity * step.seconds;
    return step;
}

FlightState Fly(FlightState start, const FlightStep& step, std::span<glm::vec3> ends,
                std::span<glm::vec3> velocities) {
    // Locals and plain pointers: the loop keeps position and velocity in registers and
    // stores each step once, with no bounds or size to update.
    glm::vec3 p = start.position;
    glm::vec3 v = start.velocity;
    glm::vec3* end = ends.data();
    glm::vec3* velocity = velocities.data();
    const size_t count = ends.size();
    for (size_t i = 0; i < count; ++i) {
        v = (v + step.gravityPerStep) * step.dragFactor;
        p += v * step.seconds;
        end[i] = p;
        velocity[i] = v;
    }
    return {p, v};
}

}  // namespace game
