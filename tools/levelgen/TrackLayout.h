#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/spline/Spline.h"

namespace levelgen {

// A place on or beside the track: the point, the direction of travel there, the track's right
// and the heading as a yaw in degrees (0 = +Z, 90 = +X).
struct TrackPose {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    float yawDegrees = 0.0f;
};

// A level's track exactly as the game will follow it. The x, z points become SPoint markers
// under a level root; SplineSetup's editor switch builds the curve from them and places the
// stop-fire marker, as it does in the editor; the result is read back from that scratch level.
class TrackLayout {
public:
    explicit TrackLayout(const std::vector<glm::vec2>& points);

    // World positions of the markers (y = 0), in order.
    const std::vector<glm::vec3>& Markers() const { return _markers; }
    // The curve's points as SplineSetup stored them (the level's SplineComputer content).
    const std::vector<engine::SplinePoint>& SplinePoints() const { return _spline.Points(); }
    // Where SplineSetup put the stop-fire marker.
    glm::vec3 StopFiringPosition() const { return _stopFiring; }
    // The track's length in metres, and how far along it the point nearest to `p` lies.
    float Length() const { return _spline.Length(); }
    float DistanceNearest(glm::vec3 p) const;

    // The pose `distance` metres along the track (clamped to its ends), moved `side` metres to
    // the right and `up` metres up.
    TrackPose At(float distance, float side = 0.0f, float up = 0.0f) const;

private:
    std::vector<glm::vec3> _markers;
    engine::Spline _spline;
    glm::vec3 _stopFiring{0.0f};
};

}  // namespace levelgen
