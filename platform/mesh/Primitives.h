#pragma once

#include "platform/math/Vector.h"
#include "platform/mesh/Mesh.h"

// Closed meshes centred at the origin, with flat or smooth normals and texture coordinates from 0
// to 1 over each face. Vertices where faces meet have bit-identical positions.
namespace mesh::primitives {

constexpr int kMaxSubdivisions = 1024;
constexpr int kMaxSegments = 65536;

// A box of `size`, each face a grid of `subdivisions` × `subdivisions` quads with its own
// vertices. Throws std::invalid_argument for subdivisions outside 1 to kMaxSubdivisions.
Mesh Box(math::Vector3 size, int subdivisions = 1);

// A cylinder around the y axis with `segments` side faces (smooth normals) and flat ends.
// Throws std::invalid_argument for segments outside 3 to kMaxSegments.
Mesh Cylinder(float radius, float height, int segments);

}  // namespace mesh::primitives
