/*
 * Checks the conversion between window points, with y running down, and screen pixels, with y
 * running up, and that of touches given as fractions of the window.
 */
#include "platform/window/ScreenPoints.h"

#include <gtest/gtest.h>

namespace window {
namespace {

TEST(ScreenPointsTest, OnAHighDpiDisplayAPointSpansSeveralPixelsAndYRunsUpFromTheBottom) {
    const WindowSizes sizes{.points = {360, 640}, .pixels = {720, 1280}};
    EXPECT_EQ(sizes.ToScreenPixels(0, 0), (math::Vector2{0, 1280}));
    // Two pixels to a point: 100 * 2 = 200 and 1280 - 40 * 2 = 1200.
    EXPECT_EQ(sizes.ToScreenPixels(100, 40), (math::Vector2{200, 1200}));
    EXPECT_EQ(sizes.ToScreenPixels(360, 640), (math::Vector2{720, 0}));
    EXPECT_EQ(sizes.TouchToScreenPixels(0.25f, 0.75f), (math::Vector2{180, 320}));
    EXPECT_EQ(sizes.ToWindowPoints({200, 1200}), (math::Vector2{100, 40}));
}

TEST(ScreenPointsTest, AWindowWithoutASizeYetMapsOneToOne) {
    const WindowSizes sizes{.points = {0, 0}, .pixels = {0, 0}};
    // The flip starts from a height of 0, hence 0 - 7.
    EXPECT_EQ(sizes.ToScreenPixels(5, 7), (math::Vector2{5, -7}));
    EXPECT_EQ(sizes.ToWindowPoints({5, -7}), (math::Vector2{5, 7}));
}

}  // namespace
}  // namespace window
