/*
 * Derives a canvas's scale and size from the current screen on each call, with nothing cached.
 * Canvas looks up a CanvasScaler on its own object and passes it the screen size; size() then
 * divides the screen by that factor.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"

namespace ui {

float Canvas::scaleFactor() const {
    const auto* scaler = sceneObject().GetComponent<CanvasScaler>();
    if (scaler == nullptr) {
        return 1.0f;
    }
    const engine::Screen& screen = sceneObject().host().screen();
    return scaler->ScaleFactorFor(static_cast<float>(screen.width()), static_cast<float>(screen.height()));
}

math::Vector2 Canvas::size() const {
    const engine::Screen& screen = sceneObject().host().screen();
    const float scale = scaleFactor();
    return {static_cast<float>(screen.width()) / scale, static_cast<float>(screen.height()) / scale};
}

void CanvasScaler::setReferenceResolution(math::Vector2 resolution) {
    // Written as a negated test so that NaN, which fails every comparison, is rejected too.
    // ScaleFactorFor divides by both components.
    if (!(resolution.x > 0.0f && resolution.y > 0.0f && std::isfinite(resolution.x) &&
          std::isfinite(resolution.y))) {
        sceneObject().host().console().LogError(
            "CanvasScaler on '" + sceneObject().name() + "': reference resolution must be positive, got " +
            std::to_string(resolution.x) + " x " + std::to_string(resolution.y));
        return;
    }
    referenceResolution_ = resolution;
}

void CanvasScaler::setMatchWidthOrHeight(float match) { match_ = std::clamp(match, 0.0f, 1.0f); }

// Blending logarithms makes doubling and halving cancel out. With reference 800 x 600, screen 1600
// x 300 and match 0.5, the logs 1 and -1 blend to 0, a factor of 1.
float CanvasScaler::ScaleFactorFor(float screenWidth, float screenHeight) const {
    if (!(screenWidth > 0.0f && screenHeight > 0.0f)) {
        return 1.0f;
    }
    const float logWidth = std::log2(screenWidth / referenceResolution_.x);
    const float logHeight = std::log2(screenHeight / referenceResolution_.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match_);
}

}  // namespace ui
