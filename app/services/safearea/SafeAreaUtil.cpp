#include "app/services/safearea/SafeAreaUtil.h"

#include <cmath>
#include <limits>

#include "ecs/Contexts.h"

namespace tessera {

namespace {

// The App SafeAreaFactor when its vertical screen border is positive.
const SafeAreaFactorComponent* VerticalBorder() {
    AppContext& app = Contexts::sharedInstance().app();
    if (!app.hasSafeAreaFactor() || !(app.safeAreaFactor().BorderScreenSize.y > 0.0f))
        return nullptr;
    return &app.safeAreaFactor();
}

}  // namespace

std::int32_t SafeAreaUtil::CalculatePhysicalHeight(std::int32_t height) {
    if (VerticalBorder() == nullptr)
        return height;
    return CalculatePhysicalHeight(static_cast<float>(height));
}

std::int32_t SafeAreaUtil::CalculatePhysicalHeight(float height) {
    const SafeAreaFactorComponent* factor = VerticalBorder();
    if (factor == nullptr)
        return Truncate(height);
    return Truncate(factor->BorderCanvasSize.y * height / factor->BorderScreenSize.y);
}

std::int32_t SafeAreaUtil::Truncate(float value) {
    using Limits = std::numeric_limits<std::int32_t>;
    if (std::isnan(value))
        return 0;
    // The float nearest the top of the range is 2^31, one above the largest integer.
    if (value >= static_cast<float>(Limits::max()))
        return Limits::max();
    if (value <= static_cast<float>(Limits::min()))
        return Limits::min();
    return static_cast<std::int32_t>(value);
}

}  // namespace tessera
