/*
 * Checks point and tangent evaluation on quadratic and cubic Bezier curves. The float overloads
 * are compared with values worked out by hand from the curve formulas, and the vector overloads
 * are then compared with the float ones, so a wrong float formula shows up only in the first four
 * tests. Those four share one set of control values and include t outside 0 to 1, where the
 * overloads differ: both point functions and the cubic tangent clamp t, while the quadratic
 * tangent extrapolates.
 */
#include "app/services/curves/Bezier.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

using math::Vector2;
using math::Vector3;

struct FloatCase {
    float t;
    float expected;
};

// The steps between neighbours are 2, -5 and 7, all different, so swapping two control values
// changes the expected results. The quadratic tests use only the first three.
constexpr float p0 = 1.0f;
constexpr float p1 = 3.0f;
constexpr float p2 = -2.0f;
constexpr float p3 = 5.0f;

TEST(BezierTest, QuadraticPointClampsT) {
    // At t = 0.5 the expected point is 0.25 + 1.5 - 0.5 = 1.25. At 1.5 and -0.5 it is the nearer
    // end point.
    const FloatCase cases[] = {
        {0.0f, p0}, {1.0f, p2}, {0.5f, 0.25f * p0 + 0.5f * p1 + 0.25f * p2}, {1.5f, p2}, {-0.5f, p0},
    };
    for (const FloatCase& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_FLOAT_EQ(Bezier::GetPoint(p0, p1, p2, c.t), c.expected);
    }
}

// At t = 1.5, u is -0.5 and the result is -2 - 15 = -17; a clamped t would give -10 instead.
TEST(BezierTest, QuadraticTangentExtrapolates) {
    // 2u(p1 - p0) + 2t(p2 - p1) = 4u - 10t
    const FloatCase cases[] = {{0.0f, 4.0f}, {1.0f, -10.0f}, {0.5f, -3.0f}, {1.5f, -17.0f}, {-0.5f, 11.0f}};
    for (const FloatCase& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_FLOAT_EQ(Bezier::GetTangent(p0, p1, p2, c.t), c.expected);
    }
}

TEST(BezierTest, CubicPointClampsT) {
    // The middle value weighs the points 1, 3, 3, 1 over 8, so it is (1 + 9 - 6 + 5) / 8 = 1.125.
    const FloatCase cases[] = {
        {0.0f, p0}, {1.0f, p3}, {0.5f, (p0 + 3.0f * p1 + 3.0f * p2 + p3) / 8.0f}, {2.0f, p3}, {-1.0f, p0},
    };
    for (const FloatCase& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_FLOAT_EQ(Bezier::GetPoint(p0, p1, p2, p3, c.t), c.expected);
    }
}

// Unlike the quadratic tangent, t = 2 must give the end slope 21; extrapolating would give 6 + 60
// + 84 = 150.
TEST(BezierTest, CubicTangentClampsT) {
    // 3u^2(p1 - p0) + 6ut(p2 - p1) + 3t^2(p3 - p2) = 6u^2 - 30ut + 21t^2
    const FloatCase cases[] = {
        {0.0f, 6.0f}, {1.0f, 21.0f}, {0.5f, (6.0f - 30.0f + 21.0f) / 4.0f}, {2.0f, 21.0f}, {-1.0f, 6.0f},
    };
    for (const FloatCase& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_FLOAT_EQ(Bezier::GetTangent(p0, p1, p2, p3, c.t), c.expected);
    }
}

// Each vector variant must give exactly the float variant's result in every component.
TEST(BezierTest, VectorVariantsComputeTheFloatFormulaPerComponent) {
    const Vector3 a{1.0f, -4.0f, 0.3f};
    const Vector3 b{3.0f, 2.5f, -1.7f};
    const Vector3 c{-2.0f, 7.0f, 0.9f};
    const Vector3 d{5.0f, -0.1f, 2.2f};
    // Dropping z lets the Vector2 overloads be checked against the Vector3 results, which are
    // themselves tied to the float overloads just before.
    const auto xy = [](Vector3 v) { return Vector2{v.x, v.y}; };
    // The values -0.3 and 1.6 make the vector overloads follow the same clamping or extrapolation
    // as their float counterparts.
    for (const float t : {-0.3f, 0.0f, 0.37f, 0.5f, 0.91f, 1.0f, 1.6f}) {
        SCOPED_TRACE(t);
        const Vector3 quadraticPoint = Bezier::GetPoint(a, b, c, t);
        const Vector3 quadraticTangent = Bezier::GetTangent(a, b, c, t);
        const Vector3 cubicPoint = Bezier::GetPoint(a, b, c, d, t);
        const Vector3 cubicTangent = Bezier::GetTangent(a, b, c, d, t);
        EXPECT_EQ(quadraticPoint,
                  (Vector3{Bezier::GetPoint(a.x, b.x, c.x, t), Bezier::GetPoint(a.y, b.y, c.y, t),
                           Bezier::GetPoint(a.z, b.z, c.z, t)}));
        EXPECT_EQ(quadraticTangent,
                  (Vector3{Bezier::GetTangent(a.x, b.x, c.x, t), Bezier::GetTangent(a.y, b.y, c.y, t),
                           Bezier::GetTangent(a.z, b.z, c.z, t)}));
        EXPECT_EQ(cubicPoint,
                  (Vector3{Bezier::GetPoint(a.x, b.x, c.x, d.x, t), Bezier::GetPoint(a.y, b.y, c.y, d.y, t),
                           Bezier::GetPoint(a.z, b.z, c.z, d.z, t)}));
        EXPECT_EQ(cubicTangent, (Vector3{Bezier::GetTangent(a.x, b.x, c.x, d.x, t),
                                         Bezier::GetTangent(a.y, b.y, c.y, d.y, t),
                                         Bezier::GetTangent(a.z, b.z, c.z, d.z, t)}));
        EXPECT_EQ(Bezier::GetPoint(xy(a), xy(b), xy(c), t), xy(quadraticPoint));
        EXPECT_EQ(Bezier::GetTangent(xy(a), xy(b), xy(c), t), xy(quadraticTangent));
        EXPECT_EQ(Bezier::GetPoint(xy(a), xy(b), xy(c), xy(d), t), xy(cubicPoint));
        EXPECT_EQ(Bezier::GetTangent(xy(a), xy(b), xy(c), xy(d), t), xy(cubicTangent));
    }
}

}  // namespace
}  // namespace tessera
