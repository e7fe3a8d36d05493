/*
 * Recycles freed blocks through one linked list per size class, used last in, first out. The
 * destructor returns only the blocks waiting in those lists.
 */
#include "platform/tween/BlockPool.h"

#include <new>

namespace tween::detail {

BlockPool::~BlockPool() {
    for (FreeBlock* block : free_) {
        while (block != nullptr) {
            // The link lies inside the block, so it is read before the block is freed.
            FreeBlock* next = block->next;
            ::operator delete(block);
            block = next;
        }
    }
}

void* BlockPool::Allocate(std::size_t bytes) {
    const std::size_t sizeClass = SizeClass(bytes);
    if (sizeClass >= free_.size()) {
        return ::operator new(bytes);
    }
    if (FreeBlock* block = free_[sizeClass]) {
        free_[sizeClass] = block->next;
        return block;
    }
    // Allocates the full class size, so the block can later serve any request of its class.
    return ::operator new(sizeClass* kStep);
}

void BlockPool::Deallocate(void* block, std::size_t bytes) noexcept {
    const std::size_t sizeClass = SizeClass(bytes);
    if (sizeClass >= free_.size()) {
        ::operator delete(block);
        return;
    }
    // The old head is read before the new one replaces it.
    free_[sizeClass] = new (block) FreeBlock{free_[sizeClass]};
}

std::size_t BlockPool::freeBlocks() const noexcept {
    std::size_t count = 0;
    for (const FreeBlock* block : free_) {
        for (; block != nullptr; block = block->next) {
            ++count;
        }
    }
    return count;
}

}  // namespace tween::detail
