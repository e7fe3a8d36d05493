#pragma once

#include <cstdint>

namespace math {

// A set of the 32 layers, one bit each.
struct LayerMask {
    std::int32_t value = 0;
    friend constexpr bool operator==(LayerMask a, LayerMask b) = default;
};

}  // namespace math
