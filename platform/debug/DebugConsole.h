#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/WeakRef.h"

namespace engine {
class Host;
class SceneObject;
}  // namespace engine

namespace debug {

// An inclusive range of an int property.
struct IntRange {
    std::int32_t min = 0;
    std::int32_t max = 0;
};

// The debug options console for testers: int properties and buttons, grouped by category in the
// order they were declared. Tests and the headless console use it by option name; an option that
// throws is reported on the engine console and the console goes on. Its own scene objects (the
// trigger and the panel, each a canvas) hang under the object "DebugConsole".
class DebugConsole {
  public:
    using Getter = std::function<std::int32_t()>;
    using Setter = std::function<void(std::int32_t)>;
    using Action = std::function<void()>;

    explicit DebugConsole(engine::Host& host);
    ~DebugConsole();
    DebugConsole(const DebugConsole&) = delete;
    DebugConsole& operator=(const DebugConsole&) = delete;

    void AddIntProperty(std::string category, std::string name, IntRange range, Getter get, Setter set);
    void AddButton(std::string category, std::string name, Action action);

    std::vector<std::string> Categories() const;
    // The options of a category, in declaration order.
    std::vector<std::string> Options(std::string_view category) const;
    std::optional<IntRange> RangeOf(std::string_view name) const;

    // The property's value; nothing when there is no such property or its getter failed.
    std::optional<std::int32_t> Get(std::string_view name) const;
    // Sets the property to the value kept inside its range; false when there is no such property
    // or its setter failed.
    bool Set(std::string_view name, std::int64_t value);
    // Runs the button; false when there is no such button or it failed.
    bool Press(std::string_view name);

    // One command of the headless console, answered in one line: "list", "get <name>",
    // "set <name> <integer>" or "press <name>".
    std::string Run(std::string_view command);

    // Whether the object is one of the console's own or lies below them.
    bool Owns(const engine::SceneObject& object) const;

  private:
    struct Option {
        std::string category;
        std::string name;
        std::optional<IntRange> range;  // properties only
        Getter get;
        Setter set;
        Action action;
    };

    const Option* Find(std::string_view name) const;
    bool Guarded(std::string_view name, const std::function<void()>& call) const;

    engine::Host& _host;
    engine::WeakRef<engine::SceneObject> _root;
    std::vector<Option> _options;
};

}  // namespace debug
