#pragma once

#include <cstdint>
#include <vector>

#include "platform/ecs/Entity.h"
#include "platform/ecs/Work.h"

namespace ecs {

// Entities gathered once each, in the order of arrival, and retained by an owner until cleared, so
// that they stay valid even if destroyed meanwhile. Membership is a flag by entity id: no hashing, and
// no allocation once the arrays have grown.
class EntityCollection {
public:
    explicit EntityCollection(const void* owner) : owner_(owner) {}
    ~EntityCollection() { Clear(); }
    EntityCollection(const EntityCollection&) = delete;
    EntityCollection& operator=(const EntityCollection&) = delete;

    const std::vector<Entity*>& entities() const noexcept { return entities_; }
    // The entities as the work of a system.
    Work& work() noexcept { return work_; }

    void Collect(Entity& entity) {
        if (entity.id() >= held_.size() || !held_[entity.id()]) {
            Hold(entity);
        }
    }

    void Clear();

private:
    void Hold(Entity& entity);

    const void* owner_;
    std::vector<Entity*> entities_;
    std::vector<std::uint8_t> held_;  // by entity id
    Work work_{entities_};
};

}  // namespace ecs
