/*
 * Saves a window's pixels as a BMP file by way of two SDL surfaces, one laid over the bytes read
 * back and one converted from it. A step that fails throws with the file's path and SDL's own
 * message.
 */
#include "platform/window/Screenshot.h"

#include <SDL2/SDL.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/window/GlWindow.h"

namespace window {
namespace {

// Lets unique_ptr free a surface also when a later step throws.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

[[noreturn]] void Throw(const std::filesystem::path& file, const std::string& what) {
    throw std::runtime_error("the screenshot " + file.string() + " could not be written: " + what + ": " +
                             SDL_GetError());
}

}  // namespace

void SaveScreenshot(const GlWindow& window, const std::filesystem::path& file) {
    std::vector<std::uint8_t> pixels = window.ReadPixels();
    // This surface borrows the memory of pixels, which is declared first and so is destroyed after
    // it.
    const Surface rgba(SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), window.width(), window.height(), 32,
                                                          window.width() * 4, SDL_PIXELFORMAT_RGBA32));
    if (!rgba) {
        Throw(file, "no surface");
    }
    // The conversion drops the alpha channel, so that SDL writes 24 bits per pixel.
    const Surface rgb(SDL_ConvertSurfaceFormat(rgba.get(), SDL_PIXELFORMAT_BGR24, 0));
    if (!rgb) {
        Throw(file, "no conversion");
    }
    if (SDL_SaveBMP(rgb.get(), file.c_str()) != 0) {
        Throw(file, "not saved");
    }
}

}  // namespace window
