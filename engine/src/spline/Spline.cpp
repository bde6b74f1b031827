#include "engine/spline/Spline.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtx/spline.hpp>

namespace engine {
namespace {

constexpr float kTinyLengthSquared = 1e-12f;

// The value of control point i, for i from -1 to n: outside the list the neighbour is
// mirrored through the end point so the curve still runs through it.
template <class T, class Get>
T ControlValue(const std::vector<SplinePoint>& points, int i, Get get) {
    const int n = static_cast<int>(points.size());
    if (i < 0)
        return 2.0f * get(points[0]) - get(points[1]);
    if (i >= n)
        return 2.0f * get(points[n - 1]) - get(points[n - 2]);
    return get(points[static_cast<size_t>(i)]);
}

glm::vec3 PositionOf(const SplinePoint& p) {
    return p.position;
}
glm::vec4 NormalAndSizeOf(const SplinePoint& p) {
    return glm::vec4(p.normal, p.size);
}

// The four positions that shape segment s (from point s to point s + 1).
struct SegmentPositions {
    glm::vec3 p0, p1, p2, p3;

    glm::vec3 At(float t) const { return glm::catmullRom(p0, p1, p2, p3, t); }
    // GLM's catmullRom has no derivative; these are its weights differentiated by t.
    glm::vec3 DerivativeAt(float t) const {
        const float t2 = t * t;
        const float w0 = -3.0f * t2 + 4.0f * t - 1.0f;
        const float w1 = 9.0f * t2 - 10.0f * t;
        const float w2 = -9.0f * t2 + 8.0f * t + 1.0f;
        const float w3 = 3.0f * t2 - 2.0f * t;
        return (w0 * p0 + w1 * p1 + w2 * p2 + w3 * p3) * 0.5f;
    }
};

SegmentPositions PositionsOf(const std::vector<SplinePoint>& points, int s) {
    return {ControlValue<glm::vec3>(points, s - 1, PositionOf),
            ControlValue<glm::vec3>(points, s, PositionOf),
            ControlValue<glm::vec3>(points, s + 1, PositionOf),
            ControlValue<glm::vec3>(points, s + 2, PositionOf)};
}

bool TryNormalize(glm::vec3 v, glm::vec3& out) {
    float lengthSquared = glm::dot(v, v);
    if (!(lengthSquared > kTinyLengthSquared))
        return false;
    out = v / std::sqrt(lengthSquared);
    return true;
}

// The part of `wanted` perpendicular to the unit `tangent`, as a unit vector. Falls back to
// world up, then world forward, when `wanted` runs along the tangent.
glm::vec3 PerpendicularUp(glm::vec3 wanted, glm::vec3 tangent) {
    glm::vec3 result;
    for (glm::vec3 candidate : {wanted, kUp, kForward}) {
        if (TryNormalize(candidate - glm::dot(candidate, tangent) * tangent, result))
            return result;
    }
    return kUp;
}

}  // namespace

glm::quat SplineSample::Rotation() const {
    return glm::quatLookAtLH(tangent, normal);
}

void Spline::SetPoints(std::vector<SplinePoint> points) {
    _points.clear();
    for (const SplinePoint& p : points) {
        if (_points.empty() || _points.back().position != p.position)
            _points.push_back(p);
    }
    _table.clear();
    const int segments = SegmentCount();
    if (segments == 0)
        return;

    _table.push_back({0.0f, 0.0});
    float total = 0.0f;
    for (int s = 0; s < segments; ++s) {
        const SegmentPositions c = PositionsOf(_points, s);
        // A coarse pass says how long the segment is, so every chord of the table is short.
        float rough = 0.0f;
        for (int k = 1; k <= kMinSamplesPerSegment; ++k) {
            rough += glm::distance(c.At(float(k - 1) / kMinSamplesPerSegment),
                                   c.At(float(k) / kMinSamplesPerSegment));
        }
        const int samples =
            std::max(kMinSamplesPerSegment, static_cast<int>(std::ceil(rough / kTableSpacing)));
        glm::vec3 previous = c.p1;
        for (int k = 1; k <= samples; ++k) {
            const double t = static_cast<double>(k) / samples;
            const glm::vec3 p = c.At(static_cast<float>(t));
            total += glm::distance(previous, p);
            _table.push_back({total, s + t});
            previous = p;
        }
    }
}

float Spline::PercentToDistance(double percent) const {
    return static_cast<float>(std::clamp(percent, 0.0, 1.0) * Length());
}

double Spline::DistanceToPercent(float distance) const {
    const float length = Length();
    if (length <= 0.0f)
        return 0.0;
    return std::clamp(static_cast<double>(distance) / length, 0.0, 1.0);
}

SplineSample Spline::Evaluate(double percent) const {
    return EvaluateAtDistance(PercentToDistance(percent));
}

SplineSample Spline::EvaluateAtDistance(float distance) const {
    const float clamped = std::clamp(distance, 0.0f, Length());
    SplineSample sample = EvaluateAtParameter(DistanceToParameter(clamped));
    sample.distance = clamped;
    return sample;
}

float Spline::NearestDistance(glm::vec3 p) const {
    float nearest = 0.0f;
    float best = INFINITY;
    for (const ArcEntry& entry : _table) {
        const glm::vec3 delta = EvaluateAtParameter(entry.parameter).position - p;
        const float squared = glm::dot(delta, delta);
        if (squared < best) {
            best = squared;
            nearest = entry.distance;
        }
    }
    return nearest;
}

double Spline::DistanceToParameter(float distance) const {
    if (_table.size() < 2)
        return 0.0;
    // The last table entry at or before the distance, then linear within its chord.
    auto after = std::upper_bound(_table.begin(), _table.end(), distance,
                                  [](float d, const ArcEntry& e) { return d < e.distance; });
    if (after == _table.end())
        return _table.back().parameter;
    const ArcEntry& to = *after;
    const ArcEntry& from = after == _table.begin() ? to : *(after - 1);
    const float chord = to.distance - from.distance;
    const double within = chord > 0.0f ? (distance - from.distance) / chord : 0.0;
    return from.parameter + within * (to.parameter - from.parameter);
}

SplineSample Spline::EvaluateAtParameter(double u) const {
    SplineSample sample;
    if (_points.empty())
        return sample;
    if (_points.size() == 1) {
        sample.position = _points[0].position;
        sample.normal = PerpendicularUp(_points[0].normal, sample.tangent);
        sample.size = _points[0].size;
        return sample;
    }

    const int segments = SegmentCount();
    const int s = std::clamp(static_cast<int>(std::floor(u)), 0, segments - 1);
    const float t = static_cast<float>(std::clamp(u - s, 0.0, 1.0));

    const SegmentPositions c = PositionsOf(_points, s);
    sample.position = c.At(t);

    // Should the curve momentarily stop, the chord still says which way the track goes.
    if (!TryNormalize(c.DerivativeAt(t), sample.tangent) &&
        !TryNormalize(c.p2 - c.p1, sample.tangent)) {
        sample.tangent = kForward;
    }

    const glm::vec4 normalAndSize =
        glm::catmullRom(ControlValue<glm::vec4>(_points, s - 1, NormalAndSizeOf),
                        ControlValue<glm::vec4>(_points, s, NormalAndSizeOf),
                        ControlValue<glm::vec4>(_points, s + 1, NormalAndSizeOf),
                        ControlValue<glm::vec4>(_points, s + 2, NormalAndSizeOf), t);
    sample.normal = PerpendicularUp(glm::vec3(normalAndSize), sample.tangent);
    sample.size = normalAndSize.w;
    return sample;
}

}  // namespace engine
