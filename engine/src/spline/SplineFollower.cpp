/*
 * Moves a transform along a spline, holding its place as a fraction of the length from 0 to 1.
 * Update advances the fraction, places the transform and then reports the end; SetPercent and
 * SetSpline jump and place at once. Loading through Reflect stores the fraction without placing,
 * so the transform moves there at the next placement.
 */
#include "engine/spline/SplineFollower.h"

#include <algorithm>

#include "engine/content/Reflector.h"
#include "engine/core/Scene.h"

namespace engine {

void SplineFollower::SetSpline(SplineComputer* spline, double percent) {
    _spline = Ref<SplineComputer>(spline);
    SetPercent(percent);
}

void SplineFollower::SetPercent(double percent) {
    _percent = std::clamp(percent, 0.0, 1.0);
    // Moving back from the end arms the end callback again; setting 1 once more does not.
    if (_percent < 1.0)
        _endReported = false;
    Place();
}

void SplineFollower::Place() {
    SplineComputer* computer = _spline.Get();
    if (!computer)
        return;
    const SplineSample sample = computer->Spline().Evaluate(_percent);
    const glm::vec3 position =
        sample.position + sample.Right() * motionOffset.x + sample.normal * motionOffset.y;
    transform().SetPositionAndRotation(position, sample.Rotation());
}

void SplineFollower::Update() {
    SplineComputer* computer = _spline.Get();
    if (!computer)
        return;
    const engine::Spline& spline = computer->Spline();
    const float length = spline.Length();
    // At speed 5 on a length of 100, a frame of 0.02 s adds 0.001. The length check avoids a
    // division by zero.
    if (follow && length > 0.0f) {
        // Percent is arc length over total length, so a step in distance is a step in percent.
        const double step = static_cast<double>(followSpeed) * scene().Time().deltaTime / length;
        _percent = std::clamp(_percent + step, 0.0, 1.0);
    }
    Place();
    if (follow && IsAtEnd() && !_endReported) {
        // Set before the call, so a callback that restarts with SetPercent(0) can clear it and
        // have the next arrival reported.
        _endReported = true;
        if (onEndReached)
            onEndReached();
    }
}

void SplineFollower::Reflect(Reflector& r) {
    r.Link("spline", _spline);
    r.Value("follow", follow);
    r.Value("followSpeed", followSpeed);
    r.Value("motionOffset", motionOffset);
    double percent = _percent;
    r.Value("position", percent);
    r.Require(percent >= 0.0 && percent <= 1.0, "position", "must be a percent from 0 to 1");
    if (r.IsLoading())
        _percent = std::clamp(percent, 0.0, 1.0);
}

}  // namespace engine
