/*
 * Converts between window points, touch fractions and drawable pixels, from the two sizes that Of
 * reads from SDL. Mouse positions are scaled to pixels and then flipped in y; touches are
 * fractions of the window, so the pixel size alone is enough for them. ToWindowPoints undoes
 * ToScreenPixels.
 */
#include "platform/window/ScreenPoints.h"

namespace window {

WindowSizes WindowSizes::Of(SDL_Window* window) {
    WindowSizes sizes;
    SDL_GetWindowSize(window, &sizes.points.width, &sizes.points.height);
    SDL_GL_GetDrawableSize(window, &sizes.pixels.width, &sizes.pixels.height);
    return sizes;
}

math::Vector2 WindowSizes::PixelsPerPoint() const {
    const auto scale = [](int pixelCount, int pointCount) {
        // An empty side counts as 1 to 1, which keeps ToWindowPoints from dividing by zero.
        return pixelCount > 0 && pointCount > 0
                   ? static_cast<float>(pixelCount) / static_cast<float>(pointCount)
                   : 1.0f;
    };
    return {scale(pixels.width, points.width), scale(pixels.height, points.height)};
}

math::Vector2 WindowSizes::ToScreenPixels(float x, float y) const {
    const math::Vector2 scale = PixelsPerPoint();
    // At 2 pixels per point and 1000 pixels of height, y = 100 becomes 1000 - 200 = 800.
    return {x * scale.x, static_cast<float>(pixels.height) - y * scale.y};
}

math::Vector2 WindowSizes::TouchToScreenPixels(float x, float y) const {
    return {x * static_cast<float>(pixels.width), (1.0f - y) * static_cast<float>(pixels.height)};
}

math::Vector2 WindowSizes::ToWindowPoints(math::Vector2 screenPixels) const {
    const math::Vector2 scale = PixelsPerPoint();
    return {screenPixels.x / scale.x, (static_cast<float>(pixels.height) - screenPixels.y) / scale.y};
}

}  // namespace window
