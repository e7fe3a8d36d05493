/*
 * Checks how Bounds::Encapsulate grows a box to take in a point or another box.
 */
#include <gtest/gtest.h>

#include "platform/math/Vector.h"

namespace math {
namespace {

TEST(BoundsTest, EncapsulatingAPointGrowsOnlyTheSidesItLiesBeyond) {
    Bounds bounds = Bounds::FromCenterSize({0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    bounds.Encapsulate(Vector3{0.5f, 0.5f, 0.5f});
    EXPECT_EQ(bounds, Bounds::FromCenterSize({0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}));

    // The box spans -1 to 1 on each axis: x = 3 moves the maximum, z = -2 the minimum, and y =
    // -0.5 lies inside.
    bounds.Encapsulate(Vector3{3.0f, -0.5f, -2.0f});
    EXPECT_EQ(bounds.min(), (Vector3{-1.0f, -1.0f, -2.0f}));
    EXPECT_EQ(bounds.max(), (Vector3{3.0f, 1.0f, 1.0f}));
}

TEST(BoundsTest, EncapsulatingBoundsEnclosesBoth) {
    // Empty bounds at the origin, as a union of mesh bounds starts.
    Bounds bounds;
    // The added box starts at x = 1, yet the minimum stays 0, since empty bounds still count as a
    // point at the origin.
    bounds.Encapsulate(Bounds::FromCenterSize({2.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f}));
    EXPECT_EQ(bounds.min(), (Vector3{0.0f, 0.0f, -1.0f}));
    EXPECT_EQ(bounds.max(), (Vector3{3.0f, 2.0f, 1.0f}));
    EXPECT_EQ(bounds.size(), (Vector3{3.0f, 2.0f, 2.0f}));

    // Spans 0.5 to 1.5 in x and y, so it lies inside and changes nothing.
    bounds.Encapsulate(Bounds::FromCenterSize({1.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(bounds.size(), (Vector3{3.0f, 2.0f, 2.0f}));
}

}  // namespace
}  // namespace math
