#pragma once

#include <compare>
#include <set>
#include <vector>

#include "game/session/Constants.h"

namespace levelgen {

// The vehicle's cannon steps, (power, range); every vehicle starts at (0, 0).
struct CannonSteps {
    int power = 0;
    int range = 0;
    auto operator<=>(const CannonSteps&) const = default;
};

// A gate as the step check sees it: where it stands along the track, what it changes, and its
// partner (an index into the same list, or -1). Of two gates that name each other only one
// can be taken; the game works partners out from positions, and so does the validator.
struct StepGate {
    float at = 0.0f;
    game::Constants::GateType type = game::Constants::GateType::GainFireRate;
    int partner = -1;
};

// Every (power, range) the vehicle can show on a level, whichever gates it takes, in the order
// the track passes them: the start, and the steps after each gate taken. Fire-rate gates do
// not change the steps.
std::set<CannonSteps> ReachableSteps(const std::vector<StepGate>& gates);

}  // namespace levelgen
