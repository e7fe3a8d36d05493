#include "platform/ecs/Group.h"

#include <algorithm>
#include <exception>

#include "platform/ecs/Error.h"

namespace ecs {
namespace {

// Tells every observer, even when one throws; the first error is kept and raised by the caller once
// every observer is consistent with the group.
template <class Notify>
void NotifyEach(const std::vector<IGroupObserver*>& observers, std::exception_ptr& error, Notify notify) {
    for (std::size_t i = 0; i < observers.size(); ++i) {
        try {
            notify(*observers[i]);
        } catch (...) {
            if (!error) {
                error = std::current_exception();
            }
        }
    }
}

void RethrowIf(const std::exception_ptr& error) {
    if (error) {
        std::rethrow_exception(error);
    }
}

}  // namespace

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
    std::exception_ptr error;
    if (matcher_.Matches(entity)) {
        if (Insert(entity)) {
            NotifyEach(observers_, error, [&](IGroupObserver& o) { o.OnEntityAdded(*this, entity, index, component); });
        }
    } else if (Erase(entity)) {
        NotifyEach(observers_, error, [&](IGroupObserver& o) { o.OnEntityRemoved(*this, entity, index, component); });
    }
    RethrowIf(error);
}

void GroupBase::UpdateEntity(Entity& entity, int index, IComponent* previous, IComponent* current) {
    if (!ContainsEntity(&entity)) {
        return;
    }
    std::exception_ptr error;
    NotifyEach(observers_, error, [&](IGroupObserver& o) { o.OnEntityRemoved(*this, entity, index, previous); });
    NotifyEach(observers_, error, [&](IGroupObserver& o) { o.OnEntityAdded(*this, entity, index, current); });
    NotifyEach(observers_, error,
               [&](IGroupObserver& o) { o.OnEntityUpdated(*this, entity, index, previous, current); });
    RethrowIf(error);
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
