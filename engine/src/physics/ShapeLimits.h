#pragma once

namespace engine {

// Bullet's default collision margin for convex shapes, metres.
constexpr float kConvexMargin = 0.04f;
// Half extents and radii are kept at least this large (metres) so a collider scaled to zero
// stays a valid, tiny shape.
constexpr float kMinShapeExtent = 1e-3f;
// A collider whose absolute scale is below this on every axis has shrunk to nothing: it
// takes no part in contacts until it grows again.
constexpr float kVanishedScale = 1e-6f;

}  // namespace engine
