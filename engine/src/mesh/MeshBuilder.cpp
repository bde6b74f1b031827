/*
 * Appends to the mesh under construction. Vertex hands out the indices that Triangle takes, and
 * Triangle reads the positions back, so vertices must be added first.
 */
#include "MeshBuilder.h"

#include <glm/geometric.hpp>

namespace engine {

uint32_t MeshBuilder::Vertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
    _mesh.positions.push_back(position);
    _mesh.normals.push_back(normal);
    _mesh.uvs.push_back(uv);
    return static_cast<uint32_t>(_mesh.positions.size() - 1);
}

void MeshBuilder::Triangle(uint32_t a, uint32_t b, uint32_t c, glm::vec3 outward) {
    const auto& p = _mesh.positions;
    glm::vec3 face = glm::cross(p[b] - p[a], p[c] - p[a]);
    // Swapping two corners reverses the face. A triangle without area gives zero and keeps its
    // order.
    if (glm::dot(face, outward) < 0.0f)
        std::swap(b, c);
    _mesh.indices.insert(_mesh.indices.end(), {a, b, c});
}

void MeshBuilder::Quad(const glm::vec3 (&corners)[4], glm::vec3 normal, const glm::vec2 (&uvs)[4]) {
    uint32_t v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = Vertex(corners[i], normal, uvs[i]);
    Triangle(v[0], v[1], v[2], normal);
    Triangle(v[0], v[2], v[3], normal);
}

}  // namespace engine
