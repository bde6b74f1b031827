#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <vector>

#include "engine/physics/Physics.h"
#include "game/firing/TrajectoryFlight.h"

namespace firing_test {
namespace {

using game::FlightState;
using game::FlightStep;

constexpr int kSteps = 600;  // the launcher's: six seconds in steps of 0.01 s
constexpr FlightState kShot{{0.0f, 1.5f, 0.0f}, {0.0f, 12.0f, 30.0f}};

struct Flight {
    std::vector<glm::vec3> ends = std::vector<glm::vec3>(kSteps);
    std::vector<glm::vec3> velocities = std::vector<glm::vec3>(kSteps);
    FlightState last;
};

// The whole flight, flown `stretch` steps at a time, each stretch going on from the last.
Flight FlyInStretches(const FlightStep& step, int stretch) {
    Flight flight;
    FlightState state = kShot;
    for (int from = 0; from < kSteps; from += stretch) {
        const size_t count = static_cast<size_t>(std::min(stretch, kSteps - from));
        state =
            game::Fly(state, step, std::span(flight.ends).subspan(static_cast<size_t>(from), count),
                      std::span(flight.velocities).subspan(static_cast<size_t>(from), count));
    }
    flight.last = state;
    return flight;
}

// The predictor flies a stretch, casts along it and flies on from where it stopped: that must
// not move a single point against one long flight, or the aim would depend on its stretch.
TEST(TrajectoryFlightTest, StretchesGoOnExactlyAsOneFlight) {
    const FlightStep step = FlightStep::Of(0.99f, engine::Physics::kDefaultGravity, 0.3f);
    const Flight whole = FlyInStretches(step, kSteps);
    for (int stretch : {1, 7, 32}) {
        const Flight pieces = FlyInStretches(step, stretch);
        EXPECT_EQ(pieces.ends, whole.ends) << "stretches of " << stretch;
        EXPECT_EQ(pieces.velocities, whole.velocities) << "stretches of " << stretch;
        EXPECT_EQ(pieces.last.position, whole.last.position) << "stretches of " << stretch;
    }
    EXPECT_EQ(whole.last.position, whole.ends.back());
    EXPECT_EQ(whole.last.velocity, whole.velocities.back());
}

// Without drag the steps sum to a closed form: after n steps the velocity has gained n steps
// of gravity, and each step moved by the velocity at its end.
TEST(TrajectoryFlightTest, WithoutDragSixSecondsFollowTheSteppedArc) {
    const glm::vec3 g = engine::Physics::kDefaultGravity;
    const FlightStep step = FlightStep::Of(0.99f, g, 0.0f);
    EXPECT_EQ(step.dragFactor, 1.0f);
    const Flight flight = FlyInStretches(step, kSteps);
    for (int n : {1, 100, kSteps}) {
        const float t = 0.01f * static_cast<float>(n);
        const glm::vec3 expected =
            kShot.position + kShot.velocity * t + g * (0.01f * t * static_cast<float>(n + 1) / 2);
        EXPECT_NEAR(glm::distance(flight.ends[static_cast<size_t>(n - 1)], expected), 0.0f, 2e-3f)
            << "after " << n << " steps";
        EXPECT_NEAR(
            glm::distance(flight.velocities[static_cast<size_t>(n - 1)], kShot.velocity + g * t),
            0.0f, 1e-3f);
    }
}

}  // namespace
}  // namespace firing_test
