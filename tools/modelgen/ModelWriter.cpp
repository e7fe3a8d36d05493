/*
 * Prints the model as C++ text: records, slot look-up, entity, matcher and context class for each
 * context, and one header for the shared records. WriteModel stores each text in the file map
 * under its path; nothing is written to disk here. The functions that make a whole file fill a
 * Code buffer from top to bottom and return its text. The generated files refer to each other by
 * names composed here, so a change to a name in one function usually needs the same change in the
 * others. Slot numbers are positions in context.components, so the constants and tables must
 * follow that vector's order.
 */
#include "tools/modelgen/Code.h"
#include "tools/modelgen/Writers.h"

namespace modelgen {

// For the context Game and the file "Entity.h" this gives "ecs/game/GameEntity.h". The same string
// is the key in the file map and the text of the generated #include lines, which keeps the two in
// step.
std::string ModelPath(const ContextModel& context, const std::string& file) {
    return "ecs/" + context.folder + "/" + context.name + file;
}

std::string EventsPath(const ContextModel& context, const std::string& file) {
    return "ecs/events/" + context.folder + "/" + context.name + file;
}

namespace {

// The field value becomes newValue with the prefix "new", and MaxScore becomes maxScore with an
// empty prefix.
std::string ArgumentName(const Field& field, const std::string& prefix) {
    return prefix.empty() ? LowerFirst(field.name) : prefix + UpperFirst(field.name);
}

}  // namespace

// Gives a complete parameter list without a leading comma, such as "int newValue" when int is a
// by-value type. Pass the same prefix to Arguments, or the generated body will name parameters
// that do not exist.
std::string Parameters(const Model& model, const std::vector<Field>& fields, const std::string& prefix) {
    std::string text;
    for (const Field& field : fields) {
        text +=
            (text.empty() ? "" : ", ") + model.ParameterType(field.type) + " " + ArgumentName(field, prefix);
    }
    return text;
}

// Each argument brings its own leading comma, because the text is appended to a call that already
// has arguments, such as the slot. One field value with the prefix "new" gives ", newValue"; no
// fields give an empty string and the call stays valid.
std::string Arguments(const std::vector<Field>& fields, const std::string& prefix) {
    std::string text;
    for (const Field& field : fields) {
        text += ", " + ArgumentName(field, prefix);
    }
    return text;
}

namespace {

void Begin(Code& code) {
    code.Line(kGeneratedNotice);
    code.Line("#pragma once");
    code.Line();
}

void WriteRecord(Code& code, const Component& component) {
    // Reading the first field is valid here because CheckComponent rejects an index on a flag, and
    // a data component has at least one field.
    if (component.index) {
        code.Line("// " + component.fields.front().name + " is the key of the " +
                  (component.index->primary ? "primary " : "") + "entity index \"" + component.index->name +
                  "\".");
    }
    if (component.fields.empty()) {
        code.Line("struct " + component.record() + " : ecs::IComponent {};");
        return;
    }
    code.Line("struct " + component.record() + " : ecs::IComponent {");
    for (const Field& field : component.fields) {
        // The braces value-initialize the member, so that numbers start at zero and pointers at
        // null in a fresh record.
        code.Line("    " + field.type + " " + field.name + "{};");
    }
    code.Line("};");
}

std::string WriteRecords(const Model& model, const ContextModel& context) {
    Code code;
    Begin(code);
    // Shared records are not repeated in this header, but code that includes it, such as the
    // look-up source with its typeid list, still needs their definitions, hence the extra include.
    bool hasShared = false;
    for (const Component& component : context.components) {
        hasShared = hasShared || component.shared;
    }
    for (const std::string& include : model.includes) {
        code.Line("#include \"" + include + "\"");
    }
    if (hasShared) {
        code.Line("#include \"ecs/SharedComponents.h\"");
    }
    code.Line("#include \"platform/ecs/Component.h\"");
    code.Line();
    code.Line("namespace tessera {");
    code.Line();
    // A listener record holds a vector of pointers to its interface, so a forward declaration is
    // enough and the header need not include the interface.
    bool hasListener = false;
    for (const Component& component : context.components) {
        if (component.isListener) {
            code.Line("class " + component.listenerInterface + ";");
            hasListener = true;
        }
    }
    if (hasListener) {
        code.Line();
    }
    for (const Component& component : context.components) {
        // Defining a shared record here as well would give a redefinition error, as
        // SharedComponents.h is included above.
        if (!component.shared) {
            WriteRecord(code, component);
        }
    }
    code.Line();
    code.Line("}  // namespace tessera");
    return code.str();
}

// The declared includes are left out because shared records are flags and therefore have no fields
// whose types would need them. The header is written even when no record is shared.
std::string WriteSharedRecords(const Model& model) {
    Code code;
    Begin(code);
    code.Line("#include \"platform/ecs/Component.h\"");
    code.Line();
    code.Line("namespace tessera {");
    code.Line();
    code.Line("// Records that belong to several contexts; each context gives them a slot of its own.");
    for (const Component& component : model.sharedRecords) {
        WriteRecord(code, component);
    }
    code.Line();
    code.Line("}  // namespace tessera");
    return code.str();
}

std::string WriteLookupHeader(const ContextModel& context) {
    Code code;
    Begin(code);
    code.Line("#include <string>");
    code.Line("#include <typeindex>");
    code.Line("#include <vector>");
    code.Line();
    code.Line("namespace tessera {");
    code.Line();
    code.Line("// The slots of the " + context.name +
              " context, in the case-insensitive order of the record names.");
    code.Line("struct " + context.name + "ComponentsLookup {");
    // With three components the constants are 0, 1 and 2, and TotalComponents is 3. Systems and
    // matchers use these numbers as indices, so they must equal the positions in the model.
    for (std::size_t slot = 0; slot < context.components.size(); ++slot) {
        code.Line("    static constexpr int " + context.components[slot].name + " = " + std::to_string(slot) +
                  ";");
    }
    code.Line();
    code.Line("    static constexpr int TotalComponents = " + std::to_string(context.components.size()) +
              ";");
    code.Line("    static const std::vector<std::string> componentNames;");
    code.Line("    static const std::vector<std::type_index> componentTypes;");
    code.Line("};");
    code.Line();
    code.Line("}  // namespace tessera");
    return code.str();
}

// Both tables are indexed by slot, so they list the components in the same order as the constants
// in the header. The Components.h include is needed because typeid requires the complete record
// types.
std::string WriteLookupSource(const ContextModel& context) {
    Code code;
    code.Line(kGeneratedNotice);
    code.Line("#include \"" + ModelPath(context, "ComponentsLookup.h") + "\"");
    code.Line();
    code.Line("#include \"" + ModelPath(context, "Components.h") + "\"");
    code.Line();
    code.Line("namespace tessera {");
    code.Line();
    code.Line("const std::vector<std::string> " + context.name + "ComponentsLookup::componentNames{");
    for (const Component& component : context.components) {
        code.Line("    \"" + component.name + "\",");
    }
    code.Line("};");
    code.Line();
    code.Line("const std::vector<std::type_index> " + context.name + "ComponentsLookup::componentTypes{");
    for (const Component& component : context.components) {
        code.Line("    typeid(" + component.record() + "),");
    }
    code.Line("};");
    code.Line();
    code.Line("}  // namespace tessera");
    return code.str();
}

// Writes the members of one component into the entity class. A flag gets a test and a setter that
// share one name and differ in their parameter; a data component gets access, has, Add, Replace
// and Remove.
void WriteEntityAccessors(Code& code, const Model& model, const Component& component) {
    const std::string indent = "    ";
    const std::string slot = "Lookup::" + component.name;
    const std::string n = LowerFirst(component.name);
    const std::string& N = component.name;
    code.Line();
    code.Line(indent + "// " + N);
    if (component.isFlag) {
        const std::string is = component.flagPrefix() + N;
        // A shared flag implements the interface that WriteEntity adds as a base class, so its two
        // accessors override virtual functions there.
        const std::string override = component.shared ? " override" : "";
        code.Function(indent, "bool " + is + "() const" + override, "return HasComponent(" + slot + ");");
        code.Function(indent, "void " + is + "(bool value)" + override,
                      "SetFlag(" + slot + ", value, " + n + "Component);");
        return;
    }
    const std::string record = component.record();
    // The two strings must use the same prefix, as the generated body passes on the parameters by
    // these names.
    const std::string parameters = Parameters(model, component.fields, "new");
    const std::string arguments = Arguments(component.fields, "new");
    code.Function(indent, record + "& " + n + "() const",
                  "return GetComponentAs<" + record + ">(" + slot + ");");
    code.Function(indent, "bool has" + N + "() const", "return HasComponent(" + slot + ");");
    code.Function(indent, "void Add" + N + "(" + parameters + ")",
                  "model::Add<" + record + ">(*this, " + slot + arguments + ");");
    code.Function(indent, "void Replace" + N + "(" + parameters + ")",
                  "model::Replace<" + record + ">(*this, " + slot + arguments + ");");
    code.Function(indent, "void Remove" + N + "()", "RemoveComponent(" + slot + ");");
    // These overloads work on a single listener, while the general Add and Remove above take the
    // whole list or drop the component. The listener parameter of Remove has no default, so a call
    // without arguments still picks the general overload.
    if (component.isListener) {
        const std::string listener = component.listenerInterface + "* value";
        code.Function(indent, "void Add" + N + "(" + listener + ")",
                      "model::AddListener<" + record + ">(*this, " + slot + ", value);");
        code.Function(
            indent, "void Remove" + N + "(" + listener + ", bool removeComponentWhenEmpty = true)",
            "model::RemoveListener<" + record + ">(*this, " + slot + ", value, removeComponentWhenEmpty);");
    }
}

std::string WriteEntity(const Model& model, const ContextModel& context) {
    Code code;
    Begin(code);
    // Includes and base classes are collected in one pass because the includes must be printed
    // before the class line that uses the bases. With a shared flag Destroyed the list becomes
    // "public ecs::Entity, public IDestroyedEntity".
    std::string bases = "public ecs::Entity";
    code.Line("#include \"ecs/ModelAccess.h\"");
    for (const Component& component : context.components) {
        if (component.shared) {
            code.Line("#include \"ecs/I" + component.name + "Entity.h\"");
            bases += ", public I" + component.name + "Entity";
        }
    }
    code.Line("#include \"" + ModelPath(context, "Components.h") + "\"");
    code.Line("#include \"" + ModelPath(context, "ComponentsLookup.h") + "\"");
    code.Line("#include \"platform/ecs/Entity.h\"");
    code.Line();
    code.Line("namespace tessera {");
    code.Line();
    code.Line("class " + context.name + "Entity : " + bases + " {");
    code.Line("    using Lookup = " + context.name + "ComponentsLookup;");
    code.Line();
    code.Line("public:");
    bool hasFlag = false;
    // One static record per flag serves the entity's own setter and, for a unique flag, the
    // context class, which names it as GameEntity::pauseComponent; it must therefore stay in the
    // public part. Being inline, it needs no definition in a source file.
    for (const Component& component : context.components) {
        if (component.isFlag) {
            if (!hasFlag) {
                code.Line("    // The shared records of the flags, taken when the slot's pool is empty.");
                hasFlag = true;
            }
            code.Line("    static inline " + component.record() + " " + LowerFirst(component.name) +
                      "Component;");
        }
    }
    for (const Component& component : context.components) {
        WriteEntityAccessors(code, model, component);
    }
    code.Line("};");
    code.Line();
    code.Line("}  // namespace tessera");
    return code.str();
}

// Each component gets a function that returns its cached matcher and a private static member that
// holds it. Both are named after the component, so the two loops must compose the member name
// alike.
std::string WriteMatcher(const ContextModel& context) {
    Code code;
    Begin(code);
    code.Line("#include <initializer_list>");
    code.Line("#include <optional>");
    code.Line();
    code.Line("#include \"ecs/ModelAccess.h\"");
    code.Line("#include \"" + ModelPath(context, "ComponentsLookup.h") + "\"");
    code.Line("#include \"platform/ecs/Matcher.h\"");
    code.Line();
    code.Line("namespace tessera {");
    code.Line();
    code.Line("class " + context.name + "Matcher {");
    code.Line("    using Lookup = " + context.name + "ComponentsLookup;");
    code.Line();
    code.Line("public:");
    code.Line("    // The all-of matcher of one slot, made on first use.");
    for (const Component& component : context.components) {
        const std::string& N = component.name;
        code.Function(
            "    ", "static const ecs::Matcher& " + N + "()",
            "return model::CachedMatcher(_matcher" + N + ", Lookup::" + N + ", Lookup::componentNames);");
    }
    code.Line();
    code.Line("    // New matchers, neither cached nor named.");
    // The two names with two overloads each give four functions. The loop variable is a
    // std::string because two plain character pointers could not be joined with +.
    for (const std::string combinator : {"AllOf", "AnyOf"}) {
        code.Function("    ", "static ecs::Matcher " + combinator + "(std::initializer_list<int> indices)",
                      "return ecs::Matcher::" + combinator + "(indices);");
        code.Function("    ", "static ecs::Matcher " + combinator + "(ecs::Matcher::MatcherList matchers)",
                      "return ecs::Matcher::" + combinator + "(matchers);");
    }
    code.Line();
    code.Line("private:");
    for (const Component& component : context.components) {
        // The member is empty until the first call of its function and, being static, is shared by
        // the whole program rather than held per context object.
        code.Line("    static inline std::optional<ecs::Matcher> _matcher" + component.name + ";");
    }
    code.Line("};");
    code.Line();
    code.Line("}  // namespace tessera");
    return code.str();
}

// Writes the context's shortcuts to a component that at most one entity holds. They go through the
// group lookup, which keeps its result in a member, so none of the generated functions is const.
void WriteUniqueAccessors(Code& code, const Model& model, const ContextModel& context,
                          const Component& component) {
    const std::string indent = "    ";
    const std::string slot = "Lookup::" + component.name;
    const std::string& N = component.name;
    const std::string n = LowerFirst(N);
    const std::string entity = context.name + "Entity";
    // This is the text of a call, not a stored entity: pasted into the bodies below, it makes each
    // accessor find the current holder anew.
    const std::string holder = n + "Entity()";
    code.Line();
    code.Line(indent + "// " + N);
    code.Function(indent, entity + "* " + holder,
                  "return model::CachedGroup(*this, _group" + N + ", &" + context.name + "Matcher::" + N +
                      ").GetSingleEntity();");
    if (component.isFlag) {
        const std::string is = component.flagPrefix() + N;
        code.Function(indent, "bool " + is + "()", "return " + holder + " != nullptr;");
        // The flag's static record belongs to the entity class, so it has to be qualified here,
        // unlike in the entity's own setter.
        code.Function(indent, "void " + is + "(bool value)",
                      "model::SetUniqueFlag(*this, " + holder + ", " + slot + ", value, " + entity +
                          "::" + n + "Component);");
        return;
    }
    const std::string record = component.record();
    const std::string parameters = Parameters(model, component.fields, "new");
    const std::string arguments = Arguments(component.fields, "new");
    code.Function(indent, record + "& " + n + "()",
                  "return model::Holder(*this, " + holder + ", " + slot + ")." + n + "();");
    code.Function(indent, "bool has" + N + "()", "return " + holder + " != nullptr;");
    // Set returns the holding entity so that the caller can go on with it, whereas Replace returns
    // nothing.
    code.Function(
        indent, entity + "* Set" + N + "(" + parameters + ")",
        "return model::SetUnique<" + record + ">(*this, " + holder + ", " + slot + arguments + ");");
    code.Function(indent, "void Replace" + N + "(" + parameters + ")",
                  "model::ReplaceUnique<" + record + ">(*this, " + holder + ", " + slot + arguments + ");");
    code.Function(indent, "void Remove" + N + "()",
                  "model::DestroyHolder(*this, " + holder + ", " + slot + ");");
    // CheckComponent allows a getter only with exactly one field, so the first field is the whole
    // value. A getter GetScore over an int field value becomes "int GetScore()" with the body
    // "return score().value;", which returns a copy.
    if (!component.getter.empty()) {
        const Field& field = component.fields.front();
        code.Function(indent, field.type + " " + component.getter + "()",
                      "return " + n + "()." + field.name + ";");
    }
}

std::string WriteContext(const Model& model, const ContextModel& context) {
    Code code;
    Begin(code);
    code.Line("#include \"ecs/ModelAccess.h\"");
    code.Line("#include \"" + ModelPath(context, "Entity.h") + "\"");
    code.Line("#include \"" + ModelPath(context, "Matcher.h") + "\"");
    code.Line("#include \"platform/ecs/Context.h\"");
    code.Line();
    code.Line("namespace tessera {");
    code.Line();
    code.Line("class " + context.name + "Context : public ecs::Context<" + context.name + "Entity> {");
    code.Line("    using Lookup = " + context.name + "ComponentsLookup;");
    code.Line();
    code.Line("public:");
    code.Line("    " + context.name + "Context()");
    // The look-up tables are handed to the base class in slot order, along with the number of
    // slots. The base can be named without its template argument because the class name is
    // injected into the derived class.
    code.Line("        : Context(Lookup::TotalComponents, 0, {\"" + context.name +
              "\", Lookup::componentNames, Lookup::componentTypes}) {}");
    for (const Component& component : context.components) {
        if (component.unique) {
            WriteUniqueAccessors(code, model, context, component);
        }
    }
    // The member lines are gathered first so that the private section appears only when the
    // context has a unique component. Their names must match the _group names used in
    // WriteUniqueAccessors.
    std::vector<std::string> groups;
    for (const Component& component : context.components) {
        if (component.unique) {
            groups.push_back("    ecs::Group<" + context.name + "Entity>* _group" + component.name + " = nullptr;");
        }
    }
    if (!groups.empty()) {
        code.Line();
        code.Line("private:");
        code.Line("    // The groups of the unique components' holders, looked up on first use.");
        for (const std::string& group : groups) {
            code.Line(group);
        }
    }
    code.Line("};");
    code.Line();
    code.Line("}  // namespace tessera");
    return code.str();
}

}  // namespace

// Adds one shared header and six files per context, whatever the components are. The set of paths
// thus depends on the context names alone, which matters because main can compare it with a list
// of expected files.
void WriteModel(const Model& model, Files& files) {
    files["ecs/SharedComponents.h"] = WriteSharedRecords(model);
    for (const ContextModel& context : model.contexts) {
        files[ModelPath(context, "Components.h")] = WriteRecords(model, context);
        files[ModelPath(context, "ComponentsLookup.h")] = WriteLookupHeader(context);
        files[ModelPath(context, "ComponentsLookup.cpp")] = WriteLookupSource(context);
        files[ModelPath(context, "Entity.h")] = WriteEntity(model, context);
        files[ModelPath(context, "Matcher.h")] = WriteMatcher(context);
        files[ModelPath(context, "Context.h")] = WriteContext(model, context);
    }
}

}  // namespace modelgen
