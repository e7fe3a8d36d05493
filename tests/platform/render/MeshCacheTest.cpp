/*
 * Checks that MeshCache uploads a mesh once, returns the same entry afterwards and frees it on
 * Evict when its last outside owner is gone.
 */
#include "platform/render/MeshCache.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/mesh/Primitives.h"
#include "platform/window/GlWindow.h"

namespace render {
namespace {

std::shared_ptr<const mesh::Mesh> Box(float size) {
    return std::make_shared<const mesh::Mesh>(mesh::primitives::Box(math::Vector3::one() * size));
}

class MeshCacheTest : public ::testing::Test {
  protected:
    // Declared before the cache, so the window exists before the cache is built and outlives it
    // when GL objects are freed.
    window::GlWindow window{{.width = 8, .height = 8, .visible = false}};
    MeshCache cache;
};

TEST_F(MeshCacheTest, AMeshIsUploadedOnceWithItsSubMeshRanges) {
    const auto box = Box(1.0f);
    const GpuMesh& first = cache.Get(box);
    ASSERT_EQ(first.subMeshes.size(), 1u);
    EXPECT_EQ(first.subMeshes[0].first, 0);
    EXPECT_EQ(first.subMeshes[0].count, static_cast<GLsizei>(box->triangles(0).size()));
    // The same address, not just equal contents, shows that no second upload took place.
    EXPECT_EQ(&cache.Get(box), &first);
    EXPECT_EQ(cache.size(), 1u);
}

TEST_F(MeshCacheTest, AMeshNobodyHoldsAnyMoreIsFreedOnEvict) {
    auto dropped = Box(1.0f);
    const auto kept = Box(2.0f);
    cache.Get(dropped);
    const GLuint keptArray = cache.Get(kept).vertexArray;
    // Drops the last reference the test holds; the entry goes at Evict, while the mesh still held
    // keeps its vertex array.
    dropped.reset();
    cache.Evict();
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.Get(kept).vertexArray, keptArray);
}

}  // namespace
}  // namespace render
