#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tessera {

// A text that cannot be read into a table; the message is "Invalid key: " and the entry.
class InvalidTextError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Keys and raw values read from one key=value text. Keys are compared exactly and keep the order
// in which they first appear; a value is expanded (each "${key}" of this table replaced by that
// key's raw value) on every read.
class PropertyTable {
  public:
    // Expansion makes no text longer than this: a placeholder whose value would is left as written,
    // with the rest of the text, and logged.
    static constexpr std::size_t kMaxExpandedSize = 1024 * 1024;

    PropertyTable() = default;
    // Throws InvalidTextError for an entry without "=".
    explicit PropertyTable(std::string_view text);

    bool HasKey(std::string_view key) const;
    // The expanded value of a key that is present; an empty text for any other.
    std::string Item(std::string_view key) const;
    const std::vector<std::string>& Keys() const { return keys_; }

  private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    void Store(std::string key, std::string value);
    const std::string* Find(std::string_view key) const;

    std::vector<std::string> keys_;
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> values_;
};

}  // namespace tessera
