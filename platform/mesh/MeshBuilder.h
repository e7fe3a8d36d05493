#pragma once

#include <cstdint>
#include <vector>

#include "platform/mesh/Mesh.h"

namespace mesh {

// Collects vertices and triangles into a Mesh. Triangles go to the sub-mesh begun last.
class MeshBuilder {
  public:
    MeshBuilder() { BeginSubMesh(); }

    void BeginSubMesh() { subMeshes_.emplace_back(); }
    // The index the next vertex gets.
    std::uint32_t vertexCount() const { return static_cast<std::uint32_t>(vertices_.size()); }
    std::uint32_t AddVertex(const Vertex& vertex);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Two triangles a b c and a c d.
    void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);

    Mesh Build() &&;

  private:
    std::vector<Vertex> vertices_;
    std::vector<IndexList> subMeshes_;
};

}  // namespace mesh
