/*
 * Keeps a log of overwritten environment values: Set() appends the old value before changing the
 * variable, and the destructor replays the log backwards.
 */
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

// Sets environment variables for a test and restores the previous values afterwards.
class EnvironmentGuard {
  public:
    EnvironmentGuard() = default;
    EnvironmentGuard(const EnvironmentGuard&) = delete;
    EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

    ~EnvironmentGuard() {
        // Backwards matters when a name is set twice: after CH and then unset, undoing gives CH
        // first and the original value last.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) Apply(it->first, it->second);
    }

    // Sets `name` to `value`, or unsets it for nullptr.
    void Set(const std::string& name, const char* value) {
        const char* previous = std::getenv(name.c_str());
        // The old value is copied before Apply(), since setenv may invalidate the pointer getenv
        // returned.
        saved_.emplace_back(name, previous == nullptr ? std::nullopt : std::optional<std::string>(previous));
        Apply(name, value == nullptr ? std::nullopt : std::optional<std::string>(value));
    }

  private:
    static void Apply(const std::string& name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};
