#include "platform/window/ScreenPoints.h"

namespace window {
namespace {

struct Sizes {
    float drawableWidth;
    float drawableHeight;
    math::Vector2 pixelsPerPoint;
};

Sizes SizesOf(SDL_Window* window) {
    int windowWidth = 0;
    int windowHeight = 0;
    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
    const auto scale = [](int pixels, int points) {
        return points > 0 && pixels > 0 ? static_cast<float>(pixels) / static_cast<float>(points) : 1.0f;
    };
    return {static_cast<float>(drawableWidth),
            static_cast<float>(drawableHeight),
            {scale(drawableWidth, windowWidth), scale(drawableHeight, windowHeight)}};
}

}  // namespace

math::Vector2 ToScreenPixels(SDL_Window* window, float x, float y) {
    const Sizes sizes = SizesOf(window);
    return {x * sizes.pixelsPerPoint.x, sizes.drawableHeight - y * sizes.pixelsPerPoint.y};
}

math::Vector2 TouchToScreenPixels(SDL_Window* window, float x, float y) {
    const Sizes sizes = SizesOf(window);
    return {x * sizes.drawableWidth, (1.0f - y) * sizes.drawableHeight};
}

math::Vector2 ToWindowPoints(SDL_Window* window, math::Vector2 pixels) {
    const Sizes sizes = SizesOf(window);
    return {pixels.x / sizes.pixelsPerPoint.x, (sizes.drawableHeight - pixels.y) / sizes.pixelsPerPoint.y};
}

}  // namespace window
