#include "game/power/StrikeDamage.h"

#include <cmath>
#include <limits>

namespace tessera {

std::int32_t RoundHalfEven(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    const float rounded = std::nearbyint(value);
    // 2^31 is the first float above the range; every float below it converts exactly.
    if (rounded >= 2147483648.0f) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (rounded < -2147483648.0f) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(rounded);
}

}  // namespace tessera
