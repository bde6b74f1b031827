#pragma once

#include <vector>

#include "GlApi.h"
#include "engine/render/RenderFrame.h"

namespace app {

class MeshCache;
class ShaderProgram;
class TextureCache;

// Draws the frame's meshes: every batch with one instanced call, into the shadow map and then
// lit, and the blended instances far to near in runs of one key. All instance data of a frame
// goes to the GPU in one upload (Upload), which the three passes then read from.
class MeshPass {
public:
    MeshPass(const GlApi& gl, MeshCache& meshes, TextureCache& textures, const ShaderProgram& lit,
             const ShaderProgram& shadow);
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    void Upload(const engine::RenderFrame& frame);
    // Each returns its number of draw calls; the caller binds the target and sets the
    // viewport.
    int DrawShadowCasters(const engine::RenderFrame& frame);
    int DrawOpaque(const engine::RenderFrame& frame, GLuint shadowMap, bool shadowsOn);
    int DrawTransparent(const engine::RenderFrame& frame, GLuint shadowMap, bool shadowsOn);

private:
    void UseLit(const engine::RenderFrame& frame, GLuint shadowMap, bool shadowsOn);
    int DrawRun(const engine::MeshBatchKey& key, size_t firstInstance, size_t count, bool lit);

    const GlApi& _gl;
    MeshCache& _meshes;
    TextureCache& _textures;
    const ShaderProgram& _lit;
    const ShaderProgram& _shadow;
    GLuint _instanceBuffer = 0;
    size_t _instanceCapacity = 0;  // bytes
    std::vector<engine::MeshInstance> _staging;
    std::vector<size_t> _batchFirst;  // first instance of each opaque batch in _staging
    size_t _transparentFirst = 0;
    GLint _litUnlit = -1;
};

}  // namespace app
