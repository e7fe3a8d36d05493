#pragma once

#include <cstddef>
#include <vector>

#include "platform/ecs/Component.h"

namespace ecs {

// Owns every record a context ever made and keeps, per slot, a stack (pool) of released records
// for reuse. Records shared by several entities (flag records) live elsewhere and are only pooled.
class ComponentStore {
public:
    explicit ComponentStore(int totalComponents) : pools_(static_cast<std::size_t>(totalComponents)) {}
    ~ComponentStore() {
        for (const Owned& o : owned_) {
            o.destroy(o.record);
        }
    }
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
        T* record = new T();
        owned_.push_back({record, [](IComponent* r) { delete static_cast<T*>(r); }});
        return record;
    }

    std::vector<IComponent*>& pool(int index) { return pools_[static_cast<std::size_t>(index)]; }

private:
    struct Owned {
        IComponent* record;
        void (*destroy)(IComponent*);
    };
    std::vector<std::vector<IComponent*>> pools_;
    std::vector<Owned> owned_;
};

}  // namespace ecs
