#pragma once

#include <span>

#include <glm/vec2.hpp>

// Signed distances of simple shapes (negative inside), for SpriteCanvas::Fill. Lengths are in
// the caller's units; shapes built from them can be moved, merged and cut.
namespace assetgen::shapes {

float Circle(glm::vec2 p, glm::vec2 center, float radius);
// A rectangle of half-size `half` with corners rounded by `radius`.
float RoundBox(glm::vec2 p, glm::vec2 center, glm::vec2 half, float radius);
// A stroke from a to b, `radius` thick on each side, with round ends.
float Capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius);
// A closed polygon (any winding, may be concave).
float Polygon(glm::vec2 p, std::span<const glm::vec2> points);
// A star with `tips` points between the inner and outer radius, its first tip straight up.
float Star(glm::vec2 p, glm::vec2 center, float outer, float inner, int tips);
// A circle's outline of the given thickness.
float Ring(glm::vec2 p, glm::vec2 center, float radius, float thickness);

inline float Union(float a, float b) {
    return a < b ? a : b;
}
inline float Subtract(float a, float cut) {
    return a > -cut ? a : -cut;
}
inline float Intersect(float a, float b) {
    return a > b ? a : b;
}

}  // namespace assetgen::shapes
