#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Triangle mesh data shared by rendering and physics (a convex collider is built from its
// positions). Built-in meshes ("Cube", "Sphere", "Cylinder", "Plane", "Quad", "Coin") are
// generated at start-up; the asset store owns every mesh for the life of the app.
struct Mesh {
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> indices;  // three per triangle
};

}  // namespace engine
