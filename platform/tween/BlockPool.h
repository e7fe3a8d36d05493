#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <utility>

namespace tween::detail {

// Memory for tweens, kept for reuse once freed: tweens come and go every frame, and the blocks the
// ended ones leave serve the next ones without the heap. Free blocks are kept by size, in steps of
// kStep bytes up to kLargest; larger requests go straight to the heap. Main thread only, as the
// tweens are.
class BlockPool {
  public:
    static constexpr std::size_t kStep = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
    static constexpr std::size_t kLargest = 1024;

    BlockPool() = default;
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;
    ~BlockPool();

    void* Allocate(std::size_t bytes);
    // `bytes` as allocated.
    void Deallocate(void* block, std::size_t bytes) noexcept;

    // The blocks waiting for reuse.
    std::size_t freeBlocks() const noexcept;

  private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static std::size_t SizeClass(std::size_t bytes) noexcept {
        return std::max<std::size_t>((bytes + kStep - 1) / kStep, 1);
    }

    std::array<FreeBlock*, kLargest / kStep + 1> free_{};  // by size class
};

// A standard allocator over a shared pool, which lives as long as any memory taken from it: a
// tween's node can outlive the manager that made it while a handle still watches it.
template <class T>
class PoolAllocator {
  public:
    static_assert(alignof(T) <= BlockPool::kStep, "the pool's blocks are not aligned for the type");
    using value_type = T;

    explicit PoolAllocator(std::shared_ptr<BlockPool> pool) noexcept : pool_(std::move(pool)) {}
    template <class U>
    PoolAllocator(const PoolAllocator<U>& other) noexcept : pool_(other.pool()) {}

    T* allocate(std::size_t count) { return static_cast<T*>(pool_->Allocate(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { pool_->Deallocate(block, count * sizeof(T)); }

    const std::shared_ptr<BlockPool>& pool() const noexcept { return pool_; }

    template <class U>
    friend bool operator==(const PoolAllocator& a, const PoolAllocator<U>& b) noexcept {
        return a.pool_ == b.pool();
    }

  private:
    std::shared_ptr<BlockPool> pool_;
};

}  // namespace tween::detail
