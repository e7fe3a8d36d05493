#pragma once

#include "platform/window/Size.h"

namespace window {

// The size, scaled down keeping its shape, that fits inside `bounds`; unchanged when it fits or
// when the bounds are empty.
Size FitInside(Size size, Size bounds);

// The size fitted to the usable area of the first display. Throws std::runtime_error when SDL
// finds no display (drawing off screen counts as one only when SDL_VIDEODRIVER asks for it).
Size FitToDisplay(Size size);

}  // namespace window
