/*
 * Checks replacing a single colour channel and scaling saturation. Saturation moves each colour
 * channel away from or towards a weighted grey by the given factor and keeps alpha.
 */
#include "app/services/geometry/ColorExtension.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

using math::Color;

TEST(ColorExtensionTest, WithReplacesOneChannel) {
    const Color c{0.1f, 0.2f, 0.3f, 0.4f};
    EXPECT_EQ(ColorExtension::WithR(c, 0.9f), (Color{0.9f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(ColorExtension::WithG(c, 0.9f), (Color{0.1f, 0.9f, 0.3f, 0.4f}));
    EXPECT_EQ(ColorExtension::WithB(c, 0.9f), (Color{0.1f, 0.2f, 0.9f, 0.4f}));
    EXPECT_EQ(ColorExtension::WithA(c, 0.0f), (Color{0.1f, 0.2f, 0.3f, 0.0f}));
}

TEST(ColorExtensionTest, Saturation) {
    const Color c{0.8f, 0.4f, 0.2f, 0.5f};
    // This is 0.022 + 0.24 + 0.236 = 0.498, and factor 0 sets all three colour channels to it.
    const float grey = 0.2f * 0.11f + (0.8f * 0.3f + 0.4f * 0.59f);
    EXPECT_EQ(ColorExtension::Saturation(c, 0.0f), (Color{grey, grey, grey, 0.5f}));
    const Color same = ColorExtension::Saturation(c, 1.0f);
    EXPECT_FLOAT_EQ(same.r, c.r);
    EXPECT_FLOAT_EQ(same.g, c.g);
    EXPECT_FLOAT_EQ(same.b, c.b);
    EXPECT_EQ(same.a, c.a);
    const Color vivid = ColorExtension::Saturation(c, 2.0f);
    // Factor 2 doubles the distance from grey and does not clamp: red becomes about 1.102 and blue
    // about -0.098.
    EXPECT_FLOAT_EQ(vivid.r, 2.0f * 0.8f - grey);
    EXPECT_FLOAT_EQ(vivid.g, 2.0f * 0.4f - grey);
    EXPECT_FLOAT_EQ(vivid.b, 2.0f * 0.2f - grey);
    EXPECT_EQ(vivid.a, 0.5f);
}

}  // namespace
}  // namespace tessera
