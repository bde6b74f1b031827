#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/spline/SplineComputer.h"

namespace engine {

// Drives its object along a SplineComputer's curve (the vehicle and the camera pivot each
// carry one).
//
// Each Update, while a spline is set: if `follow` is on, the percent advances by
// followSpeed * deltaTime world units of arc length (scaled time), stopping at the end
// (percent 1, no wrap) or at the start for a negative speed. Then, follow or not, the object
// is placed at the curve's point for the percent, moved by `motionOffset` in the track's
// frame there, and turned so its forward is the direction of travel and its up the track's
// normal. Steering the offset therefore moves a standing follower too.
//
// kExecutionOrder is -50: followers move before ordinary game Updates (order 0), so code that
// reads the vehicle's or camera pivot's pose in Update sees this frame's placement.
//
// Editor fields: spline (link, may be absent), follow, followSpeed, motionOffset, position
// (the starting percent, 0..1).
class SplineFollower : public Component {
    COMPONENT_TYPE(SplineFollower)
public:
    static constexpr int kExecutionOrder = -50;

    bool follow = false;
    float followSpeed = 0.0f;            // world units per second along the track
    glm::vec2 motionOffset{0.0f, 0.0f};  // x to the right of travel, y along the track's up

    // Called once when following brings the percent to 1 (again after the percent is moved
    // back below 1). Runs inside this component's Update.
    std::function<void()> onEndReached;

    // Follows `spline` (null = nothing) from `percent`, the start unless told otherwise, and
    // places the object there at once.
    void SetSpline(SplineComputer* spline, double percent = 0.0);
    SplineComputer* Spline() const { return _spline.Get(); }

    // Fraction of the track's length, 0..1 (clamped). SetPercent places the object at once.
    void SetPercent(double percent);
    double Percent() const { return _percent; }
    bool IsAtEnd() const { return _percent >= 1.0; }

    // Puts the object at the current percent and offset (a no-op without a spline).
    void Place();

    void OnEnable() override { Place(); }
    void Update() override;
    void Reflect(Reflector& r) override;

private:
    Ref<SplineComputer> _spline;
    double _percent = 0.0;
    bool _endReported = false;
};

}  // namespace engine
