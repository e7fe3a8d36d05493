/*
 * Keeps plain pointers in one vector and finds them by linear search, so lookup, insertion and
 * removal all take time in proportion to the size. The set neither owns nor retains its entities.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace ecs {

// A set of entities kept in the order of insertion, so that iterating it is deterministic.
template <class TEntity>
class EntitySet {
public:
    using const_iterator = typename std::vector<TEntity*>::const_iterator;

    bool contains(const TEntity* entity) const { return std::find(items_.begin(), items_.end(), entity) != items_.end(); }
    std::size_t size() const noexcept { return items_.size(); }
    bool empty() const noexcept { return items_.empty(); }
    const_iterator begin() const noexcept { return items_.begin(); }
    const_iterator end() const noexcept { return items_.end(); }

    // Returns false for a duplicate, which keeps its first place in the order.
    bool insert(TEntity* entity) {
        if (contains(entity)) {
            return false;
        }
        items_.push_back(entity);
        return true;
    }
    bool erase(const TEntity* entity) {
        auto it = std::find(items_.begin(), items_.end(), entity);
        if (it == items_.end()) {
            return false;
        }
        // Shifts later entities down one place, keeping their order but invalidating iterators
        // from here on.
        items_.erase(it);
        return true;
    }

private:
    std::vector<TEntity*> items_;
};

}  // namespace ecs
