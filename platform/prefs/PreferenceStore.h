#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace prefs {

// A saved value keeps its type: an int key read as a string (or the other way round) is logged and
// gives the default, as an absent key does.
using PreferenceValue = std::variant<std::int32_t, std::string>;

// Integers and texts under dotted keys. Reads see every write at once; Save() makes the writes
// made since the last successful Save() durable, all together, and tells whether it could. Main
// thread only.
class IPreferenceStore {
public:
    virtual ~IPreferenceStore() = default;

    bool HasKey(std::string_view key) const;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetInt(std::string_view key, std::int32_t value);
    void SetString(std::string_view key, std::string_view value);

    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    virtual bool Save() = 0;

private:
    virtual std::optional<PreferenceValue> Read(std::string_view key) const = 0;
    virtual void Write(std::string_view key, const PreferenceValue& value) = 0;
};

}  // namespace prefs
