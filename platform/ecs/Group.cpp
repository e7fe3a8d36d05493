#include "platform/ecs/Group.h"

#include <algorithm>

#include "platform/ecs/Error.h"
#include "platform/ecs/FirstError.h"

namespace ecs {
Entity* GroupBase::GetSingleEntityBase() const {
    if (entities_.size() > 1) {
        throw GroupSingleEntityError("Cannot get the single entity from " + ToString() + "!\nGroup contains " +
                                         std::to_string(entities_.size()) + " entities.",
                                     "Make sure that at most one entity matches the group's matcher.");
    }
    return entities_.empty() ? nullptr : entities_.front();
}

void GroupBase::AddObserver(IGroupObserver& observer) { observers_.push_back(&observer); }

void GroupBase::RemoveObserver(IGroupObserver& observer) {
    auto it = std::find(observers_.begin(), observers_.end(), &observer);
    if (it != observers_.end()) {
        observers_.erase(it);
    }
}

void GroupBase::HandleEntitySilently(Entity& entity) {
    if (matcher_.Matches(entity)) {
        Insert(entity);
    } else {
        Erase(entity);
    }
}

void GroupBase::HandleEntity(Entity& entity, int index, IComponent* component) {
    FirstError errors;
    if (matcher_.Matches(entity)) {
        if (Insert(entity)) {
            errors.ForEach(observers_, [&](IGroupObserver& o) { o.OnEntityAdded(*this, entity, index, component); });
        }
    } else if (Erase(entity)) {
        errors.ForEach(observers_, [&](IGroupObserver& o) { o.OnEntityRemoved(*this, entity, index, component); });
    }
    errors.RethrowIfAny();
}

void GroupBase::UpdateEntity(Entity& entity, int index, IComponent* previous, IComponent* current) {
    if (!ContainsEntity(&entity)) {
        return;
    }
    FirstError errors;
    errors.ForEach(observers_, [&](IGroupObserver& o) { o.OnEntityRemoved(*this, entity, index, previous); });
    errors.ForEach(observers_, [&](IGroupObserver& o) { o.OnEntityAdded(*this, entity, index, current); });
    errors.ForEach(observers_,
                   [&](IGroupObserver& o) { o.OnEntityUpdated(*this, entity, index, previous, current); });
    errors.RethrowIfAny();
}

bool GroupBase::Insert(Entity& entity) {
    if (ContainsEntity(&entity)) {
        return false;
    }
    if (entity.id() >= positions_.size()) {
        positions_.resize(entity.id() + 1, -1);
    }
    positions_[entity.id()] = static_cast<std::int32_t>(entities_.size());
    entities_.push_back(&entity);
    return true;
}

bool GroupBase::Erase(Entity& entity) {
    if (!ContainsEntity(&entity)) {
        return false;
    }
    const std::int32_t position = positions_[entity.id()];
    Entity* last = entities_.back();
    entities_[static_cast<std::size_t>(position)] = last;
    positions_[last->id()] = position;
    entities_.pop_back();
    positions_[entity.id()] = -1;
    return true;
}

}  // namespace ecs
