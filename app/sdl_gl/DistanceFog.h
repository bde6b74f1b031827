#pragma once

#include "engine/core/Math.h"

namespace engine {
struct CameraView;
}

namespace app {

struct GlApi;
class ShaderProgram;

// The scene's distance fog as the shaders take it: surfaces and the quads among them fade into
// `color` between `start` and `end` world units from `eye`. The default fogs nothing (the UI).
struct DistanceFog {
    glm::vec3 eye{0.0f};
    glm::vec3 color{0.0f};
    float start = 0.0f;
    float end = 0.0f;

    static DistanceFog Of(const engine::CameraView& camera);
    // Sets u_cameraPosition, u_fogColor and u_fogRange on the program in use.
    void Apply(const GlApi& gl, const ShaderProgram& program) const;
};

}  // namespace app
