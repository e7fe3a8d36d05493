#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ecs/Collector.h"
#include "platform/ecs/ComponentStore.h"
#include "platform/ecs/ContextInfo.h"
#include "platform/ecs/Entity.h"
#include "platform/ecs/EntityIndex.h"
#include "platform/ecs/FirstError.h"
#include "platform/ecs/Group.h"
#include "platform/ecs/Matcher.h"

namespace ecs {

// Creates and recycles the entities of one context, owns their component records and keeps one
// group per distinct matcher current at every change. Collectors and systems made over a context
// must not outlive it.
class ContextBase {
public:
    ContextBase(int totalComponents, int startCreationIndex, ContextInfo info);
    virtual ~ContextBase();
    ContextBase(const ContextBase&) = delete;
    ContextBase& operator=(const ContextBase&) = delete;

    int totalComponents() const noexcept { return totalComponents_; }
    const ContextInfo& contextInfo() const noexcept { return info_; }
    const std::string& name() const noexcept { return info_.name; }
    std::string ToString() const { return info_.name; }

    int count() const noexcept { return static_cast<int>(entities_.size()); }
    // Destroyed entities that some owner still retains.
    int retainedEntitiesCount() const noexcept;
    // Entities that wait to be reused.
    int reusableEntitiesCount() const noexcept { return static_cast<int>(reusable_.size()); }

    std::vector<IComponent*>& GetComponentPool(int index) { return store_.pool(index); }

    void AddEntityIndex(std::unique_ptr<IEntityIndex> index);
    IEntityIndex& GetEntityIndex(const std::string& name) const;

    // Destroys every entity (an error when a destroyed one is still retained) and restarts the
    // creation index.
    void Reset();
    void DestroyAllEntities();

protected:
    Entity* CreateEntityBase();
    GroupBase& GetGroupBase(const Matcher& matcher);
    const std::vector<Entity*>& entities() const noexcept { return entities_; }

    virtual std::unique_ptr<Entity> NewEntity() = 0;
    virtual std::unique_ptr<GroupBase> NewGroup(const Matcher& matcher) = 0;

private:
    friend class Entity;

    void OnComponentAdded(Entity& entity, int index, IComponent* component);
    void OnComponentRemoved(Entity& entity, int index, IComponent* component);
    void OnComponentReplaced(Entity& entity, int index, IComponent* previous, IComponent* current);
    void OnEntityDestroyed(Entity& entity);
    void OnEntityReleased(Entity& entity);
    // Tells every group that follows the slot, even when an observer of one throws, so that no group
    // misses a change; the first error is raised afterwards.
    template <class Tell>
    void TellGroups(int index, Tell tell) {
        FirstError errors;
        errors.ForEach(groupsForIndex_[static_cast<std::size_t>(index)], tell);
        errors.RethrowIfAny();
    }

    int totalComponents_;
    int startCreationIndex_;
    int creationIndex_;
    ContextInfo info_;
    ComponentStore store_;
    std::vector<std::unique_ptr<Entity>> allEntities_;
    std::vector<Entity*> entities_;               // enabled entities
    std::vector<std::int32_t> entityPositions_;  // by entity id, into entities_
    std::vector<Entity*> reusable_;
    std::unordered_map<Matcher, std::unique_ptr<GroupBase>, MatcherHash> groups_;
    std::vector<std::vector<GroupBase*>> groupsForIndex_;
    std::unordered_map<std::string, std::unique_ptr<IEntityIndex>> indices_;
};

template <class TEntity>
class Context : public ContextBase {
public:
    using ContextBase::ContextBase;

    // A fresh or reused entity without components, enabled.
    TEntity* CreateEntity() { return static_cast<TEntity*>(CreateEntityBase()); }
    // The group of the matcher: the same one for equal matchers, filled from the existing entities.
    Group<TEntity>& GetGroup(const Matcher& matcher) { return static_cast<Group<TEntity>&>(GetGroupBase(matcher)); }

    std::vector<TEntity*>& GetEntities(std::vector<TEntity*>& buffer) const {
        buffer.clear();
        for (Entity* e : entities()) {
            buffer.push_back(static_cast<TEntity*>(e));
        }
        return buffer;
    }

    std::unique_ptr<Collector<TEntity>> CreateCollector(const Matcher& matcher, GroupEvent event) {
        return std::make_unique<Collector<TEntity>>(std::vector<Trigger<TEntity>>{{&GetGroup(matcher), event}});
    }
    std::unique_ptr<Collector<TEntity>> CreateCollector(std::vector<std::pair<Matcher, GroupEvent>> triggers) {
        std::vector<Trigger<TEntity>> resolved;
        for (const auto& [matcher, event] : triggers) {
            resolved.push_back({&GetGroup(matcher), event});
        }
        return std::make_unique<Collector<TEntity>>(std::move(resolved));
    }

protected:
    std::unique_ptr<Entity> NewEntity() override { return std::make_unique<TEntity>(); }
    std::unique_ptr<GroupBase> NewGroup(const Matcher& matcher) override {
        return std::make_unique<Group<TEntity>>(matcher);
    }
};

}  // namespace ecs
