#pragma once

#include <vector>

#include "DistanceFog.h"
#include "GlApi.h"
#include "engine/core/Math.h"

namespace app {

class ShaderProgram;

struct QuadVertex {
    glm::vec3 position{0.0f};
    glm::vec2 uv{0.0f};
    engine::Color color{1.0f};
};

// Textured, coloured quads built on the CPU each frame (UI, text, sprites, lines, particles)
// and drawn with the sprite shader in submission order. Consecutive quads with the same
// texture share one draw call. Buffers keep their size, so a steady frame does not allocate.
class QuadBatch {
public:
    explicit QuadBatch(const GlApi& gl);
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    void Clear();
    // Corners in order around the quad (either winding; quads are drawn without culling).
    void Add(const QuadVertex (&corners)[4], GLuint texture);
    size_t QuadCount() const { return _vertices.size() / 4; }
    bool Empty() const { return _vertices.empty(); }

    // Uploads and draws every quad, fogged by `fog` (the scene's quads) or not (the UI); the
    // caller sets blending and depth state. Returns the number of draw calls made.
    int Draw(const ShaderProgram& shader, const glm::mat4& clipFromWorld,
             const DistanceFog& fog = {});

private:
    struct Run {
        GLuint texture;
        uint32_t firstQuad;
        uint32_t quadCount;
    };
    void GrowIndices(size_t quads);

    const GlApi& _gl;
    std::vector<QuadVertex> _vertices;
    std::vector<Run> _runs;
    GLuint _vertexArray = 0;
    GLuint _vertexBuffer = 0;
    GLuint _indexBuffer = 0;
    size_t _vertexCapacity = 0;  // bytes allocated in the GL vertex buffer
    size_t _indexQuads = 0;      // quads the index buffer covers
};

}  // namespace app
