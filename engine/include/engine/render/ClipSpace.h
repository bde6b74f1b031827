#pragma once

#include "engine/core/Math.h"

namespace engine {

// The one place where the world's left-handed convention (X right, Y up, Z forward) meets GL's
// right-handed eye space (camera looking down -Z) and its -1..1 clip cube. Every view matrix
// the renderer uses (camera and shadow light alike) comes from EyeFromWorld, so nothing else
// needs to know about handedness.
//
// The conversion is a mirror of Z after the usual inverse of the camera's pose. A mirror
// reverses the apparent winding of every triangle: meshes are wound so that
// cross(b - a, c - a) points out of the surface (see BuiltinMeshes.h), and after the mirror
// those triangles show clockwise on screen. The GL side therefore sets its front face from
// kFrontFacesAreClockwise instead of reasoning about it again.
constexpr bool kFrontFacesAreClockwise = true;

// World -> GL eye space for a viewer at `position` turned by `rotation` (looking along
// rotation * kForward, with rotation * kUp up on screen).
glm::mat4 EyeFromWorld(glm::vec3 position, glm::quat rotation);

// Eye -> clip for a perspective camera. fovYDegrees is the vertical field of view; near and
// far are positive distances in world units.
glm::mat4 PerspectiveClipFromEye(float fovYDegrees, float aspect, float nearPlane, float farPlane);

// Eye -> clip for an orthographic box (shadow maps): halfWidth/halfHeight across, near/far
// along the view direction, all in world units.
glm::mat4 OrthographicClipFromEye(float halfWidth, float halfHeight, float nearPlane,
                                  float farPlane);

}  // namespace engine
