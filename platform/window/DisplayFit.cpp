/*
 * Computes a window size that fits the first display. FitToDisplay starts SDL's video subsystem
 * just long enough to read the display's usable bounds, gives it back before it returns or reports
 * a missing display, and leaves the arithmetic to FitInside.
 */
#include "platform/window/DisplayFit.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>

namespace window {

Size FitInside(Size size, Size bounds) {
    if (bounds.width <= 0 || bounds.height <= 0 ||
        (size.width <= bounds.width && size.height <= bounds.height)) {
        return size;
    }
    // The smaller ratio satisfies both sides: 720x1280 in 1920x1040 gives min(2.67, 0.8125), hence
    // 585x1040.
    const double scale = std::min(static_cast<double>(bounds.width) / size.width,
                                  static_cast<double>(bounds.height) / size.height);
    const auto scaled = [scale](int length) {
        // Rounding down stays within the bounds; the minimum of 1 keeps a very thin side from
        // vanishing.
        return std::max(1, static_cast<int>(std::floor(length * scale)));
    };
    return {scaled(size.width), scaled(size.height)};
}

Size FitToDisplay(Size size) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("no video device: ") + SDL_GetError());
    }
    // Where it finds no display SDL falls back to drawing off screen.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("no display: a window needs DISPLAY or WAYLAND_DISPLAY");
    }
    SDL_Rect usable{};
    const bool known = SDL_GetDisplayUsableBounds(0, &usable) == 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return known ? FitInside(size, {usable.w, usable.h}) : size;
}

}  // namespace window
