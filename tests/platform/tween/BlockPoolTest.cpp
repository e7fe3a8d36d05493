/*
 * Checks a pool that keeps freed blocks by size class for reuse, and the allocator that lets
 * containers and shared objects draw on it. Allocators share ownership of the pool, so memory may
 * be returned after the pool's creator has let go.
 */
#include "platform/tween/BlockPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tween::detail {
namespace {

TEST(BlockPoolTest, AFreedBlockServesTheNextRequestOfItsSizeOnly) {
    BlockPool pool;
    void* block = pool.Allocate(40);
    pool.Deallocate(block, 40);
    EXPECT_EQ(pool.freeBlocks(), 1u);

    void* larger = pool.Allocate(40 + BlockPool::kStep);
    EXPECT_NE(larger, block);
    EXPECT_EQ(pool.Allocate(BlockPool::kStep * 3 - 1), block);  // the same size class
    EXPECT_EQ(pool.freeBlocks(), 0u);
    // The block was last requested with another size, but 40 falls in the same class, which is
    // what the size given back has to match.
    pool.Deallocate(block, 40);
    pool.Deallocate(larger, 40 + BlockPool::kStep);
    EXPECT_EQ(pool.freeBlocks(), 2u);
}

TEST(BlockPoolTest, RequestsAboveTheLargestBlockGoToTheHeap) {
    BlockPool pool;
    // The oversized block leaves nothing behind in the pool; the single free block counted below
    // comes from the request for zero bytes.
    pool.Deallocate(pool.Allocate(BlockPool::kLargest + 1), BlockPool::kLargest + 1);
    pool.Deallocate(pool.Allocate(0), 0);
    EXPECT_EQ(pool.freeBlocks(), 1u);
}

TEST(BlockPoolTest, AllocatorsServeContainersAndSharedObjects) {
    auto pool = std::make_shared<BlockPool>();
    {
        std::vector<int, PoolAllocator<int>> numbers{PoolAllocator<int>(pool)};
        for (int i = 0; i < 100; ++i) {
            numbers.push_back(i);
        }
        EXPECT_EQ(numbers[99], 99);
    }
    // Growing the vector has returned its earlier, smaller buffers.
    EXPECT_GT(pool->freeBlocks(), 0u);
    // Equality depends on the pool alone, not on the element type.
    EXPECT_EQ(PoolAllocator<int>(pool), PoolAllocator<double>(pool));
    EXPECT_NE(PoolAllocator<int>(pool), PoolAllocator<int>(std::make_shared<BlockPool>()));
}

TEST(BlockPoolTest, MemoryStillInUseKeepsThePoolAlive) {
    std::weak_ptr<int> watcher;
    {
        auto pool = std::make_shared<BlockPool>();
        auto value = std::allocate_shared<int>(PoolAllocator<int>(pool), 7);
        // The weak pointer keeps the shared block allocated after the int itself is destroyed.
        watcher = value;
        pool.reset();  // its owner lets go first
        EXPECT_EQ(*value, 7);
    }
    EXPECT_TRUE(watcher.expired());
}  // the watcher frees the last block into the pool, which then goes too

}  // namespace
}  // namespace tween::detail
