/*
 * Saves a hidden window's picture as a BMP and loads it again through SDL to compare size and
 * colours. Further tests check how a window size is shrunk to given bounds and to the display, and
 * what happens when there is no display.
 */
#include "platform/window/Screenshot.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/window/DisplayFit.h"
#include "platform/window/GlWindow.h"
#include "tests/platform/window/HalvesPicture.h"

namespace window {
namespace {

TEST(ScreenshotTest, WritesTheBackBufferAsABmpOfTheDrawablesSizeTopRowFirst) {
    GlWindow window({.width = 48, .height = 20, .visible = false});
    DrawHalves(48, 20, {1.0f, 0.5f, 0.0f}, {0.0f, 0.0f, 1.0f});
    // The process id keeps test processes that run side by side from sharing one file.
    const auto file =
        std::filesystem::temp_directory_path() / ("screenshot-" + std::to_string(::getpid()) + ".bmp");

    SaveScreenshot(window, file);

    SDL_Surface* loaded = SDL_LoadBMP(file.c_str());
    // Removed before the first assertion, so a failing test leaves no file behind.
    std::filesystem::remove(file);
    ASSERT_NE(loaded, nullptr) << SDL_GetError();
    // Fixes the byte order to red, green, blue, alpha, whatever layout the loaded BMP has.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 48);
    EXPECT_EQ(rgba->h, 20);
    const auto at = [rgba](int x, int y) {
        // Rows are stepped by the pitch in bytes, which may be larger than the width times 4.
        const auto* pixel = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return std::to_string(pixel[0]) + "," + std::to_string(pixel[1]) + "," + std::to_string(pixel[2]);
    };
    EXPECT_EQ(at(3, 2), "255,128,0");  // top: orange (GL rounds 0.5 up)
    EXPECT_EQ(at(40, 18), "0,0,255");  // bottom: blue
    SDL_FreeSurface(rgba);
}

TEST(ScreenshotTest, AFileThatCannotBeWrittenThrows) {
    GlWindow window({.width = 8, .height = 8, .visible = false});
    EXPECT_THROW(SaveScreenshot(window, "/nonexistent-directory/shot.bmp"), std::runtime_error);
}

TEST(DisplayFitTest, ScalesDownKeepingTheShapeOnlyWhenTheSizeDoesNotFit) {
    struct Case {
        Size size;
        Size bounds;
        Size fitted;
    };
    // Sizes are cut to whole pixels: 1080 * 720 / 1280 = 607.5 gives 607. Bounds of zero leave the
    // size alone, and a side that would be cut to 0 stays at 1.
    for (const Case& c :
         {Case{{720, 1280}, {1920, 1080}, {607, 1080}}, Case{{720, 1280}, {600, 2000}, {600, 1066}},
          Case{{720, 1280}, {720, 1280}, {720, 1280}}, Case{{720, 1280}, {3000, 3000}, {720, 1280}},
          Case{{720, 1280}, {0, 0}, {720, 1280}}, Case{{720, 1280}, {1, 1}, {1, 1}}}) {
        SCOPED_TRACE(std::to_string(c.bounds.width) + "x" + std::to_string(c.bounds.height));
        EXPECT_EQ(FitInside(c.size, c.bounds), c.fitted);
    }
}

TEST(DisplayFitTest, TheVirtualDisplayHoldsTheStartSize) {
    EXPECT_EQ(FitToDisplay({720, 1280}), (Size{720, 1280}));
    EXPECT_EQ(FitToDisplay({720, 2000}).height, 1400);
}

TEST(DisplayFitTest, WithoutADisplayThereIsNoneToFitTo) {
    // Copied because the pointer getenv returns need not stay valid once the variable is unset.
    const std::string display = std::getenv("DISPLAY");
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    EXPECT_THROW(FitToDisplay({720, 1280}), std::runtime_error);
    ::setenv("DISPLAY", display.c_str(), 1);
    // The display is found again, so the failed call has left nothing behind that blocks later
    // ones.
    EXPECT_NO_THROW(FitToDisplay({720, 1280}));
}

}  // namespace
}  // namespace window
