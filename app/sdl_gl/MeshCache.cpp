/*
 * Copies engine meshes into GL buffers on first use and tells GL how vertices and instances are
 * laid out. Bind leaves the mesh's vertex array bound and PointInstances writes into whichever
 * array is bound, so it must follow Bind and precede the draw. The GL context must be current
 * throughout, destructor included.
 */
#include "MeshCache.h"

#include <cstddef>
#include <vector>

#include "engine/mesh/Mesh.h"
#include "engine/render/RenderFrame.h"

namespace app {
namespace {

// Interleaved buffer layout: with 4-byte floats, normal starts at byte 12, uv at 24, and the
// stride is 32.
struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
};

// While a buffer is bound to GL_ARRAY_BUFFER, GL takes the pointer argument as a byte offset into
// it.
const void* At(size_t offset) {
    return reinterpret_cast<const void*>(offset);
}

}  // namespace

MeshCache::~MeshCache() {
    for (auto& [mesh, gpu] : _meshes) {
        _gl.DeleteVertexArrays(1, &gpu.vertexArray);
        _gl.DeleteBuffers(1, &gpu.vertexBuffer);
        _gl.DeleteBuffers(1, &gpu.indexBuffer);
    }
}

const GpuMesh& MeshCache::Bind(const engine::Mesh& mesh) {
    // The key is the mesh's address, so changes to its contents after the first call are not
    // uploaded.
    auto it = _meshes.find(&mesh);
    if (it != _meshes.end()) {
        _gl.BindVertexArray(it->second.vertexArray);
        return it->second;
    }
    std::vector<Vertex> vertices(mesh.positions.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        glm::vec3 p = mesh.positions[i];
        // Normals or uvs shorter than the positions are padded, with straight up and zero, rather
        // than read past their end.
        glm::vec3 n = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0.0f, 1.0f, 0.0f);
        glm::vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f);
        vertices[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}};
    }
    GpuMesh gpu;
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    _gl.GenVertexArrays(1, &gpu.vertexArray);
    _gl.BindVertexArray(gpu.vertexArray);
    _gl.GenBuffers(1, &gpu.vertexBuffer);
    _gl.BindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    _gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                   vertices.data(), GL_STATIC_DRAW);
    _gl.GenBuffers(1, &gpu.indexBuffer);
    // The vertex array records this binding, so it must already be bound; a later hit then needs
    // only BindVertexArray.
    _gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    _gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                   mesh.indices.data(), GL_STATIC_DRAW);

    _gl.EnableVertexAttribArray(kAttribPosition);
    _gl.VertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            At(offsetof(Vertex, position)));
    _gl.EnableVertexAttribArray(kAttribNormal);
    _gl.VertexAttribPointer(kAttribNormal, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            At(offsetof(Vertex, normal)));
    _gl.EnableVertexAttribArray(kAttribUv);
    _gl.VertexAttribPointer(kAttribUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            At(offsetof(Vertex, uv)));
    // Slots 3 to 8 advance once per instance; PointInstances supplies their pointers.
    for (GLuint a = kAttribModel0; a <= kAttribEmission; ++a) {
        _gl.EnableVertexAttribArray(a);
        _gl.VertexAttribDivisor(a, 1);
    }
    return _meshes.emplace(&mesh, gpu).first->second;
}

void MeshCache::PointInstances(GLuint buffer, size_t offset) const {
    using engine::MeshInstance;
    constexpr GLsizei stride = sizeof(MeshInstance);
    _gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
    for (GLuint column = 0; column < 4; ++column) {
        // A matrix attribute spans four slots, one per column: column 2 goes to slot 5, 32 bytes
        // into the model.
        _gl.VertexAttribPointer(
            kAttribModel0 + column, 4, GL_FLOAT, GL_FALSE, stride,
            At(offset + offsetof(MeshInstance, model) + column * sizeof(glm::vec4)));
    }
    _gl.VertexAttribPointer(kAttribColor, 4, GL_FLOAT, GL_FALSE, stride,
                            At(offset + offsetof(MeshInstance, color)));
    _gl.VertexAttribPointer(kAttribEmission, 4, GL_FLOAT, GL_FALSE, stride,
                            At(offset + offsetof(MeshInstance, emission)));
}

}  // namespace app
