#pragma once

#include <SDL2/SDL.h>

#include "platform/math/Vector.h"

namespace window {

// Between a window's event coordinates (points, y down from the top left) and the host's screen
// pixels, which are the drawable's (y up from the bottom left). On a high-DPI display a point spans
// several pixels.
math::Vector2 ToScreenPixels(SDL_Window* window, float x, float y);
// A touch position, 0 to 1 across the window, in screen pixels.
math::Vector2 TouchToScreenPixels(SDL_Window* window, float x, float y);
math::Vector2 ToWindowPoints(SDL_Window* window, math::Vector2 pixels);

}  // namespace window
