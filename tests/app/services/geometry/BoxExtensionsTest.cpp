/*
 * Checks helpers for boxes and rectangles: the box enclosing a list of boxes, the projection of a
 * box onto the x-z plane, and padding around a rectangle. Rectangles are written as x, y, width,
 * height, with z taking the place of y after projection.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "app/services/geometry/BoundsExtensions.h"
#include "app/services/geometry/RectExtensions.h"

namespace tessera {
namespace {

using math::Bounds;
using math::Rect;
using math::Vector3;

TEST(BoundsExtensionsTest, GetBoundsEnclosesEveryBox) {
    // The second box spans x 3 to 5, y -3 to 1 and z -2 to 4; the first spans -1 to 1 on each
    // axis. Each box supplies some of the outer corners.
    const std::vector<Bounds> boxes{
        Bounds::FromCenterSize({0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}),
        Bounds::FromCenterSize({4.0f, -1.0f, 1.0f}, {2.0f, 4.0f, 6.0f}),
    };
    const Bounds all = BoundsExtensions::GetBounds(boxes);
    EXPECT_EQ(all.min(), (Vector3{-1.0f, -3.0f, -2.0f}));
    EXPECT_EQ(all.max(), (Vector3{5.0f, 1.0f, 4.0f}));

    // From the largest float to its negative: the corners stay, only the size overflows.
    constexpr float kLargest = std::numeric_limits<float>::max();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // With nothing to enclose, the result is an inverted box whose minimum lies above its maximum.
    // Callers can recognise an empty input by its negative size.
    const Bounds none = BoundsExtensions::GetBounds({});
    EXPECT_EQ(none.min(), (Vector3{kLargest, kLargest, kLargest}));
    EXPECT_EQ(none.max(), (Vector3{-kLargest, -kLargest, -kLargest}));
    EXPECT_EQ(none.center, Vector3::zero());
    EXPECT_EQ(none.size(), (Vector3{-kInfinity, -kInfinity, -kInfinity}));
    EXPECT_EQ(BoundsExtensions::ToRectXZ(none), (Rect{kLargest, kLargest, -kInfinity, -kInfinity}));
}

TEST(BoundsExtensionsTest, ToRectXZ) {
    // The box spans x -1 to 3 and z -1 to 7, giving a 4 by 8 rectangle; the y values 2 and 6 must
    // not appear.
    const Bounds box = Bounds::FromCenterSize({1.0f, 2.0f, 3.0f}, {4.0f, 6.0f, 8.0f});
    EXPECT_EQ(BoundsExtensions::ToRectXZ(box), (Rect{-1.0f, -1.0f, 4.0f, 8.0f}));
}

struct PaddingCase {
    Rect rect;
    math::Vector2 padding;
    Rect expected;
};

TEST(RectExtensionsTest, AddPaddingGrowsEvenlyOnBothSides) {
    // The padding is the total per axis, so half goes on each side: 2 moves x by -1 and widens by
    // 2. A negative padding shrinks, as in the last case, where width 1 becomes 0 at x = 5.5.
    const PaddingCase cases[] = {
        {{0.0f, 0.0f, 10.0f, 10.0f}, {2.0f, 2.0f}, {-1.0f, -1.0f, 12.0f, 12.0f}},
        {{0.0f, 0.0f, 10.0f, 10.0f}, {2.0f, 4.0f}, {-1.0f, -2.0f, 12.0f, 14.0f}},
        {{5.0f, -3.0f, 1.0f, 2.0f}, {-1.0f, 0.0f}, {5.5f, -3.0f, 0.0f, 2.0f}},
    };
    for (const PaddingCase& c : cases) {
        EXPECT_EQ(RectExtensions::AddPadding(c.rect, c.padding), c.expected);
    }
    EXPECT_EQ(RectExtensions::AddPadding(Rect{0.0f, 0.0f, 10.0f, 10.0f}, 2.0f),
              (Rect{-1.0f, -1.0f, 12.0f, 12.0f}));
}

}  // namespace
}  // namespace tessera
