#pragma once

#include <sstream>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "platform/ecs/EntitySet.h"
#include "platform/ecs/Error.h"
#include "platform/ecs/Group.h"

namespace ecs {

class IEntityIndex {
public:
    virtual ~IEntityIndex() = default;
    virtual const std::string& name() const noexcept = 0;
};

namespace detail {

template <class TKey>
std::string KeyToString(const TKey& key) {
    if constexpr (std::is_enum_v<TKey>) {
        return std::to_string(static_cast<long long>(key));
    } else if constexpr (std::is_pointer_v<TKey>) {
        std::ostringstream out;
        out << static_cast<const void*>(key);
        return out.str();
    } else if constexpr (std::is_convertible_v<TKey, std::string>) {
        return std::string(key);
    } else {
        return std::to_string(key);
    }
}

// Follows one group: files an entity when it enters, takes it out when it leaves. A replace reports
// a removal under the old record and an addition under the new one, so the key moves with it.
// The key function reads the key from the record that the change reports; when the index is first
// filled, from the record at the group's first slot.
template <class TEntity, class TKey, class Derived>
class GroupIndex : public IEntityIndex, private IGroupObserver {
public:
    using KeyFunction = TKey (*)(TEntity* entity, IComponent* component);

    GroupIndex(std::string name, Group<TEntity>& group, KeyFunction getKey)
        : name_(std::move(name)), group_(group), getKey_(getKey) {}
    ~GroupIndex() override { group_.RemoveObserver(*this); }
    GroupIndex(const GroupIndex&) = delete;
    GroupIndex& operator=(const GroupIndex&) = delete;

    const std::string& name() const noexcept override { return name_; }

protected:
    // Called by the derived index once it is fully built.
    void Activate() {
        const int slot = group_.matcher().indices().front();
        for (Entity* e : group_.entities()) {
            static_cast<Derived&>(*this).File(static_cast<TEntity*>(e), Key(*e, e->GetComponent(slot)));
        }
        group_.AddObserver(*this);
    }

    static std::string ToText(const TKey& key) { return KeyToString(key); }

private:
    TKey Key(Entity& entity, IComponent* component) const { return getKey_(static_cast<TEntity*>(&entity), component); }

    void OnEntityAdded(GroupBase&, Entity& entity, int, IComponent* component) override {
        static_cast<Derived&>(*this).File(static_cast<TEntity*>(&entity), Key(entity, component));
    }
    void OnEntityRemoved(GroupBase&, Entity& entity, int, IComponent* component) override {
        static_cast<Derived&>(*this).Unfile(static_cast<TEntity*>(&entity), Key(entity, component));
    }
    void OnEntityUpdated(GroupBase&, Entity&, int, IComponent*, IComponent*) override {}

    std::string name_;
    Group<TEntity>& group_;
    KeyFunction getKey_;
};

}  // namespace detail

// One entity per key. Filing a second entity under a held key is an error that leaves the first filed.
template <class TEntity, class TKey>
class PrimaryEntityIndex : public detail::GroupIndex<TEntity, TKey, PrimaryEntityIndex<TEntity, TKey>> {
    using Base = detail::GroupIndex<TEntity, TKey, PrimaryEntityIndex<TEntity, TKey>>;
    friend Base;

public:
    PrimaryEntityIndex(std::string name, Group<TEntity>& group, typename Base::KeyFunction getKey)
        : Base(std::move(name), group, getKey) {
        this->Activate();
    }
    ~PrimaryEntityIndex() override {
        for (auto& [key, entity] : entities_) {
            entity->Release(this);
        }
    }

    // The entity filed under the key, or nullptr.
    TEntity* GetEntity(const TKey& key) const {
        auto it = entities_.find(key);
        return it == entities_.end() ? nullptr : it->second;
    }

private:
    void File(TEntity* entity, const TKey& key) {
        auto [it, inserted] = entities_.try_emplace(key, entity);
        if (!inserted) {
            throw EntityIndexError("Entity for key '" + Base::ToText(key) + "' already exists!",
                                   "Only one entity for a primary key is allowed.");
        }
        entity->Retain(this);
    }
    void Unfile(TEntity* entity, const TKey& key) {
        auto it = entities_.find(key);
        if (it != entities_.end() && it->second == entity) {
            entities_.erase(it);
            entity->Release(this);
        }
    }

    std::unordered_map<TKey, TEntity*> entities_;
};

// Several entities per key. Asking for a key makes its set if need be; the set stays the same
// object for the index's life, so a caller that keeps it sees it change.
template <class TEntity, class TKey>
class EntityIndex : public detail::GroupIndex<TEntity, TKey, EntityIndex<TEntity, TKey>> {
    using Base = detail::GroupIndex<TEntity, TKey, EntityIndex<TEntity, TKey>>;
    friend Base;

public:
    EntityIndex(std::string name, Group<TEntity>& group, typename Base::KeyFunction getKey)
        : Base(std::move(name), group, getKey) {
        this->Activate();
    }
    ~EntityIndex() override {
        for (auto& [key, set] : entities_) {
            for (TEntity* entity : set) {
                entity->Release(this);
            }
        }
    }

    EntitySet<TEntity>& GetEntities(const TKey& key) { return entities_[key]; }

private:
    void File(TEntity* entity, const TKey& key) {
        if (entities_[key].insert(entity)) {
            entity->Retain(this);
        }
    }
    void Unfile(TEntity* entity, const TKey& key) {
        auto it = entities_.find(key);
        if (it != entities_.end() && it->second.erase(entity)) {
            entity->Release(this);
        }
    }

    std::unordered_map<TKey, EntitySet<TEntity>> entities_;
};

}  // namespace ecs
