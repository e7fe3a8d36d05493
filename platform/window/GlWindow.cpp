/*
 * Owns an SDL window and its OpenGL context for the object's lifetime. The constructor takes the
 * video subsystem, the window and the context in that order and gives back what it holds when a
 * later step fails; the destructor lets them go in reverse. Present swaps the back buffer to the
 * screen and ReadPixels copies it out, so a frame must be read before it is presented.
 */
#include "platform/window/GlWindow.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

#include <algorithm>
#include <cstddef>
#include <stdexcept>

namespace window {
namespace {

[[noreturn]] void Throw(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

}  // namespace

GlWindow::GlWindow(const Options& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Throw("no video device");
    }
    // SDL uses these attributes when it makes the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // With high DPI allowed the drawable may have more pixels than the window has points, which is
    // why width() and height() ask for the drawable's size.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (window_ == nullptr) {
        // No destructor runs for a constructor that throws, so each failure path must release by
        // hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Throw("the window could not be made");
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Throw("no OpenGL 3.3 context");
    }
    // An interval of 0 makes Present swap without waiting for the display's refresh.
    SDL_GL_SetSwapInterval(0);
}

GlWindow::~GlWindow() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int GlWindow::width() const {
    int width = 0;
    SDL_GL_GetDrawableSize(window_, &width, nullptr);
    return width;
}

int GlWindow::height() const {
    int height = 0;
    SDL_GL_GetDrawableSize(window_, nullptr, &height);
    return height;
}

void GlWindow::Present() { SDL_GL_SwapWindow(window_); }

std::vector<std::uint8_t> GlWindow::ReadPixels() const {
    const int w = width();
    const int h = height();
    const auto row = static_cast<std::size_t>(w) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(h));
    // Rows are read without padding, as the size of bottomUp assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    for (int y = 0; y < h; ++y) {
        // OpenGL gives the bottom row first, so rows are copied in reverse: with h = 3, y = 0
        // takes row 2 and y = 2 takes row 0.
        const auto from = bottomUp.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(h - 1 - y));
        std::copy(from, from + static_cast<std::ptrdiff_t>(row),
                  topDown.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
    }
    return topDown;
}

}  // namespace window
