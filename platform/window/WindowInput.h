#pragma once

#include <SDL2/SDL.h>

#include <optional>

namespace engine {
class Input;
class Screen;
}  // namespace engine

namespace window {

// Hands a window's SDL events to the host's input and screen: the left mouse button and the first
// finger on a touch screen as the pointer (touches are not taken twice as the mouse SDL makes of
// them), Escape and the Android back key as the back key, the space key as KeyCode::Space (held
// keys count once), text input as typed text, and the drawable's size, from the start and on every
// resize, as the screen's size. The window's close button or a quit request is recorded.
class WindowInput {
  public:
    WindowInput(SDL_Window* window, engine::Input& input, engine::Screen& screen);

    // Takes every event queued in SDL.
    void PollEvents();
    bool closeRequested() const { return closeRequested_; }

  private:
    void Handle(const SDL_Event& event);
    void HandleFinger(const SDL_TouchFingerEvent& finger);
    void HandleKey(const SDL_KeyboardEvent& key);
    void TakeDrawableSize();

    SDL_Window* window_;
    engine::Input& input_;
    engine::Screen& screen_;
    std::optional<SDL_FingerID> finger_;  // the touch that is the pointer
    bool closeRequested_ = false;
};

}  // namespace window
