#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace window {

// A window with an OpenGL 3.3 core context, current on the thread that made it. Hidden windows
// draw off screen (tests, screenshots). Throws std::runtime_error when SDL has no video device or
// the context cannot be made. One at a time.
class GlWindow {
  public:
    struct Options {
        std::string title = "Tessera";
        int width = 720;
        int height = 1280;
        bool visible = true;
        bool resizable = true;
    };

    explicit GlWindow(const Options& options);
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;
    ~GlWindow();

    SDL_Window* sdlWindow() const { return window_; }
    // The drawable size in pixels.
    int width() const;
    int height() const;

    void Present();
    // The back buffer's pixels as RGBA bytes, the top row first.
    std::vector<std::uint8_t> ReadPixels() const;

  private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

}  // namespace window
