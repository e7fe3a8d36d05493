/*
 * Checks the vector helpers against hand-worked values, exact except where a rotation brings in
 * rounding. Float and integer variants run on similar small point sets, so their differences stand
 * out: a float size that is too large becomes infinite, while an integer one wraps around. The
 * helpers that take a list are also given an empty one, because the outcomes differ: a centre is
 * zero, bounds come out inverted and a path length throws. The tests share nothing but the
 * constants and one comparison helper, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "app/services/geometry/Vector2Extensions.h"
#include "app/services/geometry/Vector2IntExtensions.h"
#include "app/services/geometry/Vector3Extensions.h"
#include "app/services/geometry/Vector3IntExtensions.h"

namespace tessera {
namespace {

using math::Vector2;
using math::Vector2Int;
using math::Vector3;
using math::Vector3Int;

constexpr float kLargest = std::numeric_limits<float>::max();
// What a float size becomes once it passes the range of the type, as -kLargest - kLargest does.
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
// The one 32-bit value whose negation does not fit, which is why Abs and the quarter turns are
// tried with it.
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();

// Compares by component, with room for the rounding that a rotation leaves. The checks are
// non-fatal, so one call can report several wrong components.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-6f);
    EXPECT_NEAR(actual.y, expected.y, 1e-6f);
    EXPECT_NEAR(actual.z, expected.z, 1e-6f);
}

TEST(Vector2ExtensionsTest, ComponentsAndQuarterTurns) {
    const Vector2 v{2.0f, -3.0f};
    // XZ keeps x, moves y to z and puts the extra argument in y. ZY moves x to z, keeps y and puts
    // the extra argument in x.
    EXPECT_EQ(Vector2Extensions::XZ(v, 7.0f), (Vector3{2.0f, 7.0f, -3.0f}));
    EXPECT_EQ(Vector2Extensions::ZY(v, 7.0f), (Vector3{7.0f, -3.0f, 2.0f}));
    EXPECT_EQ(Vector2Extensions::SetX(v, 5.0f), (Vector2{5.0f, -3.0f}));
    EXPECT_EQ(Vector2Extensions::SetY(v, 5.0f), (Vector2{2.0f, 5.0f}));
    EXPECT_EQ(Vector2Extensions::Abs(v), (Vector2{2.0f, 3.0f}));
    // A counter-clockwise quarter turn maps (x, y) to (-y, x), so (2, -3) gives (3, 2); the
    // clockwise one maps it to (y, -x). Swapping and negating add no rounding, so exact comparison
    // holds.
    EXPECT_EQ(Vector2Extensions::RotateCCW(v), (Vector2{3.0f, 2.0f}));
    EXPECT_EQ(Vector2Extensions::RotateCW(v), (Vector2{-3.0f, -2.0f}));
}

struct RotateCase {
    Vector2 v;
    float degrees;
    Vector2 expected;
};

// Positive angles turn counter-clockwise and negative ones clockwise. For (1, 1) at -90 degrees
// the cosine is 0 and the sine -1, so x = 0 + 1 = 1 and y = -1 + 0 = -1.
TEST(Vector2ExtensionsTest, RotateTurnsCounterClockwise) {
    const RotateCase cases[] = {
        {{1.0f, 0.0f}, 90.0f, {0.0f, 1.0f}},   {{1.0f, 0.0f}, 0.0f, {1.0f, 0.0f}},
        {{0.0f, 2.0f}, 180.0f, {0.0f, -2.0f}}, {{1.0f, 1.0f}, -90.0f, {1.0f, -1.0f}},
        {{3.0f, 4.0f}, 360.0f, {3.0f, 4.0f}},
    };
    for (const RotateCase& c : cases) {
        // The angle differs in each row, so it is enough to name the failing case.
        SCOPED_TRACE(c.degrees);
        const Vector2 r = Vector2Extensions::Rotate(c.v, c.degrees);
        // Pi has no exact float value, so the sine of a half turn is not quite zero and the
        // results need a tolerance.
        EXPECT_NEAR(r.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(r.y, c.expected.y, 1e-5f);
    }
}

// The last case fixes the order of the two turns. With the pitch first, forward would point down,
// and a yaw about the down axis would leave it there, giving (0, -1, 0) instead of (-1, 0, 0).
TEST(Vector2ExtensionsTest, ToRotationYawsAboutDownThenPitchesAboutRight) {
    const Vector3 forward = Vector3::forward();
    ExpectNear(Vector2Extensions::ToRotation({0.0f, 0.0f}) * forward, forward);
    ExpectNear(Vector2Extensions::ToRotation({90.0f, 0.0f}) * forward, {-1.0f, 0.0f, 0.0f});
    ExpectNear(Vector2Extensions::ToRotation({0.0f, 90.0f}) * forward, {0.0f, -1.0f, 0.0f});
    // The yaw acts first: forward turns to the left, where the pitch leaves it.
    ExpectNear(Vector2Extensions::ToRotation({90.0f, 90.0f}) * forward, {-1.0f, 0.0f, 0.0f});
}

TEST(Vector2ExtensionsTest, BoundsAndCenter) {
    const std::vector<Vector2> points{{1.0f, 5.0f}, {-2.0f, 3.0f}, {4.0f, 4.0f}};
    // The rectangle holds its minimum and its size: x runs from -2 to 4, so the width is 6, and y
    // from 3 to 5, so the height is 2.
    EXPECT_EQ(Vector2Extensions::GetBounds(points), (math::Rect{-2.0f, 3.0f, 6.0f, 2.0f}));
    EXPECT_EQ(Vector2Extensions::GetCenter(points), (Vector2{1.0f, 4.0f}));
    EXPECT_EQ(Vector2Extensions::GetCenter({}), Vector2::zero());

    // With no points the minimum stays at the largest float and the maximum below it at the most
    // negative one. Their difference does not fit in a float and becomes -infinity.
    const math::Rect none = Vector2Extensions::GetBounds({});
    EXPECT_EQ(none.x, kLargest);
    EXPECT_EQ(none.y, kLargest);
    EXPECT_EQ(none.width, -kInfinity);
    EXPECT_EQ(none.height, -kInfinity);
}

TEST(Vector2IntExtensionsTest, ComponentsAndQuarterTurns) {
    const Vector2Int v{2, -3};
    EXPECT_EQ(Vector2IntExtensions::SetX(v, 5), (Vector2Int{5, -3}));
    EXPECT_EQ(Vector2IntExtensions::SetY(v, 5), (Vector2Int{2, 5}));
    EXPECT_EQ(Vector2IntExtensions::Abs(v), (Vector2Int{2, 3}));
    EXPECT_EQ(Vector2IntExtensions::RotateCCW(v), (Vector2Int{3, 2}));
    EXPECT_EQ(Vector2IntExtensions::RotateCW(v), (Vector2Int{-3, -2}));
    // The magnitude of kIntMin is 2147483648, one more than kIntMax, so Abs throws instead of
    // returning a negative value.
    EXPECT_THROW(Vector2IntExtensions::Abs({kIntMin, 0}), std::out_of_range);
    // Unlike Abs, the quarter turns let the negation wrap: -kIntMin is kIntMin again, and no
    // exception is thrown.
    EXPECT_EQ(Vector2IntExtensions::RotateCCW({0, kIntMin}), (Vector2Int{kIntMin, 0}));
    EXPECT_EQ(Vector2IntExtensions::RotateCW({kIntMin, 0}), (Vector2Int{0, kIntMin}));
}

TEST(Vector2IntExtensionsTest, BoundsAndCenter) {
    const std::vector<Vector2Int> points{{1, 5}, {-2, 3}, {4, 4}};
    EXPECT_EQ(Vector2IntExtensions::GetBounds(points), (math::RectInt{-2, 3, 6, 2}));
    // The centre of integer points is a float vector, so a mean that is not whole keeps its
    // fraction.
    EXPECT_EQ(Vector2IntExtensions::GetCenter(points), (Vector2{1.0f, 4.0f}));
    EXPECT_EQ(Vector2IntExtensions::GetCenter({}), Vector2::zero());

    // Sizes that do not fit in 32 bits wrap around.
    const math::RectInt none = Vector2IntExtensions::GetBounds({});
    EXPECT_EQ(none.min(), (Vector2Int{kIntMax, kIntMax}));
    // The inverted range gives kIntMin - kIntMax = -4294967295, which is 1 modulo 2^32.
    EXPECT_EQ(none.width, 1);
    // The opposite overflow: kIntMax - kIntMin = 4294967295, which wraps to -1.
    const std::vector<Vector2Int> extremes{{kIntMin, 0}, {kIntMax, 0}};
    EXPECT_EQ(Vector2IntExtensions::GetBounds(extremes), (math::RectInt{kIntMin, 0, -1, 0}));
}

TEST(Vector3ExtensionsTest, Components) {
    const Vector3 v{1.0f, -7.0f, 3.0f};
    EXPECT_EQ(Vector3Extensions::XZ(v), (Vector2{1.0f, 3.0f}));
    EXPECT_EQ(Vector3Extensions::SetX(v, 9.0f), (Vector3{9.0f, -7.0f, 3.0f}));
    EXPECT_EQ(Vector3Extensions::SetY(v, 9.0f), (Vector3{1.0f, 9.0f, 3.0f}));
    EXPECT_EQ(Vector3Extensions::SetZ(v, 9.0f), (Vector3{1.0f, -7.0f, 9.0f}));
    EXPECT_EQ(Vector3Extensions::Abs(v), (Vector3{1.0f, 7.0f, 3.0f}));
    // Max is the largest magnitude, not the largest signed component: -7 beats 3, and the result
    // has lost its sign.
    EXPECT_EQ(Vector3Extensions::Max(v), 7.0f);
    EXPECT_EQ(Vector3Extensions::Max({-0.5f, 0.25f, -9.0f}), 9.0f);
}

struct RoundCase {
    Vector3 v;
    Vector3Int expected;
};

// A tie goes to the even neighbour, so 0.5 becomes 0 and 1.5 becomes 2. Values outside the 32-bit
// range, infinities included, stop at the nearest limit, and NaN becomes 0. 2147483520 is the
// largest float below 2^31, so it must still convert exactly.
TEST(Vector3ExtensionsTest, ToVector3IntRoundsHalvesToEven) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const RoundCase cases[] = {
        {{0.5f, 1.5f, -2.5f}, {0, 2, -2}},
        {{0.49f, -0.51f, 3.5f}, {0, -1, 4}},
        {{2147483520.0f, -2147483648.0f, 0.0f}, {2147483520, kIntMin, 0}},
        {{3e9f, -3e9f, nan}, {kIntMax, kIntMin, 0}},
        {{kInfinity, -kInfinity, -0.0f}, {kIntMax, kIntMin, 0}},
    };
    for (const RoundCase& c : cases) {
        SCOPED_TRACE(c.v.x);
        EXPECT_EQ(Vector3Extensions::ToVector3Int(c.v), c.expected);
    }
}

TEST(Vector3ExtensionsTest, TotalLength) {
    const std::vector<Vector3> path{{0.0f, 0.0f, 0.0f}, {3.0f, 4.0f, 0.0f}, {3.0f, 4.0f, 12.0f}};
    // The legs are 5 (a 3-4-5 triangle) and 12 along z, 17 in total. One position has no leg and
    // gives 0, whereas an empty path is an error.
    EXPECT_EQ(Vector3Extensions::GetTotalLength(path), 17.0f);
    EXPECT_EQ(Vector3Extensions::GetTotalLength(std::vector<Vector3>{{1.0f, 2.0f, 3.0f}}), 0.0f);
    EXPECT_THROW(Vector3Extensions::GetTotalLength({}), std::invalid_argument);
}

TEST(Vector3ExtensionsTest, BoundsAndCenter) {
    const std::vector<Vector3> points{{1.0f, 5.0f, 0.0f}, {-3.0f, 3.0f, 2.0f}, {5.0f, 4.0f, -2.0f}};
    const math::Bounds bounds = Vector3Extensions::GetBounds(points);
    EXPECT_EQ(bounds.min(), (Vector3{-3.0f, 3.0f, -2.0f}));
    EXPECT_EQ(bounds.max(), (Vector3{5.0f, 5.0f, 2.0f}));
    EXPECT_EQ(bounds.center, (Vector3{1.0f, 4.0f, 0.0f}));
    EXPECT_EQ(Vector3Extensions::GetCenter(points), (Vector3{1.0f, 4.0f, 0.0f}));
    EXPECT_EQ(Vector3Extensions::GetCenter({}), Vector3::zero());
    // No positions: the degenerate box, minimum above maximum, with no NaN.
    const math::Bounds none = Vector3Extensions::GetBounds({});
    EXPECT_EQ(none.min(), (Vector3{kLargest, kLargest, kLargest}));
    EXPECT_EQ(none.max(), (Vector3{-kLargest, -kLargest, -kLargest}));
    // The size is the span from kLargest to -kLargest, too wide for a float, although both corners
    // are still finite.
    EXPECT_EQ(none.size(), (Vector3{-kInfinity, -kInfinity, -kInfinity}));
}

TEST(Vector3IntExtensionsTest, ComponentsBoundsAndCenter) {
    const Vector3Int v{1, -7, 3};
    EXPECT_EQ(Vector3IntExtensions::XZ(v), (Vector2Int{1, 3}));
    EXPECT_EQ(Vector3IntExtensions::SetX(v, 9), (Vector3Int{9, -7, 3}));
    EXPECT_EQ(Vector3IntExtensions::SetY(v, 9), (Vector3Int{1, 9, 3}));
    EXPECT_EQ(Vector3IntExtensions::SetZ(v, 9), (Vector3Int{1, -7, 9}));

    const std::vector<Vector3Int> points{{1, 5, 0}, {-3, 3, 2}, {5, 4, -1}};
    // The second triple is a size, not a maximum corner: 5 - (-3) = 8, 5 - 3 = 2 and 2 - (-1) = 3.
    EXPECT_EQ(Vector3IntExtensions::GetBounds(points), (math::BoundsInt{{-3, 3, -1}, {8, 2, 3}}));
    // The z values show that the centre is the mean of the points: (0 + 2 - 1) / 3 is a third,
    // while the middle of the box would be 0.5.
    EXPECT_EQ(Vector3IntExtensions::GetCenter(points), (Vector3{1.0f, 4.0f, 1.0f / 3.0f}));
    EXPECT_EQ(Vector3IntExtensions::GetCenter({}), Vector3::zero());
    const math::BoundsInt none = Vector3IntExtensions::GetBounds({});
    EXPECT_EQ(none.min(), (Vector3Int{kIntMax, kIntMax, kIntMax}));
    // The size wraps to 1 on each axis, as the width of the empty integer rectangle does.
    EXPECT_EQ(none.size, (Vector3Int{1, 1, 1}));
}

// These helpers take float vectors even in the integer class, so fractions such as -1.5 survive,
// and the path and its length are those of the Vector3Extensions test.
TEST(Vector3IntExtensionsTest, FloatOperationsMatchVector3Extensions) {
    const std::vector<Vector3> path{{0.0f, 0.0f, 0.0f}, {3.0f, 4.0f, 0.0f}, {3.0f, 4.0f, 12.0f}};
    EXPECT_EQ(Vector3IntExtensions::Abs({-1.5f, 2.0f, -3.0f}), (Vector3{1.5f, 2.0f, 3.0f}));
    EXPECT_EQ(Vector3IntExtensions::Max({1.0f, -7.0f, 3.0f}), 7.0f);
    EXPECT_EQ(Vector3IntExtensions::GetTotalLength(path), 17.0f);
    EXPECT_THROW(Vector3IntExtensions::GetTotalLength({}), std::invalid_argument);
}

}  // namespace
}  // namespace tessera
