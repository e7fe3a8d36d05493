#pragma once

#include <string>
#include <vector>

#include "tools/modelgen/Declarations.h"

// What the declarations mean for each context: its components in slot order (listener components
// included), its events in the order of its event feature and its one-frame components in the
// order of its cleanup feature.
namespace modelgen {

struct Event {
    std::string component;  // the watched component
    EventTarget target = EventTarget::Any;
    EventType type = EventType::Added;
    int priority = 0;
    std::string name;           // the event's name: AnyScore, AnyPauseRemoved, LevelId, GameDestroyed
    std::string method;         // OnAnyScore, OnDestroyed
    bool passesFields = false;  // an Added event of a data component
    std::vector<Field> fields;  // the watched component's fields, passed when passesFields
    std::string filter;         // the filter expression over `entity`, such as entity->hasScore()

    std::string listenerComponent() const { return name + "Listener"; }
    std::string listenerInterface() const { return "I" + name + "Listener"; }
};

struct Component {
    std::string name;
    std::vector<Field> fields;
    bool isFlag = false;
    bool unique = false;
    bool prefixAre = false;
    bool isListener = false;
    bool shared = false;  // the record belongs to several contexts
    Cleanup cleanup = Cleanup::None;
    std::optional<IndexDecl> index;
    std::string getter;
    std::string listenerInterface;  // for a listener component

    std::string record() const { return name + "Component"; }
    std::string flagPrefix() const { return FlagPrefix(prefixAre); }
};

struct ContextModel {
    std::string name;
    std::string folder;                 // lower-case name
    std::vector<Component> components;  // in slot order
    std::vector<Event> events;          // in the order of the event feature
    std::vector<std::string> cleanups;  // one-frame components in the order of the cleanup feature

    const Component& component(const std::string& name) const;
    int slot(const std::string& name) const;
};

struct Model {
    std::vector<std::string> includes;
    std::set<std::string> byValueTypes;
    std::vector<ContextModel> contexts;    // in the holder's order
    std::vector<Component> sharedRecords;  // records that belong to several contexts

    // The type of a parameter that takes a value of the field type.
    std::string ParameterType(const std::string& fieldType) const;
};

// Checks the declarations and derives the model; throws DeclarationError on a contradiction.
Model BuildModel(const Declarations& declarations);

std::string LowerFirst(const std::string& name);
std::string UpperFirst(const std::string& name);
std::string LowerCase(const std::string& name);

}  // namespace modelgen
