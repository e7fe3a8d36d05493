#pragma once

#include <cstdint>
#include <vector>

#include "platform/ecs/Component.h"
#include "platform/ecs/Entity.h"
#include "platform/ecs/Matcher.h"

namespace ecs {

class GroupBase;

// Told of every change of a group's membership. The framework's collectors and indices observe groups.
class IGroupObserver {
public:
    virtual void OnEntityAdded(GroupBase& group, Entity& entity, int index, IComponent* component) = 0;
    virtual void OnEntityRemoved(GroupBase& group, Entity& entity, int index, IComponent* component) = 0;
    virtual void OnEntityUpdated(GroupBase& group, Entity& entity, int index, IComponent* previous,
                                 IComponent* current) = 0;

protected:
    ~IGroupObserver() = default;
};

// The entities of one context that match one matcher, kept current at every change. The entities are
// a flat array; removal moves the last entity into the gap, so the order is deterministic but not the
// order of arrival.
class GroupBase {
public:
    explicit GroupBase(Matcher matcher) : matcher_(std::move(matcher)) {}
    virtual ~GroupBase() = default;
    GroupBase(const GroupBase&) = delete;
    GroupBase& operator=(const GroupBase&) = delete;

    const Matcher& matcher() const noexcept { return matcher_; }
    int count() const noexcept { return static_cast<int>(entities_.size()); }
    bool ContainsEntity(const Entity* entity) const noexcept {
        return entity->id() < positions_.size() && positions_[entity->id()] >= 0;
    }
    // The one entity, nullptr when empty; an error when it holds several.
    Entity* GetSingleEntityBase() const;
    const std::vector<Entity*>& entities() const noexcept { return entities_; }

    void AddObserver(IGroupObserver& observer);
    void RemoveObserver(IGroupObserver& observer);

    // Called by the context.
    void HandleEntitySilently(Entity& entity);
    void HandleEntity(Entity& entity, int index, IComponent* component);
    void UpdateEntity(Entity& entity, int index, IComponent* previous, IComponent* current);

    std::string ToString() const { return "Group(" + matcher_.ToString() + ")"; }

private:
    bool Insert(Entity& entity);
    bool Erase(Entity& entity);

    Matcher matcher_;
    std::vector<Entity*> entities_;
    std::vector<std::int32_t> positions_;  // by entity id, -1 when absent
    std::vector<IGroupObserver*> observers_;
};

template <class TEntity>
class Group : public GroupBase {
public:
    using GroupBase::GroupBase;

    // Empties the buffer, fills it with the group's entities in the group's order and returns it.
    std::vector<TEntity*>& GetEntities(std::vector<TEntity*>& buffer) const {
        buffer.clear();
        for (Entity* e : entities()) {
            buffer.push_back(static_cast<TEntity*>(e));
        }
        return buffer;
    }
    TEntity* GetSingleEntity() const { return static_cast<TEntity*>(GetSingleEntityBase()); }
    bool ContainsEntity(const TEntity* entity) const noexcept {
        return GroupBase::ContainsEntity(static_cast<const Entity*>(entity));
    }
};

}  // namespace ecs
