/*
 * Explores all gate choices by carrying a set of possible cannon steps along the track. Each gate
 * or pair extends every state in the set, and duplicates collapse, so the work grows with distinct
 * states and not with the number of routes.
 */
#include "GateSteps.h"

#include <algorithm>
#include <numeric>

namespace levelgen {

namespace {

CannonSteps After(CannonSteps steps, game::Constants::GateType type) {
    using game::Constants;
    switch (type) {
        case Constants::GateType::GainPower:
            ++steps.power;
            break;
        case Constants::GateType::LosePower:
            --steps.power;
            break;
        case Constants::GateType::GainRange:
            ++steps.range;
            break;
        case Constants::GateType::LoseRange:
            --steps.range;
            break;
        case Constants::GateType::GainFireRate:
        case Constants::GateType::LoseFireRate:
            break;
    }
    return steps;
}

}  // namespace

std::set<CannonSteps> ReachableSteps(const std::vector<StepGate>& gates) {
    // Gates in track order; a mutual pair is one choice, taken when its first gate is passed.
    std::vector<size_t> order(gates.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Sorting indices leaves `gates` in its own order, which the `partner` indices refer to;
    // stable sorting keeps list order for gates at the same place.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return gates[a].at < gates[b].at; });

    std::set<CannonSteps> current{CannonSteps{}};
    std::set<CannonSteps> seen = current;
    std::vector<bool> done(gates.size(), false);
    for (size_t i : order) {
        if (done[i])
            continue;
        std::vector<size_t> choice{i};
        const int p = gates[i].partner;
        // The link must be valid and point both ways; otherwise the gate is a choice of its own.
        if (p >= 0 && static_cast<size_t>(p) < gates.size() &&
            gates[static_cast<size_t>(p)].partner == static_cast<int>(i)) {
            choice.push_back(static_cast<size_t>(p));
            done[static_cast<size_t>(p)] = true;
        }
        done[i] = true;
        // New states go into a separate set so that both gates of a pair are never applied in
        // turn: from (0, 0), a GainPower and GainRange pair adds (1, 0) and (0, 1), but not (1,
        // 1).
        std::set<CannonSteps> next = current;  // driving past
        for (const CannonSteps& steps : current) {
            for (size_t g : choice)
                next.insert(After(steps, gates[g].type));
        }
        current = std::move(next);
        seen.insert(current.begin(), current.end());
    }
    return seen;
}

}  // namespace levelgen
