/*
 * Runs the life cycle of entities and passes their component changes on to groups. An entity comes
 * from the reusable list or is newly made, sits in the enabled list until destroyed, and returns
 * to the reusable list once its last owner lets go. Entities call the On... methods after changing
 * their own state; these tell the groups that follow the slot, then put replaced or removed
 * records back in the pool.
 */
#include "platform/ecs/Context.h"

#include "platform/ecs/Error.h"
#include "platform/ecs/FirstError.h"

namespace ecs {
ContextBase::ContextBase(int totalComponents, int startCreationIndex, ContextInfo info)
    : totalComponents_(totalComponents),
      startCreationIndex_(startCreationIndex),
      creationIndex_(startCreationIndex),
      info_(std::move(info)),
      store_(totalComponents),
      groupsForIndex_(static_cast<std::size_t>(totalComponents)) {
    // Entities look names up by slot without a range check, so the list must match the slot count
    // exactly.
    if (static_cast<int>(info_.componentNames.size()) != totalComponents) {
        throw ContextError("Invalid ContextInfo for '" + info_.name + "'!\nExpected " + std::to_string(totalComponents) +
                               " componentName(s) but got " + std::to_string(info_.componentNames.size()) + ".",
                           "The component names must list every slot of the context.");
    }
}

ContextBase::~ContextBase() {
    // Indices release the entities they retain; their groups must still exist then.
    indices_.clear();
}

// Every entity ever made is enabled, reusable or destroyed but still retained. With 10 made, 6
// enabled and 3 reusable, 1 is retained.
int ContextBase::retainedEntitiesCount() const noexcept {
    return static_cast<int>(allEntities_.size() - entities_.size() - reusable_.size());
}

Entity* ContextBase::CreateEntityBase() {
    Entity* entity;
    if (!reusable_.empty()) {
        entity = reusable_.back();
        reusable_.pop_back();
    } else {
        allEntities_.push_back(NewEntity());
        // The id is the entity's place in allEntities_, which never shrinks, so ids stay dense and
        // unique.
        entity = allEntities_.back().get();
        entity->Initialize(*this, store_, static_cast<std::uint32_t>(allEntities_.size() - 1), totalComponents_);
    }
    entity->Reactivate(creationIndex_++);
    // The context is itself an owner, which keeps an enabled entity from being reused until
    // OnEntityDestroyed releases it.
    entity->Retain(this);
    if (entity->id() >= entityPositions_.size()) {
        entityPositions_.resize(entity->id() + 1, -1);
    }
    entityPositions_[entity->id()] = static_cast<std::int32_t>(entities_.size());
    entities_.push_back(entity);
    return entity;
}

GroupBase& ContextBase::GetGroupBase(const Matcher& matcher) {
    auto it = groups_.find(matcher);
    if (it != groups_.end()) {
        return *it->second;
    }
    std::unique_ptr<GroupBase> created = NewGroup(matcher);
    GroupBase& group = *created;
    // A new group starts from the entities that exist now; later changes reach it through
    // groupsForIndex_.
    for (Entity* e : entities_) {
        group.HandleEntitySilently(*e);
    }
    groups_.emplace(matcher, std::move(created));
    // Listed under each slot its matcher names, so changes in other slots cost it nothing. The raw
    // pointer stays good because groups_ owns the group on the heap.
    for (int index : matcher.indices()) {
        groupsForIndex_[static_cast<std::size_t>(index)].push_back(&group);
    }
    return group;
}

void ContextBase::AddEntityIndex(std::unique_ptr<IEntityIndex> index) {
    const std::string name = index->name();
    if (indices_.count(name) > 0) {
        throw EntityIndexError("Cannot add EntityIndex '" + name + "' to context '" + info_.name + "'!",
                               "An EntityIndex with this name has already been added.");
    }
    indices_.emplace(name, std::move(index));
}

IEntityIndex& ContextBase::GetEntityIndex(const std::string& name) const {
    auto it = indices_.find(name);
    if (it == indices_.end()) {
        throw EntityIndexError("Cannot get EntityIndex '" + name + "' from context '" + info_.name + "'!",
                               "No EntityIndex with this name has been added.");
    }
    return *it->second;
}

void ContextBase::DestroyAllEntities() {
    // Each Destroy takes its entity out of entities_, so the back is read afresh every time, and
    // entities created by observers meanwhile are destroyed too.
    while (!entities_.empty()) {
        entities_.back()->Destroy();
    }
    if (retainedEntitiesCount() > 0) {
        throw ContextError("'" + info_.name + "' detected retained entities although all entities got destroyed!",
                           "Did you release all entities? Every owner that retains an entity must release it.");
    }
}

void ContextBase::Reset() {
    DestroyAllEntities();
    // Not reached when DestroyAllEntities throws, so the numbering then continues.
    creationIndex_ = startCreationIndex_;
}

void ContextBase::OnComponentAdded(Entity& entity, int index, IComponent* component) {
    TellGroups(index, [&](GroupBase& g) { g.HandleEntity(entity, index, component); });
}

void ContextBase::OnComponentRemoved(Entity& entity, int index, IComponent* component) {
    // The record goes back to its pool only once every group, index and collector has been told.
    struct ReturnToPool {
        ComponentStore& store;
        int index;
        IComponent* component;
        // Being a destructor, this also runs when TellGroups rethrows an observer's error, so the
        // record isn't lost to the pool.
        ~ReturnToPool() { store.pool(index).push_back(component); }
    } returnToPool{store_, index, component};
    TellGroups(index, [&](GroupBase& g) { g.HandleEntity(entity, index, component); });
}

void ContextBase::OnComponentReplaced(Entity& entity, int index, IComponent* previous, IComponent* current) {
    struct ReturnToPool {
        ComponentStore& store;
        int index;
        IComponent* previous;
        IComponent* current;
        ~ReturnToPool() {
            // A record replaced by itself is still held by the entity; pooling it would let it be
            // handed out a second time.
            if (previous != current) {
                store.pool(index).push_back(previous);
            }
        }
    } returnToPool{store_, index, previous, current};
    TellGroups(index, [&](GroupBase& g) { g.UpdateEntity(entity, index, previous, current); });
}

void ContextBase::OnEntityDestroyed(Entity& entity) {
    const std::int32_t position = entityPositions_[entity.id()];
    Entity* last = entities_.back();
    // The last entity fills the gap, so removal needs no search or shifting: destroying A in [A,
    // B, C] leaves [C, B].
    entities_[static_cast<std::size_t>(position)] = last;
    entityPositions_[last->id()] = position;
    entities_.pop_back();
    // Comes after the write for last, since the two can be the same entity and -1 must win.
    entityPositions_[entity.id()] = -1;
    // Cleared before the release, because OnEntityReleased refuses an entity that is still
    // enabled.
    entity.isEnabled_ = false;
    entity.Release(this);
}

void ContextBase::OnEntityReleased(Entity& entity) {
    if (entity.isEnabled()) {
        throw EntityOwnerError("Cannot release " + entity.ToString() + "!",
                               "An entity that has not been destroyed is still retained by its context.");
    }
    // CreateEntityBase takes from the back, so the entity released last is reused first.
    reusable_.push_back(&entity);
}

}  // namespace ecs
