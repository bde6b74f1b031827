#pragma once

#include <unordered_map>

#include "GlApi.h"

namespace engine {
struct Mesh;
}

namespace app {

// Attribute slots shared by the mesh shaders (lit, shadow): see content/shaders/lit.vert.
enum MeshAttribute : GLuint {
    kAttribPosition = 0,
    kAttribNormal = 1,
    kAttribUv = 2,
    kAttribModel0 = 3,  // four columns: 3..6
    kAttribColor = 7,
    kAttribEmission = 8,
};

struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
};

// Vertex and index buffers for each mesh drawn, uploaded the first time (meshes do not change
// once made), with a vertex array that also reads per-instance data from an instance buffer.
class MeshCache {
public:
    explicit MeshCache(const GlApi& gl) : _gl(gl) {}
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // Binds the mesh's vertex array (uploading the mesh if needed).
    const GpuMesh& Bind(const engine::Mesh& mesh);
    // Points the bound vertex array's instance attributes at `buffer`, starting at `offset`
    // bytes, laid out as engine::MeshInstance.
    void PointInstances(GLuint buffer, size_t offset) const;

private:
    const GlApi& _gl;
    std::unordered_map<const engine::Mesh*, GpuMesh> _meshes;
};

}  // namespace app
