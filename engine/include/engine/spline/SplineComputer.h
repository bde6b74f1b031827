#pragma once

#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/spline/Spline.h"

namespace engine {

// The track's curve as a scene component. Its points are in world space: moving the object
// does not move the curve.
//
// Editor fields:
//   points   list of positions (required for a usable track; fewer than two is a point)
//   normals  optional, one per point: the track's up there (default +Y)
//   sizes    optional, one per point: width factor (default 1)
class SplineComputer : public Component {
    COMPONENT_TYPE(SplineComputer)
public:
    // Replaces the points and rebuilds the curve at once; followers pick it up on their next
    // placement, keeping their percent.
    void SetPoints(std::vector<SplinePoint> points) { _spline.SetPoints(std::move(points)); }
    // Positions only: every normal is +Y and every size 1.
    void SetPoints(std::span<const glm::vec3> positions);

    const std::vector<SplinePoint>& Points() const { return _spline.Points(); }
    const engine::Spline& Spline() const { return _spline; }

    void Reflect(Reflector& r) override;

private:
    engine::Spline _spline;
};

}  // namespace engine
