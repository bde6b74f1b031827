#include "DistanceFog.h"

#include <algorithm>

#include "GlApi.h"
#include "ShaderProgram.h"
#include "engine/render/RenderFrame.h"

namespace app {

DistanceFog DistanceFog::Of(const engine::CameraView& camera) {
    // A fog that starts past its end never shows: the shaders' ramp is then empty.
    return {camera.position, glm::vec3(camera.clearColor), std::min(camera.fogStart, camera.fogEnd),
            camera.fogEnd};
}

void DistanceFog::Apply(const GlApi& gl, const ShaderProgram& program) const {
    gl.Uniform3f(program.Uniform("u_cameraPosition"), eye.x, eye.y, eye.z);
    gl.Uniform3f(program.Uniform("u_fogColor"), color.x, color.y, color.z);
    gl.Uniform2f(program.Uniform("u_fogRange"), start, end);
}

}  // namespace app
