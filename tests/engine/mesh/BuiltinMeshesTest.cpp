/*
 * Builds the engine's generated meshes and checks their geometry. Each Shape row pairs a maker
 * function with the name, half extents and closedness expected of its result; the parameterised
 * test checks arrays, bounds, normals and winding, then leaves the topology to IsClosed. The plain
 * tests at the end cover the list of built-in meshes and the facing of the flat ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include <glm/geometric.hpp>
#include <glm/gtc/epsilon.hpp>
#include <glm/vector_relational.hpp>

#include "engine/mesh/BuiltinMeshes.h"

namespace {

using engine::Mesh;

// Positions compared after rounding, so seam and pole duplicates count as one point.
using Key = std::tuple<long, long, long>;
// Rounds to a grid of 0.0001 units: 0.5 becomes 5000, and 0.50001 lands on the same key.
Key KeyOf(glm::vec3 p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

// Every directed edge must be matched by the same edge the other way round: the surface is
// closed and consistently wound (degenerate pole triangles would break this too).
bool IsClosed(const Mesh& m) {
    // Counts how often each directed edge occurs. A lone triangle a, b, c yields ab, bc and ca but
    // no ba, so it is open. The walk reads indices in threes, so the caller must first check that
    // their number divides by three; an empty mesh would pass as closed.
    std::map<std::pair<Key, Key>, int> edges;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        for (int e = 0; e < 3; ++e) {
            Key a = KeyOf(m.positions[m.indices[t + e]]);
            Key b = KeyOf(m.positions[m.indices[t + (e + 1) % 3]]);
            ++edges[{a, b}];
        }
    }
    for (const auto& [edge, count] : edges) {
        auto back = edges.find({edge.second, edge.first});
        if (back == edges.end() || back->second != count)
            return false;
    }
    return true;
}

struct Shape {
    const char* name;
    Mesh (*make)();
    bool closed;
    glm::vec3 halfExtent;
};

// The wrappers have exactly the signature Shape::make takes; a function pointer cannot supply
// default arguments, a direct call can.
Mesh Sphere() {
    return engine::MakeSphereMesh();
}
Mesh Cylinder() {
    return engine::MakeCylinderMesh();
}
Mesh Plane() {
    return engine::MakePlaneMesh();
}
Mesh Coin() {
    return engine::MakeCoinMesh();
}

class BuiltinMeshTest : public testing::TestWithParam<Shape> {};

TEST_P(BuiltinMeshTest, IsWellFormedWithOutwardWinding) {
    const Shape& shape = GetParam();
    Mesh m = shape.make();
    EXPECT_EQ(m.name, shape.name);
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    ASSERT_EQ(m.normals.size(), m.positions.size());
    ASSERT_EQ(m.uvs.size(), m.positions.size());

    // The bounds start inside out, so the first vertex replaces both.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (size_t i = 0; i < m.positions.size(); ++i) {
        lo = glm::min(lo, m.positions[i]);
        hi = glm::max(hi, m.positions[i]);
        EXPECT_NEAR(glm::length(m.normals[i]), 1.0f, 1e-4f) << "vertex " << i;
    }
    EXPECT_TRUE(glm::all(glm::epsilonEqual(hi, shape.halfExtent, 1e-4f)));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(lo, -shape.halfExtent, 1e-4f)));

    for (size_t t = 0; t < m.indices.size(); t += 3) {
        ASSERT_LT(m.indices[t + 2], m.positions.size());
        glm::vec3 a = m.positions[m.indices[t]];
        glm::vec3 b = m.positions[m.indices[t + 1]];
        glm::vec3 c = m.positions[m.indices[t + 2]];
        // The corner order decides the side this points to: (0,0,0), (1,0,0), (0,1,0) gives
        // (0,0,1). Its length is twice the triangle's area, so zero means coinciding or collinear
        // corners.
        glm::vec3 face = glm::cross(b - a, c - a);
        ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << t / 3;
        glm::vec3 normal = m.normals[m.indices[t]];
        EXPECT_GT(glm::dot(face, normal), 0.0f)
            << "triangle " << t / 3 << " wound against its normal";
        if (shape.closed) {
            // Centred convex solids: outward means away from the centre.
            EXPECT_GT(glm::dot(normal, (a + b + c) / 3.0f), 0.0f) << "triangle " << t / 3;
        }
    }
    EXPECT_EQ(IsClosed(m), shape.closed);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, BuiltinMeshTest,
    testing::Values(Shape{"Cube", &engine::MakeCubeMesh, true, glm::vec3(0.5f)},
                    Shape{"Sphere", &Sphere, true, glm::vec3(0.5f)},
                    Shape{"Cylinder", &Cylinder, true, {0.5f, 1.0f, 0.5f}},
                    Shape{"Coin", &Coin, true, {0.5f, 0.05f, 0.5f}},
                    Shape{"Plane", &Plane, false, {5.0f, 0.0f, 5.0f}},
                    Shape{"Quad", &engine::MakeQuadMesh, false, {0.5f, 0.5f, 0.0f}}),
    [](const testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

TEST(BuiltinMeshes, OneOfEachByName) {
    auto meshes = engine::MakeBuiltinMeshes();
    std::vector<std::string> names;
    for (const auto& m : meshes)
        names.push_back(m->name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"Cube", "Sphere", "Cylinder", "Plane", "Quad", "Coin"}));
}

TEST(BuiltinMeshes, FlatOnesFaceTheirDocumentedWay) {
    // The loop binds to a member of the returned temporary, which keeps the whole mesh alive until
    // the loop ends.
    for (glm::vec3 n : engine::MakePlaneMesh().normals)
        EXPECT_EQ(n, glm::vec3(0.0f, 1.0f, 0.0f));
    for (glm::vec3 n : engine::MakeQuadMesh().normals)
        EXPECT_EQ(n, glm::vec3(0.0f, 0.0f, -1.0f));
}

}  // namespace
