/*
 * Generates the C++ text of the listener interfaces, event systems and cleanup systems of each
 * context. WriteEvents decides which files a context needs and stores each finished text under its
 * path; the functions above it each build one file, or one system within it, in a Code buffer.
 * Headers and sources are written separately and fit together only because both take class names
 * from EventSystem and CleanupSystem and paths from EventsPath. Nothing is sorted here: systems
 * are added in the order in which the context lists its events and cleanups.
 */
#include "tools/modelgen/Code.h"
#include "tools/modelgen/Writers.h"

namespace modelgen {
namespace {

// Writes one abstract class per event, with a single pure virtual method that a listener
// implements. The model's includes go first, since the field types in the parameters may need
// them.
std::string WriteListeners(const Model& model, const ContextModel& context) {
    Code code;
    code.Line(kGeneratedNotice);
    code.Line("#pragma once");
    code.Line();
    for (const std::string& include : model.includes) {
        code.Line("#include \"" + include + "\"");
    }
    code.Line();
    code.Line("namespace tessera {");
    for (const Event& event : context.events) {
        std::string parameters = context.name + "Entity* entity";
        // The parameters here and the call written by WriteEventSystem depend on the same flag and
        // the same event.fields, so a change to one needs the matching change in the other, or the
        // generated code will not compile.
        if (event.passesFields) {
            parameters += ", " + Parameters(model, event.fields, "");
        }
        code.Line();
        code.Line("class " + event.listenerInterface() + " {");
        code.Line("public:");
        code.Line("    virtual ~" + event.listenerInterface() + "() = default;");
        code.Line("    virtual void " + event.method + "(" + parameters + ") = 0;");
        code.Line("};");
    }
    code.Line();
    code.Line("}  // namespace tessera");
    return code.str();
}

// The one source for the class name, used for the declaration, the definitions, the name string
// given to the base constructor and the make_unique call.
std::string EventSystem(const Event& event) { return event.name + "EventSystem"; }

// Writes the class declarations only; their bodies come from WriteEventSystemsSource, so a
// signature changed here must change there too.
std::string WriteEventSystemsHeader(const ContextModel& context) {
    const std::string entity = context.name + "Entity";
    Code code;
    code.Line(kGeneratedNotice);
    code.Line("#pragma once");
    code.Line();
    code.Line("#include <vector>");
    code.Line();
    code.Line("#include \"ecs/Contexts.h\"");
    code.Line("#include \"ecs/Feature.h\"");
    code.Line("#include \"" + EventsPath(context, "Listeners.h") + "\"");
    code.Line("#include \"ecs/events/EventSystem.h\"");
    code.Line();
    code.Line("namespace tessera {");
    for (const Event& event : context.events) {
        // The second template argument is the component that holds the listeners, not the one
        // whose change raises the event; that one appears only in the constructor and in Execute.
        const std::string base =
            "model::EventSystem<" + entity + ", " + event.listenerComponent() + "Component>";
        code.Line();
        code.Line("class " + EventSystem(event) + " final : public " + base + " {");
        code.Line("public:");
        code.Line("    explicit " + EventSystem(event) + "(Contexts& contexts);");
        // The Execute override declared below would hide the other inherited functions of that
        // name. The using line keeps them callable on the generated class.
        code.Line("    using EventSystem::Execute;");
        code.Line();
        code.Line("protected:");
        code.Line("    bool Filter(" + entity + "* entity) override;");
        code.Line("    void Execute(std::vector<" + entity + "*>& entities) override;");
        code.Line("};");
    }
    code.Line();
    // This text goes into the generated header as a promise about order. The loops here follow
    // context.events as it stands, so the list must already be sorted that way.
    code.Line("// The event systems of the " + context.name +
              " context in their order: priority, name, Added before Removed.");
    code.Line("class " + context.name + "EventSystems final : public Feature {");
    code.Line("public:");
    code.Line("    explicit " + context.name + "EventSystems(Contexts& contexts);");
    code.Line("};");
    code.Line();
    code.Line("}  // namespace tessera");
    return code.str();
}

// Writes the constructor, Filter and Execute of one event system. The constructor says what to
// watch, Filter which entities count, and Execute how a listener is called.
void WriteEventSystem(Code& code, const ContextModel& context, const Event& event) {
    const std::string entity = context.name + "Entity";
    const std::string lookup = context.name + "ComponentsLookup::";
    const std::string matcher = context.name + "Matcher::";
    const std::string system = EventSystem(event);
    const std::string group =
        event.type == EventType::Added ? "ecs::GroupEvent::Added" : "ecs::GroupEvent::Removed";
    // Eighteen spaces put the further arguments under the first one: four of indent, two for ": "
    // and twelve for "EventSystem(".
    const std::string indent = "                  ";
    code.Line();
    code.Line(system + "::" + system + "(Contexts& contexts)");
    code.Line("    : EventSystem(\"" + system + "\", contexts." + LowerFirst(context.name) + "(),");
    code.Line(indent + matcher + event.component + "(), " + group + ",");
    // An event for Any passes a further matcher, which selects the entities that carry listeners.
    // For Self it is left out, so the base constructor gets five arguments instead of six and the
    // choice between the two modes rests on that.
    if (event.target == EventTarget::Any) {
        code.Line(indent + matcher + event.listenerComponent() + "(),");
    }
    code.Line(indent + lookup + event.listenerComponent() + ") {}");
    code.Line();
    // The filter is pasted in as source text, so it must be an expression that is valid inside
    // Filter, where the parameter is named entity. Code::Function breaks the body onto its own
    // line when the whole would pass 110 columns.
    code.Function("", "bool " + system + "::Filter(" + entity + "* entity)", "return " + event.filter + ";");
    code.Line();
    code.Line("void " + system + "::Execute(std::vector<" + entity + "*>& entities) {");
    const std::string listener = event.listenerInterface() + "& listener, " + entity + "* entity";
    // With fields, Dispatch also gets the component type and its lookup index, and the lambda
    // receives the component to read from. Without fields the lambda sees only the listener and
    // the entity.
    if (event.passesFields) {
        const std::string record = event.component + "Component";
        std::string fields;
        for (const Field& field : event.fields) {
            // Each field brings its own leading comma because the list follows entity in the call:
            // fields Current and Max give "(entity, component.Current, component.Max)".
            fields += ", component." + field.name;
        }
        code.Line("    Dispatch<" + record + ">(entities, " + lookup + event.component + ",");
        code.Line("        [](" + listener + ", const " + record + "& component) {");
        code.Line("            listener." + event.method + "(entity" + fields + ");");
        code.Line("        });");
    } else {
        code.Line("    Dispatch(entities, [](" + listener + ") {");
        code.Line("        listener." + event.method + "(entity);");
        code.Line("    });");
    }
    code.Line("}");
}

// Writes the definitions for the header above, ending with the constructor of the feature that
// gathers all event systems of the context.
std::string WriteEventSystemsSource(const ContextModel& context) {
    Code code;
    code.Line(kGeneratedNotice);
    code.Line("#include \"" + EventsPath(context, "EventSystems.h") + "\"");
    code.Line();
    code.Line("#include <memory>");
    code.Line();
    code.Line("namespace tessera {");
    for (const Event& event : context.events) {
        WriteEventSystem(code, context, event);
    }
    code.Line();
    code.Line(context.name + "EventSystems::" + context.name + "EventSystems(Contexts& contexts) {");
    // The order of these Add calls is the order of the systems in the feature, so it must stay
    // that of context.events.
    for (const Event& event : context.events) {
        code.Line("    Add(std::make_unique<" + EventSystem(event) + ">(contexts));");
    }
    code.Line("}");
    code.Line();
    code.Line("}  // namespace tessera");
    return code.str();
}

// Puts the action, component and context into the name: Dead in the context Game gives
// DestroyDeadGameSystem or RemoveDeadGameSystem. Every cleanup other than DestroyEntity gets
// "Remove", so this is meant for components listed in context.cleanups.
std::string CleanupSystem(const ContextModel& context, const Component& component) {
    return (component.cleanup == Cleanup::DestroyEntity ? "Destroy" : "Remove") + component.name +
           context.name + "System";
}

// Unlike the event systems, each cleanup system is complete in the header, because its constructor
// only passes arguments to the base class. Just the constructor of the gathering feature is left
// to the source file.
std::string WriteCleanupSystemsHeader(const ContextModel& context) {
    const std::string entity = context.name + "Entity";
    Code code;
    code.Line(kGeneratedNotice);
    code.Line("#pragma once");
    code.Line();
    code.Line("#include \"ecs/Contexts.h\"");
    code.Line("#include \"ecs/Feature.h\"");
    code.Line("#include \"ecs/events/CleanupSystems.h\"");
    code.Line();
    code.Line("namespace tessera {");
    for (const std::string& name : context.cleanups) {
        const Component& component = context.component(name);
        const bool destroy = component.cleanup == Cleanup::DestroyEntity;
        const std::string base = destroy ? "DestroyEntitiesSystem" : "RemoveFlagSystem";
        const std::string group = "contexts." + LowerFirst(context.name) + "().GetGroup(" + context.name +
                                  "Matcher::" + name + "())";
        // Removing a flag needs to know which one, so the accessor's address is passed as a second
        // argument; with the prefix "is", Dead in Game gives ", &GameEntity::isDead". Destroying
        // needs the group alone, and since the comma is part of this string the call is well
        // formed either way.
        const std::string flag = destroy ? "" : ", &" + entity + "::" + component.flagPrefix() + name;
        code.Line();
        code.Line("class " + CleanupSystem(context, component) + " final : public model::" + base + "<" +
                  entity + "> {");
        code.Line("public:");
        code.Line("    explicit " + CleanupSystem(context, component) + "(Contexts& contexts)");
        code.Line("        : " + base + "(" + group + flag + ") {}");
        code.Line("};");
    }
    code.Line();
    code.Line("// The cleanup systems of the " + context.name + " context in their order.");
    code.Line("class " + context.name + "CleanupSystems final : public Feature {");
    code.Line("public:");
    code.Line("    explicit " + context.name + "CleanupSystems(Contexts& contexts);");
    code.Line("};");
    code.Line();
    code.Line("}  // namespace tessera");
    return code.str();
}

std::string WriteCleanupSystemsSource(const ContextModel& context) {
    Code code;
    code.Line(kGeneratedNotice);
    code.Line("#include \"" + EventsPath(context, "CleanupSystems.h") + "\"");
    code.Line();
    code.Line("#include <memory>");
    code.Line();
    code.Line("namespace tessera {");
    code.Line();
    code.Line(context.name + "CleanupSystems::" + context.name + "CleanupSystems(Contexts& contexts) {");
    // Each name is looked up again to build the same class name as in the header. The Add calls
    // keep the order of context.cleanups.
    for (const std::string& name : context.cleanups) {
        code.Line("    Add(std::make_unique<" + CleanupSystem(context, context.component(name)) +
                  ">(contexts));");
    }
    code.Line("}");
    code.Line();
    code.Line("}  // namespace tessera");
    return code.str();
}

}  // namespace

// Events and cleanups are handled independently, so a context may get three files, two, all five
// or none.
void WriteEvents(const Model& model, Files& files) {
    for (const ContextModel& context : model.contexts) {
        if (!context.events.empty()) {
            // These three belong together: the source includes the EventSystems header, which in
            // turn includes the Listeners header.
            files[EventsPath(context, "Listeners.h")] = WriteListeners(model, context);
            files[EventsPath(context, "EventSystems.h")] = WriteEventSystemsHeader(context);
            files[EventsPath(context, "EventSystems.cpp")] = WriteEventSystemsSource(context);
        }
        if (!context.cleanups.empty()) {
            files[EventsPath(context, "CleanupSystems.h")] = WriteCleanupSystemsHeader(context);
            files[EventsPath(context, "CleanupSystems.cpp")] = WriteCleanupSystemsSource(context);
        }
    }
}

}  // namespace modelgen
