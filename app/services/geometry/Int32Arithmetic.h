#pragma once

#include <cstdint>
#include <limits>
#include <stdexcept>

// 32-bit integer arithmetic without undefined behaviour: two's-complement wrap-around, or an error
// where no wrapped value makes sense.
namespace tessera::int32 {

inline std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

inline std::int32_t WrappingSubtract(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

inline std::int32_t WrappingNegate(std::int32_t a) { return WrappingSubtract(0, a); }

inline std::int32_t Abs(std::int32_t a) {
    if (a == std::numeric_limits<std::int32_t>::min()) {
        throw std::out_of_range("the magnitude of the smallest 32-bit integer does not fit in 32 bits");
    }
    return a < 0 ? -a : a;
}

}  // namespace tessera::int32
