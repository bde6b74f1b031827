/*
 * Collects quads in CPU memory and draws them through one vertex array with a reusable index
 * pattern. Add appends four vertices and either extends the last run or starts a new one; Draw
 * uploads the vertices, grows the indices if needed and issues one call per run. Clear empties the
 * CPU lists but leaves the GL buffers alone, so quads stay queued after Draw until it is called.
 */
#include "QuadBatch.h"

#include <cstddef>

#include "ShaderProgram.h"

namespace app {
namespace {
const void* At(size_t offset) {
    return reinterpret_cast<const void*>(offset);
}
}  // namespace

QuadBatch::QuadBatch(const GlApi& gl) : _gl(gl) {
    _gl.GenVertexArrays(1, &_vertexArray);
    _gl.BindVertexArray(_vertexArray);
    _gl.GenBuffers(1, &_vertexBuffer);
    _gl.GenBuffers(1, &_indexBuffer);
    _gl.BindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // The vertex array records this index buffer binding, so it has to be bound first; Draw gets
    // the indices back just by binding the array.
    _gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    constexpr GLsizei stride = sizeof(QuadVertex);
    _gl.EnableVertexAttribArray(0);
    _gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, At(offsetof(QuadVertex, position)));
    _gl.EnableVertexAttribArray(1);
    _gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, At(offsetof(QuadVertex, uv)));
    _gl.EnableVertexAttribArray(2);
    _gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, At(offsetof(QuadVertex, color)));
    _gl.BindVertexArray(0);
}

QuadBatch::~QuadBatch() {
    _gl.DeleteVertexArrays(1, &_vertexArray);
    _gl.DeleteBuffers(1, &_vertexBuffer);
    _gl.DeleteBuffers(1, &_indexBuffer);
}

void QuadBatch::Clear() {
    _vertices.clear();
    _runs.clear();
}

void QuadBatch::Add(const QuadVertex (&corners)[4], GLuint texture) {
    // Taken before the insert, so it is the new quad's own index. Textures A A B give runs {A, 0,
    // 2} and {B, 2, 1}.
    auto quad = static_cast<uint32_t>(_vertices.size() / 4);
    _vertices.insert(_vertices.end(), std::begin(corners), std::end(corners));
    if (!_runs.empty() && _runs.back().texture == texture) {
        ++_runs.back().quadCount;
    } else {
        _runs.push_back({texture, quad, 1});
    }
}

// Needs the batch's vertex array bound, since the index data goes to whichever element buffer that
// array holds. Capacity starts at 256 quads and doubles, so 300 quads give 512.
void QuadBatch::GrowIndices(size_t quads) {
    // The index pattern never changes, so it is written once for the largest batch seen.
    size_t target = _indexQuads ? _indexQuads : 256;
    while (target < quads)
        target *= 2;
    std::vector<uint32_t> indices(target * 6);
    for (uint32_t q = 0; q < target; ++q) {
        // Two triangles share the diagonal from corner 0 to corner 2: quad 2 starts at vertex 8
        // and gives 8, 9, 10 and 8, 10, 11.
        uint32_t v = q * 4;
        uint32_t* i = &indices[q * 6];
        i[0] = v;
        i[1] = v + 1;
        i[2] = v + 2;
        i[3] = v;
        i[4] = v + 2;
        i[5] = v + 3;
    }
    _gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4),
                   indices.data(), GL_STATIC_DRAW);
    _indexQuads = target;
}

int QuadBatch::Draw(const ShaderProgram& shader, const glm::mat4& clipFromWorld,
                    const DistanceFog& fog) {
    if (_vertices.empty())
        return 0;
    _gl.BindVertexArray(_vertexArray);
    _gl.BindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    size_t bytes = _vertices.size() * sizeof(QuadVertex);
    // Orphan last frame's storage (the GPU may still read it) instead of waiting for it.
    if (bytes > _vertexCapacity)
        _vertexCapacity = bytes * 2;
    _gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertexCapacity), nullptr,
                   GL_DYNAMIC_DRAW);
    _gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _vertices.data());
    if (QuadCount() > _indexQuads)
        GrowIndices(QuadCount());

    _gl.UseProgram(shader.Id());
    _gl.UniformMatrix4fv(shader.Uniform("u_clipFromWorld"), 1, GL_FALSE, &clipFromWorld[0][0]);
    _gl.Uniform1i(shader.Uniform("u_texture"), 0);
    fog.Apply(_gl, shader);
    _gl.ActiveTexture(GL_TEXTURE0);
    int calls = 0;
    for (const Run& run : _runs) {
        _gl.BindTexture(GL_TEXTURE_2D, run.texture);
        // With an index buffer bound, the pointer argument is a byte offset: a run starting at
        // quad 10 begins at 10 * 6 * 4 = 240.
        _gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.quadCount * 6), GL_UNSIGNED_INT,
                         At(static_cast<size_t>(run.firstQuad) * 6 * sizeof(uint32_t)));
        ++calls;
    }
    _gl.BindVertexArray(0);
    return calls;
}

}  // namespace app
