/*
 * Checks mesh data once, on construction, so that code reading a Mesh can index its vertices
 * without tests of its own. The constructor takes over both vectors, rejects bad vertices and
 * indices by throwing, and then computes the bounds that are kept for the mesh's lifetime.
 */
#include "platform/mesh/Mesh.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace mesh {
namespace {

bool IsFinite(math::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool IsFinite(const Vertex& v) {
    return IsFinite(v.position) && IsFinite(v.normal) && std::isfinite(v.uv.x) && std::isfinite(v.uv.y);
}

math::Bounds Enclose(const std::vector<Vertex>& vertices) {
    math::Bounds bounds;
    if (vertices.empty()) {
        return bounds;
    }
    // Starting from a vertex rather than from zero keeps the origin out of the box of a mesh that
    // lies away from it.
    math::Vector3 min = vertices.front().position;
    math::Vector3 max = min;
    for (const Vertex& vertex : vertices) {
        const math::Vector3 p = vertex.position;
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
    bounds.SetMinMax(min, max);
    return bounds;
}

}  // namespace

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<IndexList> subMeshes)
    : vertices_(std::move(vertices)), subMeshes_(std::move(subMeshes)) {
    for (std::size_t i = 0; i < vertices_.size(); ++i) {
        if (!IsFinite(vertices_[i])) {
            throw std::invalid_argument("mesh vertex " + std::to_string(i) + " is not finite");
        }
    }
    for (std::size_t s = 0; s < subMeshes_.size(); ++s) {
        const IndexList& indices = subMeshes_[s];
        // Whole triples let loops step by 3 and read i + 1 and i + 2 unchecked. An empty list
        // passes.
        if (indices.size() % 3 != 0) {
            throw std::invalid_argument("sub-mesh " + std::to_string(s) + " has " +
                                        std::to_string(indices.size()) + " indices, not a multiple of 3");
        }
        for (const std::uint32_t index : indices) {
            if (index >= vertices_.size()) {
                throw std::invalid_argument("sub-mesh " + std::to_string(s) + " indexes vertex " +
                                            std::to_string(index) + " of " +
                                            std::to_string(vertices_.size()));
            }
        }
    }
    bounds_ = Enclose(vertices_);
}

std::span<const std::uint32_t> Mesh::triangles(int subMesh) const {
    // A negative subMesh converts to a huge index, so at() throws std::out_of_range for it too.
    return subMeshes_.at(static_cast<std::size_t>(subMesh));
}

std::size_t Mesh::triangleCount() const {
    std::size_t count = 0;
    for (const IndexList& indices : subMeshes_) {
        count += indices.size() / 3;
    }
    return count;
}

}  // namespace mesh
