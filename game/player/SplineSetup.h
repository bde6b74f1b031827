#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SplineComputer;
class Transform;
}  // namespace engine

namespace game {

// Builds a level's main track from its SPoint markers. It sits on the object that carries the
// track's SplineComputer; the markers are that object's siblings or their descendants. The
// level tools rebuild the track when `buildSpline` is set; at play time this component does
// nothing and the track keeps the points stored with the level.
class SplineSetup : public engine::Component {
    COMPONENT_TYPE(SplineSetup)
public:
    // The third marker from the end, moved back by this much along x, is where firing stops.
    static constexpr int kStopFiringFromEnd = 3;
    static constexpr float kStopFiringShiftX = -3.5f;

    engine::Ref<engine::Transform> stopFiring;  // the stop-fire marker (trigger tag "StopFiring")
    bool buildSpline = false;                   // one-shot switch for the level tools

    // The rebuild rule: takes every active SPoint under `markerRoot` (itself included) in
    // hierarchy order, gives `spline` one point per marker (world position, normal up, size 1)
    // and moves `stopFiring` (when set) to marker n-3 shifted by kStopFiringShiftX in x.
    // With fewer than three markers nothing is changed and an error naming `markerRoot` is
    // logged. Returns the number of markers used (0 when nothing was built).
    static int Build(const engine::Transform& markerRoot, engine::SplineComputer& spline,
                     engine::Transform* stopFiring);

    // What the level tools run after editing this component's fields: when `buildSpline` is
    // set, clears it and rebuilds this object's SplineComputer from the markers under this
    // object's parent (or under this object when it is a root). Returns Build's result.
    int ApplyEditorSwitch();

    void Reflect(engine::Reflector& r) override;
};

}  // namespace game
