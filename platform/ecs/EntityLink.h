#pragma once

#include <cstdint>

#include "platform/ecs/Entity.h"

namespace ecs {

// Refers to one life of an entity: once that entity is destroyed or reused, the handle reads as empty.
class EntityHandle {
public:
    EntityHandle() = default;
    explicit EntityHandle(Entity* entity) : entity_(entity), life_(entity ? entity->life() : 0) {}

    // The entity while it lives the life this handle was made for, else nullptr.
    Entity* get() const noexcept { return refersToLiving() ? entity_ : nullptr; }
    bool refersToLiving() const noexcept { return entity_ && entity_->isEnabled() && entity_->life() == life_; }
    // Whether the handle was made for this very life of the entity (destroyed or not).
    bool refersTo(const Entity* entity) const noexcept {
        return entity && entity_ == entity && entity->life() == life_;
    }

private:
    Entity* entity_ = nullptr;
    std::uint32_t life_ = 0;
};

// The link between a scene object and the entity it shows. It retains the entity while linked, so the
// entity is not reused under it; after the entity is destroyed the link still tells it apart.
class EntityLink {
public:
    EntityLink() = default;
    ~EntityLink() { Unlink(); }
    EntityLink(const EntityLink&) = delete;
    EntityLink& operator=(const EntityLink&) = delete;

    void Link(Entity& entity) {
        Unlink();
        entity.Retain(this);
        entity_ = &entity;
    }
    void Unlink() {
        if (entity_) {
            Entity* entity = entity_;
            entity_ = nullptr;
            entity->Release(this);
        }
    }

    bool isLinked() const noexcept { return entity_ != nullptr; }
    // The linked entity, destroyed or not; nullptr when unlinked.
    Entity* entity() const noexcept { return entity_; }
    // The linked entity while it has not been destroyed; the link's retain keeps it from being reused.
    Entity* livingEntity() const noexcept { return entity_ && entity_->isEnabled() ? entity_ : nullptr; }

private:
    Entity* entity_ = nullptr;
};

}  // namespace ecs
