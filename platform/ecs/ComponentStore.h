#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/ecs/Component.h"

namespace ecs {

// Owns every record a context ever made and keeps, per slot, a stack (pool) of released records
// for reuse. The records of a slot are made in contiguous blocks, in the order they are first
// needed, and never move: observers and callers hold them by address. Every record of a slot has
// the slot's one record type. Records shared by several entities (flag records) live elsewhere and
// are only pooled.
class ComponentStore {
public:
    explicit ComponentStore(int totalComponents)
        : pools_(static_cast<std::size_t>(totalComponents)), slots_(static_cast<std::size_t>(totalComponents)) {}
    ComponentStore(const ComponentStore&) = delete;
    ComponentStore& operator=(const ComponentStore&) = delete;

    // The top of the slot's pool, else a new record. A pooled record keeps the values of its last use.
    template <class T>
    T* Create(int index) {
        std::vector<IComponent*>& p = pool(index);
        if (!p.empty()) {
            IComponent* record = p.back();
            p.pop_back();
            return static_cast<T*>(record);
        }
        std::unique_ptr<SlotRecords>& slot = slots_[static_cast<std::size_t>(index)];
        if (!slot) {
            slot = std::make_unique<Records<T>>();
        }
        return static_cast<Records<T>&>(*slot).Make();
    }

    std::vector<IComponent*>& pool(int index) { return pools_[static_cast<std::size_t>(index)]; }

private:
    struct SlotRecords {
        virtual ~SlotRecords() = default;
    };

    // The records of one slot: blocks that double in size up to a bound, each filled in order.
    template <class T>
    class Records final : public SlotRecords {
    public:
        T* Make() {
            if (used_ == capacity_) {
                capacity_ = std::min(capacity_ == 0 ? kFirstBlock : capacity_ * 2, kLargestBlock);
                blocks_.push_back(std::make_unique<T[]>(capacity_));
                used_ = 0;
            }
            return &blocks_.back()[used_++];
        }

    private:
        static constexpr std::size_t kFirstBlock = 16;
        static constexpr std::size_t kLargestBlock = 4096;

        std::vector<std::unique_ptr<T[]>> blocks_;
        std::size_t capacity_ = 0;  // of the last block
        std::size_t used_ = 0;      // of the last block
    };

    std::vector<std::vector<IComponent*>> pools_;
    std::vector<std::unique_ptr<SlotRecords>> slots_;
};

}  // namespace ecs
