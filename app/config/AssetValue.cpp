/*
 * Turns JSON values into typed members and refuses a value of the wrong type, range or length with
 * a ConfigError that carries its path. Stepping into an object or an array yields child values
 * with a longer path. The Read functions here assign their member last, so a failed read leaves it
 * unchanged. A value refers to its JSON without owning it, so the parsed document must outlive it.
 */
#include "app/config/AssetValue.h"

#include <array>
#include <cmath>
#include <limits>

#include "app/config/JsonInteger.h"

namespace tessera {
namespace {

template <class Int>
Int ReadInteger(const AssetValue& value) {
    if (const auto number = IntegerOf<Int>(value.json())) {
        return *number;
    }
    // Only a value stored as an integer gets the range message: 3000000000 read into 32 bits does,
    // while a text falls through to the type message.
    if (value.json().is_number_integer()) {
        value.Fail("is out of range of a " + std::to_string(sizeof(Int) * 8) + "-bit integer");
    }
    value.Fail("must be an integer");
}

template <std::size_t N>
std::array<float, N> ReadFloats(const AssetValue& value) {
    const auto elements = value.Elements();
    // The loop below indexes N elements, so a shorter array must not get past this.
    if (elements.size() != N) {
        value.Fail("must hold " + std::to_string(N) + " numbers");
    }
    std::array<float, N> floats{};
    for (std::size_t i = 0; i < N; ++i) {
        Read(elements[i], floats[i]);
    }
    return floats;
}

}  // namespace

AssetValue AssetValue::operator[](std::string_view member) const {
    if (!json_.is_object()) {
        Fail("must be an object");
    }
    const auto found = json_.find(member);
    if (found == json_.end()) {
        Fail("has no member \"" + std::string(member) + "\"");
    }
    // The root has an empty path, so its members are named without a leading dot.
    return AssetValue(*found, path_.empty() ? std::string(member) : path_ + "." + std::string(member));
}

std::vector<AssetValue> AssetValue::Elements() const {
    if (!json_.is_array()) {
        Fail("must be an array");
    }
    std::vector<AssetValue> elements;
    for (std::size_t i = 0; i < json_.size(); ++i) {
        elements.emplace_back(json_[i], path_ + "[" + std::to_string(i) + "]");
    }
    return elements;
}

void AssetValue::Fail(std::string_view reason) const {
    throw ConfigError((path_.empty() ? "the asset" : path_) + " " + std::string(reason));
}

void Read(const AssetValue& value, bool& member) {
    if (!value.json().is_boolean()) {
        value.Fail("must be true or false");
    }
    member = value.json().get<bool>();
}

void Read(const AssetValue& value, std::int32_t& member) { member = ReadInteger<std::int32_t>(value); }

void ReadAtLeast(const AssetValue& value, std::int32_t& member, std::int32_t minimum) {
    const auto number = ReadInteger<std::int32_t>(value);
    // The bound is inclusive: with a minimum of 1, 1 passes and 0 fails.
    if (number < minimum) {
        value.Fail("must be at least " + std::to_string(minimum));
    }
    member = number;
}

void Read(const AssetValue& value, std::int64_t& member) { member = ReadInteger<std::int64_t>(value); }

void Read(const AssetValue& value, float& member) {
    if (!value.json().is_number()) {
        value.Fail("must be a number");
    }
    const auto number = value.json().get<double>();
    // Checked while still a double: 1e39 is finite there but above the float maximum of about
    // 3.4e38, and converting it would be undefined behaviour.
    if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max()) {
        value.Fail("is out of range of a float");
    }
    member = static_cast<float>(number);
}

void Read(const AssetValue& value, std::string& member) {
    if (!value.json().is_string()) {
        value.Fail("must be a text");
    }
    member = value.json().get<std::string>();
}

void Read(const AssetValue& value, math::Vector2& member) {
    const auto [x, y] = ReadFloats<2>(value);
    member = {x, y};
}

void Read(const AssetValue& value, math::Color& member) {
    const auto [r, g, b, a] = ReadFloats<4>(value);
    member = {r, g, b, a};
}

}  // namespace tessera
