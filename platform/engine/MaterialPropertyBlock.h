#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/math/Vector.h"

namespace engine {

// Per-renderer shader values by property name: floats, colours and vectors. A name holds one
// value at a time; setting it again, of any kind, replaces it. Reading a name that holds no value
// of the asked kind gives zero (all channels zero for a colour).
class MaterialPropertyBlock {
  public:
    void SetFloat(std::string_view name, float value) { Set(name, value); }
    void SetColor(std::string_view name, math::Color value) { Set(name, value); }
    void SetVector(std::string_view name, math::Vector3 value) { Set(name, value); }

    float GetFloat(std::string_view name) const { return Get<float>(name); }
    math::Color GetColor(std::string_view name) const { return Get<math::Color>(name, math::Color::clear()); }
    math::Vector3 GetVector(std::string_view name) const { return Get<math::Vector3>(name); }

    bool HasFloat(std::string_view name) const { return Find<float>(name) != nullptr; }
    bool HasColor(std::string_view name) const { return Find<math::Color>(name) != nullptr; }
    bool HasVector(std::string_view name) const { return Find<math::Vector3>(name) != nullptr; }

    bool isEmpty() const { return values_.empty(); }
    void Clear() { values_.clear(); }

    friend bool operator==(const MaterialPropertyBlock& a, const MaterialPropertyBlock& b) = default;

  private:
    using Value = std::variant<float, math::Color, math::Vector3>;

    void Set(std::string_view name, Value value) { values_.insert_or_assign(std::string(name), value); }

    template <class T>
    const T* Find(std::string_view name) const {
        const auto it = values_.find(name);
        return it != values_.end() ? std::get_if<T>(&it->second) : nullptr;
    }

    template <class T>
    T Get(std::string_view name, T absent = T{}) const {
        const T* value = Find<T>(name);
        return value != nullptr ? *value : absent;
    }

    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
