#pragma once

#include <memory>
#include <vector>

#include "engine/mesh/Mesh.h"

namespace engine {

// The meshes every scene can name without a file, generated in code. All are centred on the
// object's origin, with one vertex per (position, normal) pair so edges stay sharp, and
// triangles wound so that cross(b - a, c - a) points out of the surface.
//
//   "Cube"      1 x 1 x 1
//   "Sphere"    diameter 1
//   "Cylinder"  diameter 1, height 2 along Y (y from -1 to 1)
//   "Plane"     10 x 10 in XZ facing +Y, 10 x 10 cells
//   "Quad"      1 x 1 in XY facing -Z (towards a camera that looks along +Z)
//   "Coin"      a flat cylinder: diameter 1, thickness 0.1 along Y
Mesh MakeCubeMesh();
Mesh MakeSphereMesh(int longitudeSegments = 24, int latitudeSegments = 16);
Mesh MakeCylinderMesh(int segments = 24, float radius = 0.5f, float height = 2.0f);
Mesh MakePlaneMesh(int cells = 10, float size = 10.0f);
Mesh MakeQuadMesh();
Mesh MakeCoinMesh(int segments = 32);

// Every built-in mesh, named as above.
std::vector<std::unique_ptr<Mesh>> MakeBuiltinMeshes();

}  // namespace engine
