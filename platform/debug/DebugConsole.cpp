/*
 * Keeps debug options in one flat list and reaches them by name, either directly or through
 * one-line text commands. `Run` splits a command into words and forwards to the same `Get`, `Set`
 * and `Press` that code can call. These look the option up, check that it is of the right kind,
 * and run its callback through `Guarded`, so that a failing callback becomes a failed result. The
 * console also owns a small tree of scene objects, held by a weak reference.
 */
#include "platform/debug/DebugConsole.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "platform/engine/Console.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"

namespace debug {
namespace {

// The words of a command, split at spaces.
std::vector<std::string_view> Words(std::string_view text) {
    // Runs of spaces yield no empty words: "  set  speed 5" gives "set", "speed" and "5". The
    // words are views into the caller's text and are valid only as long as it is.
    std::vector<std::string_view> words;
    while (!text.empty()) {
        const std::size_t start = text.find_first_not_of(' ');
        if (start == std::string_view::npos) {
            break;
        }
        text.remove_prefix(start);
        const std::size_t end = std::min(text.find(' '), text.size());
        words.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return words;
}

// The whole text has to be a number: "12a", "+5", an empty text and values beyond 64 bits all give
// nothing.
std::optional<std::int64_t> Integer(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

DebugConsole::DebugConsole(engine::Host& host) : _host(host) {
    engine::SceneObject& root = host.CreateObject("DebugConsole");
    for (const char* part : {"Trigger", "Panel"}) {
        host.CreateObject(part, &root.transform()).AddComponent<ui::Canvas>().setSortingOrder(1000);
    }
    _root = engine::WeakRef(root);
}

DebugConsole::~DebugConsole() {
    // The weak reference gives null if the root has already been destroyed elsewhere, and then
    // there is nothing to remove.
    if (engine::SceneObject* root = _root.get()) {
        _host.Destroy(*root);
    }
}

// Having a range is what marks an option as a property: `Get` and `Set` refuse options without
// one. `range.min` must not exceed `range.max`, because `Set` clamps with them.
void DebugConsole::AddIntProperty(std::string category, std::string name, IntRange range, Getter get,
                                  Setter set) {
    _options.push_back({std::move(category), std::move(name), range, std::move(get), std::move(set), {}});
}

// Without a range the option cannot be read or set, and its empty getter and setter are never
// called.
void DebugConsole::AddButton(std::string category, std::string name, Action action) {
    _options.push_back({std::move(category), std::move(name), std::nullopt, {}, {}, std::move(action)});
}

std::vector<std::string> DebugConsole::Categories() const {
    std::vector<std::string> categories;
    for (const Option& option : _options) {
        // Searching the result keeps categories in order of first appearance, even when the
        // options of one category were not added together.
        if (std::find(categories.begin(), categories.end(), option.category) == categories.end()) {
            categories.push_back(option.category);
        }
    }
    return categories;
}

std::vector<std::string> DebugConsole::Options(std::string_view category) const {
    std::vector<std::string> names;
    for (const Option& option : _options) {
        if (option.category == category) {
            names.push_back(option.name);
        }
    }
    return names;
}

std::optional<IntRange> DebugConsole::RangeOf(std::string_view name) const {
    const Option* option = Find(name);
    return option != nullptr ? option->range : std::nullopt;
}

std::optional<std::int32_t> DebugConsole::Get(std::string_view name) const {
    const Option* option = Find(name);
    if (option == nullptr || !option->range) {
        return std::nullopt;
    }
    std::int32_t value = 0;
    // The guarded call returns only success or failure, so the value comes out through the
    // captured local, which is dropped if the getter failed.
    if (!Guarded(name, [&] { value = option->get(); })) {
        return std::nullopt;
    }
    return value;
}

bool DebugConsole::Set(std::string_view name, std::int64_t value) {
    const Option* option = Find(name);
    if (option == nullptr || !option->range) {
        return false;
    }
    // Clamped while still 64 bits wide, then narrowed: with a range of 0 to 10, 5000000000 becomes
    // 10 instead of wrapping to some other 32-bit number.
    const auto kept =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(value, option->range->min, option->range->max));
    return Guarded(name, [&] { option->set(kept); });
}

bool DebugConsole::Press(std::string_view name) {
    const Option* option = Find(name);
    if (option == nullptr || !option->action) {
        return false;
    }
    return Guarded(name, option->action);
}

// The number of words is matched along with the verb, so "get" alone or with two names falls
// through to the help text. An option whose name contains a space cannot be reached from here.
std::string DebugConsole::Run(std::string_view command) {
    const std::vector<std::string_view> words = Words(command);
    if (words.size() == 1 && words[0] == "list") {
        std::string text;
        for (const std::string& category : Categories()) {
            // Builds text such as "Audio: volume mute; Game: speed"; with no options the answer is
            // empty.
            text += (text.empty() ? "" : "; ") + category + ":";
            for (const std::string& name : Options(category)) {
                text += " " + name;
            }
        }
        return text;
    }
    if (words.size() == 2 && words[0] == "get") {
        const auto value = Get(words[1]);
        return value ? std::string(words[1]) + " = " + std::to_string(*value)
                     : "no value of " + std::string(words[1]);
    }
    if (words.size() == 3 && words[0] == "set") {
        // A number too large for 64 bits is answered as not an integer, while one that merely lies
        // outside the option's range is clamped by `Set`.
        const auto value = Integer(words[2]);
        if (!value) {
            return "not an integer: " + std::string(words[2]);
        }
        return Set(words[1], *value) ? "set " + std::string(words[1]) : "cannot set " + std::string(words[1]);
    }
    if (words.size() == 2 && words[0] == "press") {
        return Press(words[1]) ? "pressed " + std::string(words[1]) : "cannot press " + std::string(words[1]);
    }
    return "commands: list, get <name>, set <name> <integer>, press <name>";
}

bool DebugConsole::Owns(const engine::SceneObject& object) const {
    const engine::SceneObject* root = _root.get();
    // Climbs from the object itself through its parents, so the root counts as owned too. Once the
    // root is gone, nothing is owned.
    for (const engine::Transform* at = &object.transform(); root != nullptr && at != nullptr;
         at = at->parent()) {
        if (&at->sceneObject() == root) {
            return true;
        }
    }
    return false;
}

// When two options share a name, even across categories, the first one added is found. The pointer
// leads into `_options`, so adding another option can invalidate it.
const DebugConsole::Option* DebugConsole::Find(std::string_view name) const {
    const auto found = std::find_if(_options.begin(), _options.end(),
                                    [name](const Option& option) { return option.name == name; });
    return found == _options.end() ? nullptr : &*found;
}

// Puts the option's name into the text handed to the engine console, so a report tells which
// option failed.
bool DebugConsole::Guarded(std::string_view name, const std::function<void()>& call) const {
    return engine::RunLogged(_host.console(), "debug option " + std::string(name), call);
}

}  // namespace debug
