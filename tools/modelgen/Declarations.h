#pragma once

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The component declarations as written in the declarations file (format documented at the top of
// ecs/components.decl).
namespace modelgen {

// A declaration that cannot be read, with the line it stands on.
class DeclarationError : public std::runtime_error {
  public:
    DeclarationError(int line, const std::string& message)
        : std::runtime_error("line " + std::to_string(line) + ": " + message),
          line_(line),
          message_(message) {}
    int line() const noexcept { return line_; }
    const std::string& message() const noexcept { return message_; }

  private:
    int line_;
    std::string message_;
};

struct Field {
    std::string name;
    std::string type;
};

enum class Cleanup { None, DestroyEntity, RemoveFlag };
enum class EventTarget { Any, Self };
enum class EventType { Added, Removed };

struct EventDecl {
    EventTarget target = EventTarget::Any;
    EventType type = EventType::Added;
    int priority = 0;
};

struct IndexDecl {
    bool primary = false;
    std::string name;
};

// The prefix of a flag's accessors: "are" where the declaration asks for it, else "is".
inline std::string FlagPrefix(bool prefixAre) { return prefixAre ? "are" : "is"; }

struct ComponentDecl {
    int line = 0;
    std::vector<std::string> contexts;
    std::string name;
    bool isFlag = false;
    bool unique = false;
    bool prefixAre = false;
    bool fromType = false;
    Cleanup cleanup = Cleanup::None;
    std::optional<IndexDecl> index;
    std::string getter;  // short getter of a unique context; empty when none
    std::vector<Field> fields;
    std::vector<EventDecl> events;
};

struct Declarations {
    std::vector<std::string> contexts;
    std::vector<std::string> includes;
    std::set<std::string> byValueTypes;
    std::vector<ComponentDecl> components;
    std::map<std::string, std::vector<std::string>> cleanupOrder;  // by context
    std::map<std::string, int> cleanupLine;                        // by context, for messages
};

// Reads the declarations text; throws DeclarationError for anything it cannot make sense of.
Declarations ParseDeclarations(std::string_view text);

}  // namespace modelgen
