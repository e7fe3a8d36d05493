#pragma once

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

namespace tessera {

// The integer a JSON value holds, when it is a number without a decimal point or an exponent that
// fits in Int; nothing otherwise.
template <class Int>
std::optional<Int> IntegerOf(const nlohmann::json& value) {
    using Limits = std::numeric_limits<Int>;
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(Limits::max())) {
            return static_cast<Int>(number);
        }
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= Limits::min() && number <= Limits::max()) {
            return static_cast<Int>(number);
        }
    }
    return std::nullopt;
}

}  // namespace tessera
