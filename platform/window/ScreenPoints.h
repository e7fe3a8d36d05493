#pragma once

#include <SDL2/SDL.h>

#include "platform/math/Vector.h"
#include "platform/window/Size.h"

namespace window {

// Between a window's event coordinates (points, y down from the top left) and the host's screen
// pixels, which are the drawable's (y up from the bottom left). On a high-DPI display a point spans
// several pixels.
struct WindowSizes {
    Size points;  // the window's
    Size pixels;  // its drawable's

    static WindowSizes Of(SDL_Window* window);

    math::Vector2 ToScreenPixels(float x, float y) const;
    // A touch position, 0 to 1 across the window, in screen pixels.
    math::Vector2 TouchToScreenPixels(float x, float y) const;
    math::Vector2 ToWindowPoints(math::Vector2 screenPixels) const;

  private:
    math::Vector2 PixelsPerPoint() const;
};

}  // namespace window
