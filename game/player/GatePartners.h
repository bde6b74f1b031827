#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Spline;
}

namespace game {

class Gate;

// Where two gates stand relative to each other in the track's own frame: metres along the
// direction of travel and across it, both as absolute values on the ground plane.
struct TrackOffset {
    float along = 0.0f;
    float across = 0.0f;
};

// Which gate is a gate's partner. Partners stand side by side across the track: closer than
// kAcross across it and kAlong along it. The window is measured along and across the track
// where the gate stands, so it holds on any heading and on bends; the level tool and its
// validator judge gates by the same rule.
struct GatePartners {
    static constexpr float kAcross = 8.0f;
    static constexpr float kAlong = 0.4f;

    // The direction of travel at the track's point nearest `here`, or `fallback` (a gate's
    // own facing) when there is no track to measure on.
    static glm::vec3 TrackForward(glm::vec3 here, const engine::Spline* track, glm::vec3 fallback);
    // `there` seen from `here`, in the frame whose forward is `trackForward`.
    static TrackOffset Offset(glm::vec3 here, glm::vec3 there, glm::vec3 trackForward);
    static bool InWindow(const TrackOffset& offset) {
        return offset.along < kAlong && offset.across < kAcross;
    }

    // The partner of `gate` among `gates` (which may hold `gate` itself and nulls): the last
    // other gate in the window, or null.
    static Gate* Find(const Gate& gate, const std::vector<Gate*>& gates,
                      const engine::Spline* track);
};

}  // namespace game
