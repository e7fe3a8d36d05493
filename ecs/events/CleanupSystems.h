#pragma once

#include <vector>

#include "platform/ecs/Group.h"
#include "platform/ecs/Systems.h"

namespace tessera::model {

// The base of the generated cleanup systems that destroy every entity holding their component.
template <class TEntity>
class DestroyEntitiesSystem : public ecs::ICleanupSystem {
  public:
    void Cleanup() final {
        for (TEntity* entity : _group.GetEntities(_buffer)) {
            entity->Destroy();
        }
    }
    ecs::Work* CleanupWork() final { return &_group.work(); }

  protected:
    explicit DestroyEntitiesSystem(ecs::Group<TEntity>& group) : _group(group) {}

  private:
    ecs::Group<TEntity>& _group;
    std::vector<TEntity*> _buffer;
};

// The base of the generated cleanup systems that clear their flag on every entity holding it.
template <class TEntity>
class RemoveFlagSystem : public ecs::ICleanupSystem {
  public:
    void Cleanup() final {
        for (TEntity* entity : _group.GetEntities(_buffer)) {
            (entity->*setFlag_)(false);
        }
    }
    ecs::Work* CleanupWork() final { return &_group.work(); }

  protected:
    RemoveFlagSystem(ecs::Group<TEntity>& group, void (TEntity::*setFlag)(bool))
        : _group(group), setFlag_(setFlag) {}

  private:
    ecs::Group<TEntity>& _group;
    std::vector<TEntity*> _buffer;
    void (TEntity::*setFlag_)(bool);
};

}  // namespace tessera::model
