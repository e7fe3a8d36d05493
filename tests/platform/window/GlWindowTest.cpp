/*
 * Draws a two-coloured picture into a hidden OpenGL window and checks that the pixels read back
 * take four bytes each, top row first.
 */
#include <gtest/gtest.h>

#include "platform/window/GlWindow.h"
#include "tests/platform/window/HalvesPicture.h"

namespace window {
namespace {

TEST(GlWindowTest, AHiddenWindowDrawsOffScreenAndReadsItsPixelsBackTopRowFirst) {
    GlWindow window({.width = 64, .height = 32, .visible = false});
    ASSERT_EQ(window.width(), 64);
    ASSERT_EQ(window.height(), 32);
    DrawHalves(64, 32, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});

    const auto pixels = window.ReadPixels();
    ASSERT_EQ(pixels.size(), 64u * 32u * 4u);
    // Pixel (10, 2) starts at byte (2 * 64 + 10) * 4 = 552.
    const auto at = [&](int x, int y) { return &pixels[(static_cast<std::size_t>(y) * 64 + x) * 4]; };
    EXPECT_EQ(at(10, 2)[0], 255);  // top: red
    EXPECT_EQ(at(10, 2)[2], 0);
    EXPECT_EQ(at(10, 30)[0], 0);  // bottom: blue
    EXPECT_EQ(at(10, 30)[2], 255);
}

}  // namespace
}  // namespace window
