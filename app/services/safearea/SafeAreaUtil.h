#pragma once

#include <cstdint>

namespace tessera {

class SafeAreaUtil {
  public:
    SafeAreaUtil() = delete;

    // A vertical length in screen pixels in canvas units, by the shared App SafeAreaFactor:
    // BorderCanvasSize.y * height / BorderScreenSize.y when that border is positive, else the height
    // itself; truncated toward zero.
    static std::int32_t CalculatePhysicalHeight(std::int32_t height);
    static std::int32_t CalculatePhysicalHeight(float height);

    // Truncates toward zero, saturating at the ends of the range; NaN gives 0.
    static std::int32_t Truncate(float value);
};

}  // namespace tessera
