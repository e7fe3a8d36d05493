#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace prefs {

// A preference store that cannot be opened, read or written; names the store's file and the cause.
class StoreError : public std::runtime_error {
public:
    StoreError(const std::filesystem::path& path, std::string_view reason)
        : std::runtime_error("Preference store \"" + path.string() + "\": " + std::string(reason)) {}
};

}  // namespace prefs
