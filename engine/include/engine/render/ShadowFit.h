#pragma once

#include "engine/core/Math.h"

namespace engine {

struct CameraView;

// The world -> clip matrix of a directional light's shadow map that covers what the camera
// sees up to `shadowDistance`: an orthographic box around the bounding sphere of that part of
// the view, pulled back towards the light so casters behind the camera still cast. The box's
// size depends only on the camera's lens, and its centre is snapped to shadow-map texels, so
// shadow edges stay put while the camera moves or turns.
glm::mat4 FitShadowBox(const CameraView& camera, float fovYDegrees, float nearPlane,
                       float shadowDistance, glm::quat lightRotation, int shadowMapSize);

}  // namespace engine
