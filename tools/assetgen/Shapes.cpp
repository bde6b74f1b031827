/*
 * Computes signed distances from a point to basic 2D shapes, negative inside and zero on the
 * outline. Each function is stateless; Star builds its corner list and leaves the distance to
 * Polygon, while the others use closed formulas.
 */
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace assetgen::shapes {

float Circle(glm::vec2 p, glm::vec2 center, float radius) {
    return glm::length(p - center) - radius;
}

float RoundBox(glm::vec2 p, glm::vec2 center, glm::vec2 half, float radius) {
    // Shrinks the box by radius, to be grown back at the end. With half (2, 1), radius 0.5 and p 3
    // to the right of the centre, q is (1.5, -0.5) and the result 1.5 - 0.5 = 1.
    const glm::vec2 q = glm::abs(p - center) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius) {
    const glm::vec2 pa = p - a;
    const glm::vec2 ba = b - a;
    // Clamping to the segment gives the round ends; a and b must differ, or this divides by zero.
    const float along = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * along) - radius;
}

// Needs at least one point, and neighbouring points must differ. Distances stay squared until the
// final root.
float Polygon(glm::vec2 p, std::span<const glm::vec2> points) {
    // Distance to the nearest edge, negative when the even-odd rule puts p inside.
    float d = glm::dot(p - points[0], p - points[0]);
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const glm::vec2 e = points[j] - points[i];
        const glm::vec2 w = p - points[i];
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // One end of the edge counts and the other does not, so a ray through a shared corner is
        // not counted twice.
        const bool up = p.y >= points[i].y;
        const bool down = p.y < points[j].y;
        const bool left = e.x * w.y > e.y * w.x;
        if ((up && down && left) || (!up && !down && !left))
            inside = !inside;
    }
    return (inside ? -1.0f : 1.0f) * std::sqrt(d);
}

float Star(glm::vec2 p, glm::vec2 center, float outer, float inner, int tips) {
    std::vector<glm::vec2> points;
    points.reserve(static_cast<size_t>(tips) * 2);
    for (int i = 0; i < tips * 2; ++i) {
        // Corners alternate outer and inner; five tips put them 36 degrees apart.
        const float angle = glm::radians(90.0f + 180.0f * static_cast<float>(i) / tips);
        const float r = (i % 2 == 0) ? outer : inner;
        points.push_back(center + r * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    return Polygon(p, points);
}

float Ring(glm::vec2 p, glm::vec2 center, float radius, float thickness) {
    return std::abs(glm::length(p - center) - radius) - 0.5f * thickness;
}

}  // namespace assetgen::shapes
