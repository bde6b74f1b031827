/*
 * Packs a frame's mesh instances into one GL buffer and draws them from it with instanced calls.
 * Upload lays out the opaque batches first and the transparent instances after them, recording
 * where each batch starts. The shadow, opaque and transparent passes turn those positions into
 * byte offsets through DrawRun, so Upload must run before them and with the same frame. Both lit
 * passes set their common state through UseLit before drawing a run.
 */
#include "MeshPass.h"

#include "DistanceFog.h"
#include "MeshCache.h"
#include "ShaderProgram.h"
#include "TextureCache.h"
#include "engine/mesh/Mesh.h"

namespace app {

MeshPass::MeshPass(const GlApi& gl, MeshCache& meshes, TextureCache& textures,
                   const ShaderProgram& lit, const ShaderProgram& shadow)
    : _gl(gl), _meshes(meshes), _textures(textures), _lit(lit), _shadow(shadow) {
    _gl.GenBuffers(1, &_instanceBuffer);
    _litUnlit = _lit.Uniform("u_unlit");
}

MeshPass::~MeshPass() {
    _gl.DeleteBuffers(1, &_instanceBuffer);
}

// Batches of 3 and 2 instances followed by 4 transparent ones give _batchFirst {0, 3} and
// _transparentFirst 5. The transparent order is copied unchanged, since DrawTransparent adds an
// item's index to _transparentFirst to find its instance.
void MeshPass::Upload(const engine::RenderFrame& frame) {
    _staging.clear();
    _batchFirst.clear();
    for (const engine::MeshBatch& b : frame.opaqueBatches) {
        _batchFirst.push_back(_staging.size());
        _staging.insert(_staging.end(), b.instances.begin(), b.instances.end());
    }
    _transparentFirst = _staging.size();
    for (const engine::SortedMeshInstance& t : frame.transparentMeshes) {
        _staging.push_back(t.instance);
    }
    if (_staging.empty())
        return;
    size_t bytes = _staging.size() * sizeof(engine::MeshInstance);
    if (bytes > _instanceCapacity)
        _instanceCapacity = bytes * 2;
    _gl.BindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // Allocating with a null pointer lets the driver hand out fresh storage while the GPU may
    // still read the old one. The capacity never shrinks; when outgrown it becomes twice the bytes
    // needed.
    _gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr,
                   GL_STREAM_DRAW);
    _gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _staging.data());
}

int MeshPass::DrawRun(const engine::MeshBatchKey& key, size_t firstInstance, size_t count,
                      bool lit) {
    if (count == 0 || !key.mesh || key.mesh->indices.empty())
        return 0;
    const GpuMesh& gpu = _meshes.Bind(*key.mesh);
    // The run is selected by moving the instance attributes to a byte offset, because the draw
    // call below takes a count but no first instance.
    _meshes.PointInstances(_instanceBuffer, firstInstance * sizeof(engine::MeshInstance));
    if (lit) {
        // Uniforms keep their value between draws, so both cases are written for each lit run.
        // Unit 0 is selected again because UseLit leaves unit 1 active.
        _gl.Uniform1i(_litUnlit, key.unlit ? 1 : 0);
        _gl.ActiveTexture(GL_TEXTURE0);
        _gl.BindTexture(GL_TEXTURE_2D, _textures.For(key.texture));
    }
    _gl.DrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(count));
    return 1;
}

int MeshPass::DrawShadowCasters(const engine::RenderFrame& frame) {
    _gl.UseProgram(_shadow.Id());
    const glm::mat4& m = frame.light.shadowClipFromWorld;
    _gl.UniformMatrix4fv(_shadow.Uniform("u_clipFromWorld"), 1, GL_FALSE, &m[0][0]);
    int calls = 0;
    for (size_t i = 0; i < frame.opaqueBatches.size(); ++i) {
        const engine::MeshBatch& b = frame.opaqueBatches[i];
        if (b.key.castShadows)
            calls += DrawRun(b.key, _batchFirst[i], b.instances.size(), false);
    }
    _gl.BindVertexArray(0);
    return calls;
}

void MeshPass::UseLit(const engine::RenderFrame& frame, GLuint shadowMap, bool shadowsOn) {
    const engine::LightView& light = frame.light;
    _gl.UseProgram(_lit.Id());
    _gl.UniformMatrix4fv(_lit.Uniform("u_clipFromWorld"), 1, GL_FALSE,
                         &frame.camera.clipFromWorld[0][0]);
    _gl.UniformMatrix4fv(_lit.Uniform("u_shadowClipFromWorld"), 1, GL_FALSE,
                         &light.shadowClipFromWorld[0][0]);
    // With no light, show surfaces in their own colours rather than in the dark.
    glm::vec3 sun = light.valid ? glm::vec3(light.color) * light.intensity : glm::vec3(0.0f);
    glm::vec3 ambient = light.valid ? glm::vec3(light.ambient) : glm::vec3(1.0f);
    _gl.Uniform3f(_lit.Uniform("u_lightDirection"), light.direction.x, light.direction.y,
                  light.direction.z);
    _gl.Uniform3f(_lit.Uniform("u_lightColor"), sun.x, sun.y, sun.z);
    _gl.Uniform3f(_lit.Uniform("u_ambient"), ambient.x, ambient.y, ambient.z);
    // A strength of 0 stands for shadows off; the map is bound to unit 1 either way.
    _gl.Uniform1f(_lit.Uniform("u_shadowStrength"), shadowsOn ? light.shadowStrength : 0.0f);
    DistanceFog::Of(frame.camera).Apply(_gl, _lit);
    _gl.Uniform1i(_lit.Uniform("u_texture"), 0);
    _gl.Uniform1i(_lit.Uniform("u_shadowMap"), 1);
    _gl.ActiveTexture(GL_TEXTURE1);
    _gl.BindTexture(GL_TEXTURE_2D, shadowMap);
}

int MeshPass::DrawOpaque(const engine::RenderFrame& frame, GLuint shadowMap, bool shadowsOn) {
    UseLit(frame, shadowMap, shadowsOn);
    int calls = 0;
    for (size_t i = 0; i < frame.opaqueBatches.size(); ++i) {
        const engine::MeshBatch& b = frame.opaqueBatches[i];
        calls += DrawRun(b.key, _batchFirst[i], b.instances.size(), true);
    }
    _gl.BindVertexArray(0);
    return calls;
}

int MeshPass::DrawTransparent(const engine::RenderFrame& frame, GLuint shadowMap, bool shadowsOn) {
    const auto& items = frame.transparentMeshes;
    if (items.empty())
        return 0;
    UseLit(frame, shadowMap, shadowsOn);
    int calls = 0;
    // Far-to-near order is kept; neighbours with the same key share one instanced call.
    for (size_t start = 0; start < items.size();) {
        // Keys A A B A after 5 opaque instances make three runs, starting at instances 5, 7 and 8.
        // The last A stays apart because joining it to the first two would draw it before B.
        size_t end = start + 1;
        while (end < items.size() && items[end].key == items[start].key)
            ++end;
        calls += DrawRun(items[start].key, _transparentFirst + start, end - start, true);
        start = end;
    }
    _gl.BindVertexArray(0);
    return calls;
}

}  // namespace app
