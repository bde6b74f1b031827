#pragma once

#include <cstdint>
#include <string>

#include "engine/mesh/Mesh.h"

namespace engine {

// Appends vertices and triangles to a Mesh while the built-in shapes are generated. Triangles
// are wound from the normal they are given, so every shape gets the engine's winding
// (cross(b - a, c - a) along the outward normal) without each generator working it out.
class MeshBuilder {
public:
    explicit MeshBuilder(std::string name) { _mesh.name = std::move(name); }

    uint32_t Vertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv);
    // One triangle facing `outward` (the order of a, b, c does not matter).
    void Triangle(uint32_t a, uint32_t b, uint32_t c, glm::vec3 outward);
    // A flat quad with corners in order around its edge, facing `normal`.
    void Quad(const glm::vec3 (&corners)[4], glm::vec3 normal, const glm::vec2 (&uvs)[4]);

    Mesh Build() { return std::move(_mesh); }

private:
    Mesh _mesh;
};

}  // namespace engine
