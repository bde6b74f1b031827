#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

// One control point of a track. The curve passes through `position`; `normal` is the track's
// up there (it need not be unit length or exactly perpendicular to the curve: samples
// straighten it); `size` is the track's width factor, interpolated like the rest.
struct SplinePoint {
    glm::vec3 position{0.0f};
    glm::vec3 normal = kUp;
    float size = 1.0f;
};

// The curve at one place: unit tangent (direction of travel), unit normal perpendicular to it
// (the track's up), the interpolated size, and the distance from the start in world units.
struct SplineSample {
    glm::vec3 position{0.0f};
    glm::vec3 tangent = kForward;
    glm::vec3 normal = kUp;
    float size = 1.0f;
    float distance = 0.0f;

    // To the right of the direction of travel in our left-handed frame: facing +X with +Y up,
    // right is -Z.
    glm::vec3 Right() const { return glm::cross(normal, tangent); }
    // A world rotation whose forward is the tangent and whose up is the normal.
    glm::quat Rotation() const;
};

// A Catmull-Rom curve through every control point, sampled by arc length.
//
// Segment i runs from point i to point i + 1. The two end segments see a mirrored neighbour
// (2 * p0 - p1 before the first point, likewise after the last), so the curve starts and ends
// exactly on the end points and a straight run of evenly spaced points stays evenly paced.
//
// "Percent" is a fraction of the total arc length (0 = first point, 1 = last point), so
// percent * Length() is a distance. The curve's own parameter is not uniform in distance; an
// arc-length table of short chords (about kTableSpacing long, at least kMinSamplesPerSegment
// per segment) maps distances to it.
//
// Degenerate input is tolerated: no points evaluates to the origin facing +Z, one point (or
// points that all coincide) evaluates to that point with a length of zero. A point repeated
// right after itself is dropped: a zero-length segment would make the curve loop out and
// back through it.
class Spline {
public:
    static constexpr float kTableSpacing = 0.1f;  // world units
    static constexpr int kMinSamplesPerSegment = 8;

    Spline() = default;
    explicit Spline(std::vector<SplinePoint> points) { SetPoints(std::move(points)); }

    // Replaces the control points (dropping immediate repeats) and rebuilds the arc-length
    // table.
    void SetPoints(std::vector<SplinePoint> points);
    const std::vector<SplinePoint>& Points() const { return _points; }
    int PointCount() const { return static_cast<int>(_points.size()); }

    // Total arc length in world units.
    float Length() const { return _table.empty() ? 0.0f : _table.back().distance; }

    // Conversions between a fraction of the length and a distance along the curve; both
    // clamp to the curve's ends.
    float PercentToDistance(double percent) const;
    double DistanceToPercent(float distance) const;

    // Samples by fraction of the length (clamped to 0..1) or by distance (clamped to
    // 0..Length()).
    SplineSample Evaluate(double percent) const;
    SplineSample EvaluateAtDistance(float distance) const;

    // The distance along the curve of the point nearest to `p`, to within one table chord
    // (about kTableSpacing): fine for telling where along the track something stands.
    float NearestDistance(glm::vec3 p) const;

private:
    // Curve parameter u in [0, segments]: integer part = segment, fraction = position in it.
    double DistanceToParameter(float distance) const;
    SplineSample EvaluateAtParameter(double u) const;
    int SegmentCount() const {
        return _points.size() < 2 ? 0 : static_cast<int>(_points.size()) - 1;
    }

    struct ArcEntry {
        float distance;    // arc length from the start
        double parameter;  // curve parameter u there
    };

    std::vector<SplinePoint> _points;
    // Ascending in distance and parameter; empty when there are fewer than two points.
    std::vector<ArcEntry> _table;
};

}  // namespace engine
