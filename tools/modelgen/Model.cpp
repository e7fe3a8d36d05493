/*
 * Turns parsed declarations into the per-context model that the writers print, and rejects
 * contradictory input with a DeclarationError that carries a line. BuildModel checks each
 * declaration, expands it into its contexts with one listener component per event, and then sorts
 * slots and events and fixes the cleanup order of each context. A slot is just a component's
 * position in the sorted vector, so nothing may be added or moved after SortSlots. The maps from
 * component name to declaration line both catch duplicates and give the later steps a line to
 * report.
 */
#include "tools/modelgen/Model.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <tuple>

namespace modelgen {

std::string LowerFirst(const std::string& name) {
    std::string result = name;
    if (!result.empty()) {
        // The cast to unsigned char is needed because std::tolower is undefined for a negative
        // value, which a plain char can hold for a non-ASCII byte.
        result[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(result[0])));
    }
    return result;
}

std::string UpperFirst(const std::string& name) {
    std::string result = name;
    if (!result.empty()) {
        result[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(result[0])));
    }
    return result;
}

std::string LowerCase(const std::string& name) {
    std::string result = name;
    for (char& c : result) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return result;
}

const Component& ContextModel::component(const std::string& componentName) const {
    return components[static_cast<std::size_t>(slot(componentName))];
}

// Searches linearly for the exact, case-sensitive name. A miss is a std::logic_error rather than a
// DeclarationError, so main reports it without a line number.
int ContextModel::slot(const std::string& componentName) const {
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (components[i].name == componentName) {
            return static_cast<int>(i);
        }
    }
    throw std::logic_error(name + " has no component " + componentName);
}

// Pointers and the declared by-value types are passed as they are, anything else by const
// reference: std::string becomes "const std::string&" unless it is listed in byValueTypes.
std::string Model::ParameterType(const std::string& fieldType) const {
    if (fieldType.ends_with('*') || byValueTypes.contains(fieldType)) {
        return fieldType;
    }
    return "const " + fieldType + "&";
}

namespace {

// The message is built before the call even when the condition holds, so the expressions in it
// must be valid in the good case too.
void Check(bool condition, int line, const std::string& message) {
    if (!condition) {
        throw DeclarationError(line, message);
    }
}

void CheckComponent(const ComponentDecl& decl, const Declarations& declarations) {
    const int line = decl.line;
    for (const std::string& context : decl.contexts) {
        Check(std::find(declarations.contexts.begin(), declarations.contexts.end(), context) !=
                  declarations.contexts.end(),
              line, "unknown context '" + context + "'");
    }
    // Together these two checks make isFlag mean the same as "has no fields". The writers rely on
    // that: some branch on isFlag, others on an empty field list.
    Check(!decl.isFlag || decl.fields.empty(), line, "the flag " + decl.name + " cannot have fields");
    Check(decl.isFlag || !decl.fields.empty(), line, "the data component " + decl.name + " needs a field");
    Check(!decl.fromType || (decl.fields.size() == 1 && decl.fields[0].name == "value"), line,
          "the component " + decl.name + " made from a type has exactly one field, named value");
    Check(!decl.prefixAre || decl.isFlag, line, "only a flag takes the prefix are");
    // As a result a shared record is always a flag, which is why the writers handle shared
    // components in their flag branches alone.
    Check(decl.contexts.size() == 1 || decl.isFlag, line, "only a flag can belong to several contexts");
    Check(decl.getter.empty() || (decl.unique && decl.fields.size() == 1), line,
          "a getter needs a unique component with one field");
    Check(!decl.index || !decl.isFlag, line, "a flag cannot be the key of an index");
    Check(decl.cleanup != Cleanup::RemoveFlag || decl.isFlag, line,
          "only a flag can be removed at the end of a frame");
    // Compares each event with the earlier ones. Target and type form the key, so an Added and a
    // Removed event may stand side by side, but a different priority does not make a second event
    // distinct.
    for (std::size_t i = 0; i < decl.events.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            Check(
                decl.events[i].target != decl.events[j].target || decl.events[i].type != decl.events[j].type,
                line, "the event is declared twice on " + decl.name);
        }
    }
    std::vector<std::string> names;
    for (const Field& field : decl.fields) {
        Check(std::find(names.begin(), names.end(), field.name) == names.end(), line,
              "the field " + field.name + " is declared twice");
        names.push_back(field.name);
    }
}

Component ToComponent(const ComponentDecl& decl) {
    Component component;
    component.name = decl.name;
    component.fields = decl.fields;
    component.isFlag = decl.isFlag;
    component.unique = decl.unique;
    component.prefixAre = decl.prefixAre;
    component.shared = decl.contexts.size() > 1;
    component.cleanup = decl.cleanup;
    component.index = decl.index;
    component.getter = decl.getter;
    return component;
}

// A score component with an Added event on Any gives the name AnyScore, the method OnAnyScore and
// the filter entity->hasScore(). For a component of several contexts the context goes in front of
// the name but not of the method: Destroyed on Self in Game gives GameDestroyed and OnDestroyed.
Event ToEvent(const ComponentDecl& decl, const EventDecl& declared, const std::string& context) {
    Event event;
    event.component = decl.name;
    event.target = declared.target;
    event.type = declared.type;
    event.priority = declared.priority;
    const std::string base = (declared.target == EventTarget::Any ? "Any" : "") + decl.name +
                             (declared.type == EventType::Removed ? "Removed" : "");
    event.name = decl.contexts.size() > 1 ? context + base : base;
    event.method = "On" + base;
    // After a removal the entity no longer has the component, so there are no field values to
    // pass.
    event.passesFields = !decl.isFlag && declared.type == EventType::Added;
    if (event.passesFields) {
        event.fields = decl.fields;
    }
    const std::string present =
        "entity->" + (decl.isFlag ? FlagPrefix(decl.prefixAre) : std::string("has")) + decl.name + "()";
    event.filter = declared.type == EventType::Added ? present : "!" + present;
    // A Self event is delivered through the listener component of the same entity, so the filter
    // also requires that component.
    if (declared.target == EventTarget::Self) {
        event.filter += " && entity->has" + event.listenerComponent() + "()";
    }
    return event;
}

Component ListenerComponent(const Event& event) {
    Component listener;
    listener.name = event.listenerComponent();
    listener.isListener = true;
    listener.listenerInterface = event.listenerInterface();
    listener.fields = {{"value", "std::shared_ptr<std::vector<" + listener.listenerInterface + "*>>"}};
    return listener;
}

// Sorts by record name, not by component name, and the suffix can change the order: LevelBar comes
// before Level because "levelbarcomponent" is less than "levelcomponent". Names that differ only
// in case have equal keys and end up as neighbours, so comparing adjacent pairs finds them.
void SortSlots(ContextModel& context, const std::map<std::string, int>& lines) {
    std::sort(
        context.components.begin(), context.components.end(),
        [](const Component& a, const Component& b) { return LowerCase(a.record()) < LowerCase(b.record()); });
    for (std::size_t i = 1; i < context.components.size(); ++i) {
        const Component& previous = context.components[i - 1];
        const Component& current = context.components[i];
        // The later of the two lines is reported, as that declaration introduced the clash.
        Check(LowerCase(previous.name) != LowerCase(current.name),
              std::max(lines.at(previous.name), lines.at(current.name)),
              current.name + " and " + previous.name + " differ only in case in " + context.name);
    }
}

// Lower priority values come first. Within a context no two events share the whole key, since
// SortSlots has ruled out names differing in case and CheckComponent repeated events, so the order
// is reproducible although std::sort is not stable.
void SortEvents(ContextModel& context) {
    std::sort(context.events.begin(), context.events.end(), [](const Event& a, const Event& b) {
        return std::tuple(a.priority, LowerCase(a.component), a.type, a.target) <
               std::tuple(b.priority, LowerCase(b.component), b.type, b.target);
    });
}

void OrderCleanups(ContextModel& context, const Declarations& declarations,
                   const std::map<std::string, int>& lines) {
    std::vector<std::string> oneFrame;
    for (const Component& component : context.components) {
        if (component.cleanup != Cleanup::None) {
            oneFrame.push_back(component.name);
        }
    }
    const auto order = declarations.cleanupOrder.find(context.name);
    // Having no order is fine for a context without one-frame components; its cleanups stay empty.
    if (order == declarations.cleanupOrder.end()) {
        if (!oneFrame.empty()) {
            throw DeclarationError(lines.at(oneFrame.front()), "the one-frame components of " + context.name +
                                                                   " need a 'cleanup: " + context.name +
                                                                   ":' order");
        }
        return;
    }
    const int line = declarations.cleanupLine.at(context.name);
    // Both lists are compared sorted, on a copy, because the declared sequence itself is the
    // result: an order of B, A matches the components A and B and is kept as B, A.
    std::vector<std::string> listed = order->second;
    std::sort(listed.begin(), listed.end());
    Check(std::adjacent_find(listed.begin(), listed.end()) == listed.end(), line, "a name is listed twice");
    std::sort(oneFrame.begin(), oneFrame.end());
    Check(listed == oneFrame, line,
          "the cleanup order of " + context.name + " must list exactly its one-frame components");
    context.cleanups = order->second;
}

}  // namespace

Model BuildModel(const Declarations& declarations) {
    Check(!declarations.contexts.empty(), 1, "the declarations need a 'contexts:' directive");
    Model model;
    model.includes = declarations.includes;
    model.byValueTypes = declarations.byValueTypes;
    std::map<std::string, std::map<std::string, int>> lines;  // by context, the line of each component
    for (const std::string& name : declarations.contexts) {
        model.contexts.push_back({name, LowerCase(name), {}, {}, {}});
    }
    // OrderCleanups looks up known contexts only, so a cleanup order for a misspelt context would
    // go unnoticed without this check.
    for (const auto& [context, line] : declarations.cleanupLine) {
        Check(std::find(declarations.contexts.begin(), declarations.contexts.end(), context) !=
                  declarations.contexts.end(),
              line, "unknown context '" + context + "'");
    }
    for (const ComponentDecl& decl : declarations.components) {
        CheckComponent(decl, declarations);
        // Done once per declaration, outside the context loop, so that the record is defined once
        // while each context still gets its own slot for it.
        if (decl.contexts.size() > 1) {
            model.sharedRecords.push_back(ToComponent(decl));
        }
        for (ContextModel& context : model.contexts) {
            if (std::find(decl.contexts.begin(), decl.contexts.end(), context.name) == decl.contexts.end()) {
                continue;
            }
            const auto declare = [&](Component component) {
                // The insertion fails if the name is taken. Listener components pass through here
                // too, so a declared AnyScoreListener clashes with the one derived from the
                // AnyScore event.
                Check(lines[context.name].emplace(component.name, decl.line).second, decl.line,
                      component.name + " is declared twice in " + context.name);
                context.components.push_back(std::move(component));
            };
            declare(ToComponent(decl));
            for (const EventDecl& declared : decl.events) {
                Event event = ToEvent(decl, declared, context.name);
                declare(ListenerComponent(event));
                context.events.push_back(std::move(event));
            }
        }
    }
    for (ContextModel& context : model.contexts) {
        Check(!context.components.empty(), 1, "the context " + context.name + " has no component");
        // SortSlots must run before SortEvents, whose key is unique only once the names have been
        // checked for case.
        SortSlots(context, lines[context.name]);
        SortEvents(context);
        OrderCleanups(context, declarations, lines[context.name]);
    }
    return model;
}

}  // namespace modelgen
