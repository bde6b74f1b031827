/*
 * Builds a throwaway scene in the constructor, lets the game's own spline setup fill it, and keeps
 * only copies of the marker positions, curve and stop-fire position. Later queries read those
 * copies, so they need no scene. Distances along the curve link the two: DistanceNearest yields
 * one, and At turns one into a pose.
 */
#include "TrackLayout.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/spline/SplineComputer.h"
#include "game/player/SPoint.h"
#include "game/player/SplineSetup.h"

namespace levelgen {

namespace {
constexpr float kNearestStep = 0.05f;  // metres between samples when looking for a nearest point
}

TrackLayout::TrackLayout(const std::vector<glm::vec2>& points) {
    engine::Scene scene;
    engine::GameObject& root = scene.CreateObject("Level");
    engine::GameObject& track = scene.CreateObject("Track", &root.transform());
    auto* computer = track.AddComponent<engine::SplineComputer>();
    auto* setup = track.AddComponent<game::SplineSetup>();
    engine::GameObject& stop = scene.CreateObject("StopFiring", &root.transform());
    setup->stopFiring = &stop.transform();
    engine::GameObject& markers = scene.CreateObject("Points", &root.transform());
    for (size_t i = 0; i < points.size(); ++i) {
        engine::GameObject& marker =
            scene.CreateObject("P" + std::to_string(i), &markers.transform());
        // The second 2D coordinate becomes world z: (3, 8) is placed at (3, 0, 8).
        marker.transform().SetPosition({points[i].x, 0.0f, points[i].y});
        marker.AddComponent<game::SPoint>();
        _markers.push_back(marker.transform().Position());
    }
    // Comes after the markers and stopFiring are in place, since the switch works from both.
    setup->buildSpline = true;
    setup->ApplyEditorSwitch();
    _spline = computer->Spline();
    _stopFiring = stop.transform().Position();
}

float TrackLayout::DistanceNearest(glm::vec3 p) const {
    float best = 0.0f;
    float bestSquared = INFINITY;
    // Brute-force scan, so the answer is a multiple of the step, give or take float rounding: a
    // 10.02 m track is last sampled near 10.00. The strict comparison keeps the earliest of
    // equally near points.
    for (float d = 0.0f; d <= Length(); d += kNearestStep) {
        const glm::vec3 offset = _spline.EvaluateAtDistance(d).position - p;
        const float squared = glm::dot(offset, offset);
        if (squared < bestSquared) {
            bestSquared = squared;
            best = d;
        }
    }
    return best;
}

TrackPose TrackLayout::At(float distance, float side, float up) const {
    const engine::SplineSample sample = _spline.EvaluateAtDistance(distance);
    TrackPose pose;
    pose.forward = sample.tangent;
    pose.right = sample.Right();
    // Up follows the curve's normal, not world y.
    pose.position = sample.position + pose.right * side + sample.normal * up;
    pose.yawDegrees = glm::degrees(std::atan2(sample.tangent.x, sample.tangent.z));
    return pose;
}

}  // namespace levelgen
