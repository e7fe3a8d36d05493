/*
 * Holds the component records of one entity and reports each change to its context. A change first
 * updates the slot table, the held bits and the count, and only then goes to the context, so
 * observers see the entity in its new state. Records that can't be accepted return to the pool
 * before the error is thrown. Destroying strips the components, then lets the context drop its
 * hold; the entity is handed back for reuse when its last owner releases it.
 */
#include "platform/ecs/Entity.h"

#include <bit>
#include <sstream>

#include "platform/ecs/Context.h"
#include "platform/ecs/Error.h"

namespace ecs {
namespace {

std::string OwnerText(const void* owner) {
    std::ostringstream out;
    out << owner;
    return out.str();
}

}  // namespace

void Entity::Initialize(ContextBase& context, ComponentStore& store, std::uint32_t id, int totalComponents) {
    context_ = &context;
    store_ = &store;
    id_ = id;
    components_.assign(static_cast<std::size_t>(totalComponents), nullptr);
    // One bit per slot in 64-bit words: 100 slots give 2 words, which fit in place, while 200 give
    // 4 and move to manyHeld_.
    heldWords_ = static_cast<std::size_t>(totalComponents) / 64 + 1;
    if (heldWords_ > fewHeld_.size()) {
        manyHeld_.assign(heldWords_, 0);
        held_ = manyHeld_.data();
    }
}

void Entity::Reactivate(int creationIndex) {
    creationIndex_ = creationIndex;
    ++life_;
    isEnabled_ = true;
}

void Entity::ThrowAbsent(int index) const {
    throw ComponentError("Cannot get component '" + ComponentName(index) + "' from " + ToString() + "!",
                         "You should check if an entity has the component before getting it.");
}

void Entity::AddComponent(int index, IComponent* component) {
    if (!isEnabled_ || HasComponent(index)) {
        // The record is returned first because both paths below throw. CheckEnabled throws for a
        // destroyed entity; otherwise the slot was taken and the duplicate error follows.
        Reclaim(index, component);
        CheckEnabled("add", index);
        throw ComponentError("Cannot add component '" + ComponentName(index) + "' to " + ToString() + "!",
                             "You should check if an entity already has the component before adding it or use "
                             "entity.ReplaceComponent().");
    }
    components_[static_cast<std::size_t>(index)] = component;
    MarkHeld(index, true);
    ++componentCount_;
    context_->OnComponentAdded(*this, index, component);
}

void Entity::ReplaceComponent(int index, IComponent* component) {
    if (!isEnabled_) {
        Reclaim(index, component);
        // Always throws here, as the entity is known to be disabled.
        CheckEnabled("replace", index);
    }
    IComponent* previous = components_[static_cast<std::size_t>(index)];
    if (!previous) {
        AddComponent(index, component);
        return;
    }
    // The slot was held and stays held, so neither the bit nor the count changes. The context
    // pools the previous record after the groups have been told.
    components_[static_cast<std::size_t>(index)] = component;
    context_->OnComponentReplaced(*this, index, previous, component);
}

void Entity::RemoveComponent(int index) {
    CheckEnabled("remove", index);
    if (!HasComponent(index)) {
        throw ComponentError("Cannot remove component '" + ComponentName(index) + "' from " + ToString() + "!",
                             "You should check if an entity has the component before removing it.");
    }
    Detach(index);
}

void Entity::RemoveAllComponents() {
    // Upwards from the lowest held slot; a component added meanwhile below the visited slot stays.
    for (std::size_t w = 0; w < heldWords_; ++w) {
        std::uint64_t ahead = ~std::uint64_t{0};  // the bits of the word not yet visited
        // The word is read again each round, since observers may add or remove components during
        // Detach. With bits 1 and 3 held, the first round visits 1 and masks bits 0 and 1, the
        // second visits 3.
        while (const std::uint64_t bits = held_[w] & ahead) {
            const int bit = std::countr_zero(bits);
            // Shifting a 64-bit value by 64 is undefined, so bit 63 ends the word explicitly.
            ahead = bit == 63 ? 0 : ~std::uint64_t{0} << (bit + 1);
            // Bit 6 of word 1 is slot 70.
            Detach(static_cast<int>(w * 64) + bit);
        }
    }
}

void Entity::Reclaim(int index, IComponent* refused) {
    // Adding the very record the entity already holds must not pool it, or it would be in use and
    // free at once.
    if (refused != components_[static_cast<std::size_t>(index)]) {
        GetComponentPool(index).push_back(refused);
    }
}

void Entity::Detach(int index) {
    // Kept aside because the slot is emptied before the report, while groups and the pool still
    // need the record.
    IComponent* previous = components_[static_cast<std::size_t>(index)];
    components_[static_cast<std::size_t>(index)] = nullptr;
    MarkHeld(index, false);
    --componentCount_;
    context_->OnComponentRemoved(*this, index, previous);
}

void Entity::SetFlag(int index, bool value, IComponent& sharedRecord) {
    // Also returns quietly when false is written to a destroyed entity, which holds nothing;
    // writing true to one throws below.
    if (value == HasComponent(index)) {
        return;
    }
    if (!value) {
        RemoveComponent(index);
        return;
    }
    CheckEnabled("add", index);  // before a record leaves the pool
    std::vector<IComponent*>& pool = GetComponentPool(index);
    IComponent* record = &sharedRecord;
    if (!pool.empty()) {
        // Removed flag records land in the pool like any other, so they are used up before the
        // shared one is taken again.
        record = pool.back();
        pool.pop_back();
    }
    AddComponent(index, record);
}

void Entity::Destroy() {
    if (!isEnabled_) {
        throw EntityNotEnabledError("Cannot destroy " + ToString() + "!", "The entity has already been destroyed.");
    }
    // Groups hear of the removals while the entity is still enabled and listed in its context;
    // only the next call disables it and releases the context's hold.
    RemoveAllComponents();
    context_->OnEntityDestroyed(*this);
}

void Entity::ThrowRetainedTwice(const void* owner) const {
    throw EntityOwnerError("'" + OwnerText(owner) + "' cannot retain " + ToString() + "!",
                           "The entity is already retained by this object.");
}

void Entity::ThrowNotRetained(const void* owner) const {
    throw EntityOwnerError("'" + OwnerText(owner) + "' cannot release " + ToString() + "!",
                           "The entity is not retained by this object.");
}

void Entity::Retire() { context_->OnEntityReleased(*this); }

const ContextInfo& Entity::contextInfo() const noexcept { return context_->contextInfo(); }

std::string Entity::ToString() const {
    std::string text = "Entity_" + std::to_string(creationIndex_) + "(";
    bool first = true;
    // Names appear in slot order, whatever the order of adding: creation index 5 with two
    // components reads like Entity_5(First, Second).
    for (int i = 0; i < totalComponents(); ++i) {
        if (HasComponent(i)) {
            text += first ? "" : ", ";
            text += ComponentName(i);
            first = false;
        }
    }
    return text + ")";
}

// The slot index serves only to name the component in the message.
void Entity::CheckEnabled(const char* action, int index) const {
    if (!isEnabled_) {
        throw EntityNotEnabledError(std::string("Cannot ") + action + " component '" + ComponentName(index) +
                                        "' of " + ToString() + "!",
                                    "The entity has been destroyed.");
    }
}

const std::string& Entity::ComponentName(int index) const {
    return contextInfo().componentNames[static_cast<std::size_t>(index)];
}

}  // namespace ecs
