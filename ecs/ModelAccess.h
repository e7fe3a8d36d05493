#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ecs/Context.h"
#include "platform/ecs/Entity.h"
#include "platform/ecs/Matcher.h"

// The steps behind the generated accessors; every generated member is one call into the framework or
// into one of these.
namespace tessera::model {

// A record of the slot (from its pool, else new) holding the given fields in declaration order.
template <class TRecord, class... TFields>
TRecord* Fill(ecs::Entity& entity, int index, const TFields&... fields) {
    TRecord* record = entity.CreateComponent<TRecord>(index);
    *record = TRecord{{}, fields...};
    return record;
}

template <class TRecord, class... TFields>
void Add(ecs::Entity& entity, int index, const TFields&... fields) {
    entity.AddComponent(index, Fill<TRecord>(entity, index, fields...));
}

template <class TRecord, class... TFields>
void Replace(ecs::Entity& entity, int index, const TFields&... fields) {
    entity.ReplaceComponent(index, Fill<TRecord>(entity, index, fields...));
}

// Appends the listener to the entity's list (a new list when it has none) and replaces the
// component with that list.
template <class TRecord, class TListener>
void AddListener(ecs::Entity& entity, int index, TListener* listener) {
    auto list = entity.HasComponent(index) ? entity.GetComponentAs<TRecord>(index).value : nullptr;
    if (!list) {
        list = std::make_shared<std::vector<TListener*>>();
    }
    list->push_back(listener);
    Replace<TRecord>(entity, index, list);
}

// Takes the first occurrence of the listener out of the entity's list; an emptied list removes the
// component when asked to, otherwise the component is replaced with the list.
template <class TRecord, class TListener>
void RemoveListener(ecs::Entity& entity, int index, TListener* listener, bool removeComponentWhenEmpty) {
    auto list = entity.GetComponentAs<TRecord>(index).value;
    if (list) {
        if (auto it = std::find(list->begin(), list->end(), listener); it != list->end()) {
            list->erase(it);
        }
    }
    if (removeComponentWhenEmpty && (!list || list->empty())) {
        entity.RemoveComponent(index);
    } else {
        Replace<TRecord>(entity, index, list);
    }
}

[[noreturn]] void ThrowHolderExists(const ecs::ContextBase& context, int index);
[[noreturn]] void ThrowNoHolder(const ecs::ContextBase& context, int index);

// The holder of a unique component; a null-reference error when there is none.
template <class TEntity>
TEntity& Holder(const ecs::ContextBase& context, TEntity* holder, int index) {
    if (!holder) {
        ThrowNoHolder(context, index);
    }
    return *holder;
}

// A new holder entity with the component, unless the context already has one.
template <class TRecord, class TEntity, class... TFields>
TEntity* SetUnique(ecs::Context<TEntity>& context, TEntity* holder, int index, const TFields&... fields) {
    if (holder) {
        ThrowHolderExists(context, index);
    }
    TEntity* entity = context.CreateEntity();
    Add<TRecord>(*entity, index, fields...);
    return entity;
}

template <class TRecord, class TEntity, class... TFields>
void ReplaceUnique(ecs::Context<TEntity>& context, TEntity* holder, int index, const TFields&... fields) {
    if (holder) {
        Replace<TRecord>(*holder, index, fields...);
    } else {
        SetUnique<TRecord>(context, holder, index, fields...);
    }
}

// Destroys the holder with everything it holds; a null-reference error when there is none.
void DestroyHolder(const ecs::ContextBase& context, ecs::Entity* holder, int index);

// A unique flag written through its context: true makes a new holder, false destroys the holder.
template <class TEntity>
void SetUniqueFlag(ecs::Context<TEntity>& context, TEntity* holder, int index, bool value,
                   ecs::IComponent& sharedRecord) {
    if (value == (holder != nullptr)) {
        return;
    }
    if (value) {
        context.CreateEntity()->SetFlag(index, true, sharedRecord);
    } else {
        holder->Destroy();
    }
}

// The group of the matcher, looked up once into the cache: a context keeps its groups as long as it
// lives, so the cache, a member of the context, never goes stale.
template <class TEntity>
ecs::Group<TEntity>& CachedGroup(ecs::Context<TEntity>& context, ecs::Group<TEntity>*& cache,
                                 const ecs::Matcher& (*matcher)()) {
    if (cache == nullptr) {
        cache = &context.GetGroup(matcher());
    }
    return *cache;
}

// The all-of matcher of one slot, named after the context's components; made once into the cache.
const ecs::Matcher& CachedMatcher(std::optional<ecs::Matcher>& cache, int index,
                                  const std::vector<std::string>& componentNames);

}  // namespace tessera::model
