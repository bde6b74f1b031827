/*
 * Fills a spline component with points, from code or from content. SetPoints with bare positions
 * and Reflect on loading both build a full point list and pass it to the overload that takes
 * SplinePoint values. Reflect serves both directions: when saving it first splits the points into
 * lists, when loading it checks the lists and joins them.
 */
#include "engine/spline/SplineComputer.h"

#include <algorithm>

#include "engine/content/Reflector.h"

namespace engine {

void SplineComputer::SetPoints(std::span<const glm::vec3> positions) {
    // Normals and sizes keep the defaults of SplinePoint.
    std::vector<SplinePoint> points(positions.size());
    for (size_t i = 0; i < positions.size(); ++i)
        points[i].position = positions[i];
    SetPoints(std::move(points));
}

void SplineComputer::Reflect(Reflector& r) {
    // Content keeps the point fields as parallel lists; the component keeps them as points.
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<float> sizes;
    if (!r.IsLoading()) {
        for (const SplinePoint& p : Points()) {
            positions.push_back(p.position);
            normals.push_back(p.normal);
            sizes.push_back(p.size);
        }
    }
    r.Value("points", positions);
    r.Value("normals", normals);
    r.Value("sizes", sizes);
    if (!r.IsLoading())
        return;

    // An empty list means defaults for the whole track; otherwise 3 points need exactly 3 normals.
    const bool normalsFit = normals.empty() || normals.size() == positions.size();
    const bool sizesFit = sizes.empty() || sizes.size() == positions.size();
    r.Require(normalsFit, "normals", "needs one entry per point (or none)");
    r.Require(sizesFit, "sizes", "needs one entry per point (or none)");
    // A track of no length cannot be driven, followed or finished.
    const bool hasLength = std::any_of(positions.begin(), positions.end(), [&](glm::vec3 p) {
        // Comparing with the first point is enough: if two points differ, at least one of them
        // differs from the first.
        return !positions.empty() && p != positions.front();
    });
    r.Require(hasLength, "points", "needs at least two different points");
    r.Require(std::none_of(normals.begin(), normals.end(),
                           [](glm::vec3 n) { return glm::dot(n, n) == 0.0f; }),
              "normals", "must not contain a zero vector");
    std::vector<SplinePoint> points(positions.size());
    for (size_t i = 0; i < points.size(); ++i) {
        points[i].position = positions[i];
        // Guards the index as well: with 3 points and 2 normals, normals[2] would be out of range,
        // so the defaults stay.
        if (normalsFit && !normals.empty())
            points[i].normal = normals[i];
        if (sizesFit && !sizes.empty())
            points[i].size = sizes[i];
    }
    SetPoints(std::move(points));
}

}  // namespace engine
