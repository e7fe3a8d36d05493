/*
 * Gathers vertices and index triples and moves them into a Mesh, whose constructor checks the
 * indices, so a triangle may be added before its vertices.
 */
#include "platform/mesh/MeshBuilder.h"

#include <utility>

namespace mesh {

std::uint32_t MeshBuilder::AddVertex(const Vertex& vertex) {
    vertices_.push_back(vertex);
    return static_cast<std::uint32_t>(vertices_.size() - 1);
}

void MeshBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // The constructor begins a sub-mesh, so back() has a list to return.
    subMeshes_.back().insert(subMeshes_.back().end(), {a, b, c});
}

void MeshBuilder::AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

Mesh MeshBuilder::Build() && { return Mesh(std::move(vertices_), std::move(subMeshes_)); }

}  // namespace mesh
