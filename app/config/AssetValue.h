#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/config/ConfigError.h"
#include "platform/log/Printable.h"
#include "platform/math/Vector.h"

namespace tessera {

// One value of a configuration asset's JSON and its path within the asset, which names it in
// errors ("XpromoEntries[1].Name must be a text"); the asset itself has the empty path.
class AssetValue {
  public:
    explicit AssetValue(const nlohmann::json& json, std::string path = {})
        : json_(json), path_(std::move(path)) {}

    const nlohmann::json& json() const { return json_; }
    // The member of an object; throws ConfigError when this is no object or the member is missing.
    AssetValue operator[](std::string_view member) const;
    // The elements of an array; throws ConfigError when this is no array.
    std::vector<AssetValue> Elements() const;

    // Throws ConfigError naming the value.
    [[noreturn]] void Fail(std::string_view reason) const;

  private:
    const nlohmann::json& json_;
    std::string path_;
};

// Conversions of asset values into members; each throws ConfigError for a value of another type.
void Read(const AssetValue& value, bool& member);
void Read(const AssetValue& value, std::int32_t& member);
void Read(const AssetValue& value, std::int64_t& member);
void Read(const AssetValue& value, float& member);
void Read(const AssetValue& value, std::string& member);
void Read(const AssetValue& value, math::Vector2& member);  // [x, y]
void Read(const AssetValue& value, math::Color& member);    // [r, g, b, a]
// An integer that the game divides or counts by, which must not be below `minimum`.
void ReadAtLeast(const AssetValue& value, std::int32_t& member, std::int32_t minimum);

template <class T>
void Read(const AssetValue& value, std::vector<T>& member) {
    std::vector<T> elements;
    for (const auto& element : value.Elements()) {
        Read(element, elements.emplace_back());
    }
    member = std::move(elements);
}

// An enumeration written as the name of one of its values.
template <class Enum, std::size_t N>
void ReadName(const AssetValue& value, Enum& member, const std::pair<std::string_view, Enum> (&names)[N]) {
    std::string name;
    Read(value, name);
    for (const auto& [candidate, enumerator] : names) {
        if (candidate == name) {
            member = enumerator;
            return;
        }
    }
    value.Fail("\"" + logging::Printable(name) + "\" names no value");
}

}  // namespace tessera
