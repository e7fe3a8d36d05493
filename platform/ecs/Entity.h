#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/ecs/Component.h"
#include "platform/ecs/ComponentStore.h"
#include "platform/ecs/ContextInfo.h"
#include "platform/ecs/Matcher.h"

namespace ecs {

class ContextBase;

// An entity holds at most one component record per slot. It is made and recycled by its context:
// after Destroy() it stays valid (holding no components) while any owner still retains it, and is
// reused for a new entity only once every owner has released it.
class Entity {
public:
    Entity() = default;
    virtual ~Entity() = default;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    int creationIndex() const noexcept { return creationIndex_; }
    bool isEnabled() const noexcept { return isEnabled_; }
    int totalComponents() const noexcept { return static_cast<int>(components_.size()); }
    int componentCount() const noexcept { return componentCount_; }
    // Dense number of this entity object within its context, stable across reuse.
    std::uint32_t id() const noexcept { return id_; }
    // Number of the current life of this entity object: grows at every creation or reuse, also when
    // a context reset restarts the creation index.
    std::uint32_t life() const noexcept { return life_; }

    bool HasComponent(int index) const noexcept { return components_[static_cast<std::size_t>(index)] != nullptr; }
    SlotBits heldSlots() const noexcept { return {held_, heldWords_}; }
    bool HasComponents(std::span<const int> indices) const noexcept {
        return std::all_of(indices.begin(), indices.end(), [this](int i) { return HasComponent(i); });
    }
    bool HasAnyComponent(std::span<const int> indices) const noexcept {
        return std::any_of(indices.begin(), indices.end(), [this](int i) { return HasComponent(i); });
    }

    IComponent* GetComponent(int index) const {
        IComponent* component = components_[static_cast<std::size_t>(index)];
        if (!component) {
            ThrowAbsent(index);
        }
        return component;
    }
    template <class T>
    T& GetComponentAs(int index) const {
        return *static_cast<T*>(GetComponent(index));
    }

    // A record for the slot: the top of its pool, else a new one.
    template <class T>
    T* CreateComponent(int index) {
        return store_->Create<T>(index);
    }
    std::vector<IComponent*>& GetComponentPool(int index) { return store_->pool(index); }

    // A record refused (a duplicate add, a destroyed entity) goes back to its pool, unless it is the
    // entity's own.
    void AddComponent(int index, IComponent* component);
    // Adds when absent. Otherwise reports the old record removed, the new one added and an update to
    // every group that follows the slot, even when it is the very same record.
    void ReplaceComponent(int index, IComponent* component);
    void RemoveComponent(int index);
    void RemoveAllComponents();

    // Writing the present value does nothing; true takes the pool's top record, else the shared one.
    void SetFlag(int index, bool value, IComponent& sharedRecord);

    // Removes every component (each removal reported) and retires the entity.
    void Destroy();

    void Retain(const void* owner) {
        if (isRetainedBy(owner)) {
            ThrowRetainedTwice(owner);
        }
        owners_.push_back(owner);
    }
    void Release(const void* owner) {
        auto it = std::find(owners_.begin(), owners_.end(), owner);
        if (it == owners_.end()) {
            ThrowNotRetained(owner);
        }
        *it = owners_.back();
        owners_.pop_back();
        if (owners_.empty()) {
            Retire();
        }
    }
    int retainCount() const noexcept { return static_cast<int>(owners_.size()); }
    bool isRetainedBy(const void* owner) const noexcept {
        return std::find(owners_.begin(), owners_.end(), owner) != owners_.end();
    }

    const ContextInfo& contextInfo() const noexcept;
    std::string ToString() const;

private:
    friend class ContextBase;
    friend class GroupBase;  // packs the records of its all-of slots

    void Initialize(ContextBase& context, ComponentStore& store, std::uint32_t id, int totalComponents);
    void Reactivate(int creationIndex);
    void CheckEnabled(const char* action, int index) const;
    [[noreturn]] void ThrowAbsent(int index) const;
    [[noreturn]] void ThrowRetainedTwice(const void* owner) const;
    [[noreturn]] void ThrowNotRetained(const void* owner) const;
    // Hands the entity, released by its last owner, back to its context for reuse.
    void Retire();
    void Reclaim(int index, IComponent* refused);
    void Detach(int index);
    void MarkHeld(int index, bool held) noexcept {
        std::uint64_t& word = held_[static_cast<std::size_t>(index) / 64];
        const std::uint64_t bit = std::uint64_t{1} << (index % 64);
        word = held ? word | bit : word & ~bit;
    }
    const std::string& ComponentName(int index) const;

    ContextBase* context_ = nullptr;
    ComponentStore* store_ = nullptr;
    std::uint32_t id_ = 0;
    std::uint32_t life_ = 0;
    int creationIndex_ = 0;
    bool isEnabled_ = false;
    int componentCount_ = 0;
    std::vector<IComponent*> components_;
    // The slots of components_ that hold a record: in place for up to 128 slots, else in manyHeld_.
    std::array<std::uint64_t, 2> fewHeld_{};
    std::uint64_t* held_ = fewHeld_.data();
    std::size_t heldWords_ = 0;
    std::vector<std::uint64_t> manyHeld_;
    std::vector<const void*> owners_;
};

}  // namespace ecs
