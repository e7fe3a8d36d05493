#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/mesh/Mesh.h"
#include "platform/render/GlProgram.h"

namespace render {

// A mesh uploaded to the GPU: its vertex array, and where each sub-mesh's indices lie.
struct GpuMesh {
    struct Range {
        GLsizei first = 0;  // in indices
        GLsizei count = 0;
    };
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    std::vector<Range> subMeshes;
};

// Uploads each mesh once, keyed by the shared mesh it was made from; a mesh is immutable, so a
// new shape comes as a new mesh object. Buffers of meshes nobody holds any more go on Evict.
// Vertex attribute 0 is the position, 1 the normal.
class MeshCache {
  public:
    static constexpr GLuint kPositionAttribute = 0;
    static constexpr GLuint kNormalAttribute = 1;

    MeshCache() = default;
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;
    ~MeshCache();

    const GpuMesh& Get(const std::shared_ptr<const mesh::Mesh>& mesh);
    // Frees the buffers of meshes that have expired.
    void Evict();
    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        std::weak_ptr<const mesh::Mesh> mesh;
        GpuMesh gpu;
    };

    static GpuMesh Upload(const mesh::Mesh& mesh);
    static void Free(const GpuMesh& gpu);

    std::map<const mesh::Mesh*, Entry> entries_;
};

}  // namespace render
