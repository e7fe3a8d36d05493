#pragma once

#include <SDL2/SDL.h>

#include <string_view>

#include "platform/engine/Input.h"
#include "platform/math/Vector.h"

namespace window {

// Puts input into SDL's event queue the way the mouse and the keyboard do, at the host's screen
// pixels, so that what it plays reaches the game through the window's own event handling. Throws
// std::runtime_error when SDL does not take an event.
class SyntheticInput {
  public:
    explicit SyntheticInput(SDL_Window* window) : window_(window) {}

    // The left mouse button goes down or up, or the mouse moves, at the point.
    void PushPointer(engine::PointerEventType type, math::Vector2 screenPixels);
    // The key goes down and up again.
    void PushKey(SDL_Scancode key);
    // Typed text, in as many text events as it takes, never splitting a character.
    void PushText(std::string_view text);

  private:
    SDL_Window* window_;
};

}  // namespace window
