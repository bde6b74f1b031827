/*
 * Generates the vertices and indices of six shapes: cube, sphere, cylinder, plane, quad and coin.
 * The generators fill a local MeshBuilder, adding the vertices of a part and then joining them by
 * index, and end with Build, which moves the mesh out. The index arithmetic relies on the exact
 * order in which vertices were added, so a vertex loop and its triangle loop must change together.
 * Winding is left to the builder, which only needs a rough outward direction for each triangle.
 */
#include "engine/mesh/BuiltinMeshes.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "MeshBuilder.h"
#include "engine/core/PortableMath.h"

namespace engine {
namespace {

// In the corner order of AddFace, (-u, -v), (+u, -v), (+u, +v), (-u, +v), so U grows along `u` and
// V along `v`.
constexpr glm::vec2 kQuadUvs[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};

// A flat face centred at `center`, spanning `u` and `v` (full edge vectors), facing `normal`.
void AddFace(MeshBuilder& b, glm::vec3 center, glm::vec3 u, glm::vec3 v, glm::vec3 normal) {
    // The corners walk around the edge, as Quad needs in order to split them along one diagonal.
    const glm::vec3 corners[4] = {center - 0.5f * u - 0.5f * v, center + 0.5f * u - 0.5f * v,
                                  center + 0.5f * u + 0.5f * v, center - 0.5f * u + 0.5f * v};
    b.Quad(corners, normal, kQuadUvs);
}

// A closed cylinder along Y, used for both "Cylinder" and "Coin".
Mesh MakeCylinder(std::string name, int segments, float radius, float height) {
    MeshBuilder b(std::move(name));
    const float top = 0.5f * height;
    // `segments` must be above zero, since this and the U coordinate divide by it. With 4 segments
    // the step is a quarter turn, and the side gets 5 columns, 10 vertices and 8 triangles.
    const float step = glm::two_pi<float>() / static_cast<float>(segments);

    // Side: one column of two vertices per segment edge, the seam duplicated for its UVs.
    for (int i = 0; i <= segments; ++i) {
        float a = step * static_cast<float>(i);
        glm::vec3 radial{portable::Cos(a), 0.0f, portable::Sin(a)};
        float u = static_cast<float>(i) / static_cast<float>(segments);
        b.Vertex(radial * radius + glm::vec3(0.0f, -top, 0.0f), radial, {u, 0.0f});
        b.Vertex(radial * radius + glm::vec3(0.0f, top, 0.0f), radial, {u, 1.0f});
    }
    for (int i = 0; i < segments; ++i) {
        // Column i has its bottom vertex at 2 * i and its top one at 2 * i + 1, which holds only
        // because the side is added first, to an empty mesh. Segment 1 joins vertices 2 to 5.
        uint32_t v = static_cast<uint32_t>(2 * i);
        float mid = step * (static_cast<float>(i) + 0.5f);
        glm::vec3 outward{portable::Cos(mid), 0.0f, portable::Sin(mid)};
        b.Triangle(v, v + 2, v + 3, outward);
        b.Triangle(v, v + 3, v + 1, outward);
    }

    // Caps: a centre vertex and a ring of their own (flat normals).
    for (float side : {-1.0f, 1.0f}) {
        glm::vec3 normal{0.0f, side, 0.0f};
        uint32_t center = b.Vertex({0.0f, side * top, 0.0f}, normal, {0.5f, 0.5f});
        // The ring's start depends on what was added before it. With 4 segments the side takes 0
        // to 9, the bottom cap has its centre at 10 and its ring at 11 to 15, and the top cap 16
        // and 17 to 21.
        uint32_t first = 0;
        for (int i = 0; i <= segments; ++i) {
            float a = step * static_cast<float>(i);
            glm::vec2 c{portable::Cos(a), portable::Sin(a)};
            uint32_t v = b.Vertex({c.x * radius, side * top, c.y * radius}, normal,
                                  glm::vec2(0.5f) + 0.5f * c);
            if (i == 0)
                first = v;
        }
        for (int i = 0; i < segments; ++i) {
            uint32_t v = first + static_cast<uint32_t>(i);
            // Stepping from v to v + 1 turns from +X toward +Z, which winds toward -Y, so Triangle
            // swaps the indices of the top cap and keeps those of the bottom one.
            b.Triangle(center, v, v + 1, normal);
        }
    }
    return b.Build();
}

}  // namespace

Mesh MakeCubeMesh() {
    MeshBuilder b("Cube");
    const glm::vec3 x{1.0f, 0.0f, 0.0f}, y{0.0f, 1.0f, 0.0f}, z{0.0f, 0.0f, 1.0f};
    // (normal, u, v) with cross(u, v) == normal so texture coordinates are not mirrored.
    const glm::vec3 faces[6][3] = {{x, y, z},  {-x, z, y}, {y, z, x},
                                   {-y, x, z}, {z, x, y},  {-z, y, x}};
    // Half a normal moves each face out to a cube of side 1. Faces share no vertices, so normals
    // stay flat: 24 vertices and 12 triangles.
    for (const auto& f : faces)
        AddFace(b, 0.5f * f[0], f[1], f[2], f[0]);
    return b.Build();
}

Mesh MakeSphereMesh(int longitudeSegments, int latitudeSegments) {
    MeshBuilder b("Sphere");
    const float radius = 0.5f;
    // Rings from the south pole (j = 0) to the north pole; the poles are rings of coincident
    // vertices so every triangle can take the same path (the degenerate ones are skipped).
    for (int j = 0; j <= latitudeSegments; ++j) {
        float v = static_cast<float>(j) / static_cast<float>(latitudeSegments);
        float polar = glm::pi<float>() * (v - 0.5f);
        for (int i = 0; i <= longitudeSegments; ++i) {
            float u = static_cast<float>(i) / static_cast<float>(longitudeSegments);
            float a = glm::two_pi<float>() * u;
            // Unit length by construction, so it serves both as the normal and, times the radius,
            // as the position.
            glm::vec3 n{portable::Cos(polar) * portable::Cos(a), portable::Sin(polar),
                        portable::Cos(polar) * portable::Sin(a)};
            b.Vertex(n * radius, n, {u, v});
        }
    }
    const uint32_t row = static_cast<uint32_t>(longitudeSegments + 1);
    for (int j = 0; j < latitudeSegments; ++j) {
        for (int i = 0; i < longitudeSegments; ++i) {
            // c is the vertex one ring above a. With 4 longitude segments a row is 5 vertices, so
            // i = 1, j = 1 gives a = 6 and c = 11.
            uint32_t a = static_cast<uint32_t>(j) * row + static_cast<uint32_t>(i);
            uint32_t c = a + row;
            float mu = (static_cast<float>(i) + 0.5f) / static_cast<float>(longitudeSegments);
            float mv = (static_cast<float>(j) + 0.5f) / static_cast<float>(latitudeSegments);
            float polar = glm::pi<float>() * (mv - 0.5f);
            float az = glm::two_pi<float>() * mu;
            glm::vec3 outward{portable::Cos(polar) * portable::Cos(az), portable::Sin(polar),
                              portable::Cos(polar) * portable::Sin(az)};
            // In the first row a and a + 1 both lie on the south pole, and in the last row c and c
            // + 1 on the north pole. With 4 by 2 segments, 8 of 16 triangles remain.
            if (j != 0)
                b.Triangle(a, a + 1, c + 1, outward);
            if (j != latitudeSegments - 1)
                b.Triangle(a, c + 1, c, outward);
        }
    }
    return b.Build();
}

Mesh MakeCylinderMesh(int segments, float radius, float height) {
    return MakeCylinder("Cylinder", segments, radius, height);
}

Mesh MakeCoinMesh(int segments) {
    return MakeCylinder("Coin", segments, 0.5f, 0.1f);
}

Mesh MakePlaneMesh(int cells, float size) {
    MeshBuilder b("Plane");
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    const uint32_t row = static_cast<uint32_t>(cells + 1);
    for (int j = 0; j <= cells; ++j) {
        for (int i = 0; i <= cells; ++i) {
            glm::vec2 uv{static_cast<float>(i) / static_cast<float>(cells),
                         static_cast<float>(j) / static_cast<float>(cells)};
            // Centred on the origin: with 2 cells and size 10, X and Z take the values -5, 0 and
            // 5.
            b.Vertex({(uv.x - 0.5f) * size, 0.0f, (uv.y - 0.5f) * size}, up, uv);
        }
    }
    for (uint32_t j = 0; j < static_cast<uint32_t>(cells); ++j) {
        for (uint32_t i = 0; i < static_cast<uint32_t>(cells); ++i) {
            uint32_t a = j * row + i;
            b.Triangle(a, a + 1, a + row + 1, up);
            b.Triangle(a, a + row + 1, a + row, up);
        }
    }
    return b.Build();
}

Mesh MakeQuadMesh() {
    MeshBuilder b("Quad");
    // Here cross(u, v) is +Z while the normal is -Z, so Triangle swaps two indices in both halves.
    AddFace(b, glm::vec3(0.0f), {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, -1.0f});
    return b.Build();
}

std::vector<std::unique_ptr<Mesh>> MakeBuiltinMeshes() {
    std::vector<std::unique_ptr<Mesh>> meshes;
    // Elements of a braced list are const, so m is a copy of each mesh, and that copy is moved to
    // the heap.
    for (Mesh m : {MakeCubeMesh(), MakeSphereMesh(), MakeCylinderMesh(), MakePlaneMesh(),
                   MakeQuadMesh(), MakeCoinMesh()}) {
        meshes.push_back(std::make_unique<Mesh>(std::move(m)));
    }
    return meshes;
}

}  // namespace engine
