#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/Vector.h"

namespace mesh {

struct Vertex {
    math::Vector3 position;
    math::Vector3 normal;
    math::Vector2 uv;
    friend constexpr bool operator==(const Vertex& a, const Vertex& b) = default;
};

// Corners of triangles, three per triangle, indexing the mesh's vertices.
using IndexList = std::vector<std::uint32_t>;

// An immutable triangle mesh in its object's local space: vertices with normals and texture
// coordinates, and one index list (sub-mesh) per material. A triangle's front is the side from
// which its corners run counter-clockwise, so a closed mesh's face normals cross(b − a, c − a)
// point outwards. Being immutable, one mesh can be shared between objects and threads.
class Mesh {
  public:
    Mesh() = default;
    // Throws std::invalid_argument when an index list's length is not a multiple of three, an
    // index is out of range, or a vertex holds a value that is not finite.
    Mesh(std::vector<Vertex> vertices, std::vector<IndexList> subMeshes);

    const std::vector<Vertex>& vertices() const { return vertices_; }
    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    // The index list of one sub-mesh; `subMesh` must be below subMeshCount().
    std::span<const std::uint32_t> triangles(int subMesh) const;
    std::size_t triangleCount() const;
    bool empty() const { return triangleCount() == 0; }
    // The box enclosing every vertex; zero at the origin for a mesh without vertices.
    math::Bounds bounds() const { return bounds_; }

    friend bool operator==(const Mesh& a, const Mesh& b) {
        return a.vertices_ == b.vertices_ && a.subMeshes_ == b.subMeshes_;
    }

  private:
    std::vector<Vertex> vertices_;
    std::vector<IndexList> subMeshes_;
    math::Bounds bounds_;
};

}  // namespace mesh
