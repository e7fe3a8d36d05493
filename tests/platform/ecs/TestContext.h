/*
 * A four-slot entity and context for testing the framework without generated code. TestEntity
 * turns the generic slot calls into typed ones: an add or replace takes a record from
 * CreateComponent, fills in its Value and hands it over under the same slot. The Slot values and
 * the name and type lists in TestInfo must keep one order, since position is what ties a slot to
 * its name and type.
 */
#pragma once

#include <string>
#include <typeindex>

#include "platform/ecs/Context.h"

// A small hand-written context for testing the framework on its own.
namespace testing_ecs {

// kTotal stays last so that it equals the number of slots, here 4, which TestContext passes to its
// base.
enum Slot : int { kA = 0, kB, kName, kFlag, kTotal };

struct AComponent : ecs::IComponent {
    int Value{};
};
struct BComponent : ecs::IComponent {
    int Value{};
};
struct NameComponent : ecs::IComponent {
    std::string Value;
};
struct FlagComponent : ecs::IComponent {};

class TestEntity : public ecs::Entity {
public:
    // One instance serves all entities: the flag has no data, and isFlag asks just whether the
    // slot is filled.
    static inline FlagComponent flagComponent;

    AComponent& a() const { return GetComponentAs<AComponent>(kA); }
    void AddA(int value) { AddComponent(kA, Make<AComponent>(kA, value)); }
    void ReplaceA(int value) { ReplaceComponent(kA, Make<AComponent>(kA, value)); }
    BComponent& b() const { return GetComponentAs<BComponent>(kB); }
    void AddB(int value) { AddComponent(kB, Make<BComponent>(kB, value)); }
    void ReplaceB(int value) { ReplaceComponent(kB, Make<BComponent>(kB, value)); }
    void AddName(std::string value) { AddComponent(kName, Make<NameComponent>(kName, std::move(value))); }
    void ReplaceName(std::string value) { ReplaceComponent(kName, Make<NameComponent>(kName, std::move(value))); }
    bool isFlag() const { return HasComponent(kFlag); }
    void isFlag(bool value) { SetFlag(kFlag, value, flagComponent); }

private:
    template <class T, class V>
    T* Make(int slot, V value) {
        T* record = CreateComponent<T>(slot);
        record->Value = std::move(value);
        return record;
    }
};

inline ecs::ContextInfo TestInfo() {
    return {"Test",
            {"A", "B", "Name", "Flag"},
            {typeid(AComponent), typeid(BComponent), typeid(NameComponent), typeid(FlagComponent)}};
}

class TestContext : public ecs::Context<TestEntity> {
public:
    TestContext() : Context(kTotal, 0, TestInfo()) {}
};

}  // namespace testing_ecs
