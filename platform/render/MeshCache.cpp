/*
 * Uploads a mesh to GPU buffers the first time it is asked for and hands back the same buffers
 * while that mesh lives. Entries are keyed by the mesh's address and do not keep it alive, so
 * expiry has to be checked before an entry is trusted. Get() does this for the address it looks
 * up, Evict() for the whole cache. The OpenGL calls need a current context, in the destructor too.
 */
#include "platform/render/MeshCache.h"

#include <cstddef>
#include <cstdint>

namespace render {

MeshCache::~MeshCache() {
    for (auto& [key, entry] : entries_) {
        Free(entry.gpu);
    }
}

// The mesh must not be null, as a miss dereferences it. The returned reference holds until its
// entry is erased, by Evict() for instance.
const GpuMesh& MeshCache::Get(const std::shared_ptr<const mesh::Mesh>& mesh) {
    auto found = entries_.find(mesh.get());
    if (found != entries_.end() && found->second.mesh.expired()) {
        // A new mesh at the address of one that is gone.
        Free(found->second.gpu);
        entries_.erase(found);
        found = entries_.end();
    }
    if (found == entries_.end()) {
        found = entries_.emplace(mesh.get(), Entry{mesh, Upload(*mesh)}).first;
    }
    return found->second.gpu;
}

void MeshCache::Evict() {
    std::erase_if(entries_, [](const auto& item) {
        const Entry& entry = item.second;
        if (!entry.mesh.expired()) {
            return false;
        }
        // Freed inside the predicate, the last moment at which the entry's ids are still at hand.
        Free(entry.gpu);
        return true;
    });
}

GpuMesh MeshCache::Upload(const mesh::Mesh& mesh) {
    std::vector<std::uint32_t> indices;
    indices.reserve(mesh.triangleCount() * 3);
    GpuMesh gpu;
    for (int subMesh = 0; subMesh < mesh.subMeshCount(); ++subMesh) {
        const auto triangles = mesh.triangles(subMesh);
        // All submeshes share one index buffer, each noted as its start and count in indices, not
        // bytes. Submeshes of 6 and 3 indices give {0, 6} and {6, 3}; the start is right because
        // it is taken before the insert.
        gpu.subMeshes.push_back(
            {static_cast<GLsizei>(indices.size()), static_cast<GLsizei>(triangles.size())});
        indices.insert(indices.end(), triangles.begin(), triangles.end());
    }
    glGenVertexArrays(1, &gpu.vertexArray);
    glBindVertexArray(gpu.vertexArray);
    glGenBuffers(1, &gpu.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    const auto& vertices = mesh.vertices();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(mesh::Vertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &gpu.indexBuffer);
    // This binding is stored in the bound vertex array, so it has to happen while that array is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    // Stepping by the whole vertex lets the attributes pass over any fields they do not read.
    constexpr auto kStride = static_cast<GLsizei>(sizeof(mesh::Vertex));
    glEnableVertexAttribArray(kPositionAttribute);
    glVertexAttribPointer(kPositionAttribute, 3, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(mesh::Vertex, position)));
    glEnableVertexAttribArray(kNormalAttribute);
    glVertexAttribPointer(kNormalAttribute, 3, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(mesh::Vertex, normal)));
    // Unbound so that a later index buffer binding cannot change this mesh's vertex array.
    glBindVertexArray(0);
    return gpu;
}

void MeshCache::Free(const GpuMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vertexArray);
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
}

}  // namespace render
