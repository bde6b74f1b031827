/*
 * Measures how far apart two gates stand along and across the track, and picks a partner from
 * that. Find takes the direction of travel once, at the gate itself, and tests the other gates
 * against it.
 */
#include "game/player/GatePartners.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/spline/Spline.h"
#include "game/player/Gate.h"

namespace game {

namespace {

// A direction flattened onto the ground plane; +X (the way our tracks start) when it has no
// horizontal part.
glm::vec3 Flat(glm::vec3 direction) {
    direction.y = 0.0f;
    const float length = glm::length(direction);
    return length > 1e-6f ? direction / length : glm::vec3(1.0f, 0.0f, 0.0f);
}

}  // namespace

glm::vec3 GatePartners::TrackForward(glm::vec3 here, const engine::Spline* track,
                                     glm::vec3 fallback) {
    // A track of no length has no usable direction, so it counts as no track.
    if (track && track->Length() > 0.0f)
        return track->EvaluateAtDistance(track->NearestDistance(here)).tangent;
    return fallback;
}

TrackOffset GatePartners::Offset(glm::vec3 here, glm::vec3 there, glm::vec3 trackForward) {
    const glm::vec3 along = Flat(trackForward);
    // A quarter turn of `along` on the ground: forward +X gives (0, 0, -1), so a delta of (0.3, 2,
    // 5) measures 0.3 along and 5 across, inside the window.
    const glm::vec3 across{along.z, 0.0f, -along.x};
    const glm::vec3 delta = there - here;
    return {std::abs(glm::dot(delta, along)), std::abs(glm::dot(delta, across))};
}

Gate* GatePartners::Find(const Gate& gate, const std::vector<Gate*>& gates,
                         const engine::Spline* track) {
    const engine::Transform& t = gate.transform();
    const glm::vec3 here = t.Position();
    const glm::vec3 forward = TrackForward(here, track, t.Forward());
    Gate* partner = nullptr;
    for (Gate* other : gates) {
        if (!other || other == &gate)
            continue;
        // No break here: a later match replaces an earlier one.
        if (InWindow(Offset(here, other->transform().Position(), forward)))
            partner = other;
    }
    return partner;
}

}  // namespace game
