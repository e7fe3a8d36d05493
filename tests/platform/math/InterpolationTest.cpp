/*
 * Checks interpolation of numbers, vectors and quaternions, including values of t outside 0 to 1.
 * Rotations are compared through PitchDegrees, by what they do to a vector, because a quaternion
 * and its negative are the same rotation.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace math {
namespace {

struct LerpCase {
    float t;
    float expected;  // from 2 to 10
};

class LerpTest : public ::testing::TestWithParam<LerpCase> {};

TEST_P(LerpTest, GoesFromAToBWithTHeldToTheUnitRange) {
    const auto [t, expected] = GetParam();
    EXPECT_FLOAT_EQ(Lerp(2.0f, 10.0f, t), expected);
    // The y components mirror the x ones, so one expected value serves both.
    const Vector3 v = Vector3::Lerp({2.0f, -2.0f, 0.0f}, {10.0f, -10.0f, 0.0f}, t);
    EXPECT_FLOAT_EQ(v.x, expected);
    EXPECT_FLOAT_EQ(v.y, -expected);
    EXPECT_EQ(v.z, 0.0f);
}

// 0.25 gives 2 + 0.25 * 8 = 4; -1 and 3 are held to the ends, 2 and 10.
INSTANTIATE_TEST_SUITE_P(Table, LerpTest,
                         ::testing::Values(LerpCase{0.0f, 2.0f}, LerpCase{0.25f, 4.0f}, LerpCase{1.0f, 10.0f},
                                           LerpCase{-1.0f, 2.0f}, LerpCase{3.0f, 10.0f}));

// The angle about X by which a rotation carries the up vector.
float PitchDegrees(Quaternion q) {
    const Vector3 v = q * Vector3::up();
    // A turn by p about X takes up to (0, cos p, sin p), from which atan2 recovers p with its
    // sign.
    return std::atan2(v.z, v.y) * 180.0f / 3.14159265f;
}

float Length(Quaternion q) { return std::sqrt(Quaternion::Dot(q, q)); }

TEST(QuaternionLerpTest, HalfWayIsTheMiddleAndTheResultIsAUnitRotation) {
    const Quaternion a = Quaternion::Euler({20.0f, 0.0f, 0.0f});
    const Quaternion b = Quaternion::identity();
    // At the middle and the ends both methods agree, so they share the expected angles.
    for (auto interpolate : {&Quaternion::Lerp, &Quaternion::Slerp}) {
        EXPECT_NEAR(PitchDegrees(interpolate(a, b, 0.0f)), 20.0f, 1e-4f);
        EXPECT_NEAR(PitchDegrees(interpolate(a, b, 0.5f)), 10.0f, 1e-4f);
        EXPECT_NEAR(PitchDegrees(interpolate(a, b, 1.0f)), 0.0f, 1e-4f);
        EXPECT_NEAR(PitchDegrees(interpolate(a, b, 7.0f)), 0.0f, 1e-4f);
        // A plain weighted sum of two unit quaternions comes out shorter than 1, so this fails
        // without normalising.
        EXPECT_NEAR(Length(interpolate(a, b, 0.3f)), 1.0f, 1e-6f);
    }
}

TEST(QuaternionLerpTest, SlerpTurnsAtConstantSpeedWhereLerpDoesNot) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::Euler({120.0f, 0.0f, 0.0f});
    EXPECT_NEAR(PitchDegrees(Quaternion::Slerp(a, b, 0.25f)), 30.0f, 1e-3f);
    // Lerp blends along the chord and then normalises, which gives about 27.8 degrees here instead
    // of 30.
    EXPECT_GT(std::fabs(PitchDegrees(Quaternion::Lerp(a, b, 0.25f)) - 30.0f), 1.0f);
}

TEST(QuaternionLerpTest, TakesTheShorterWayWhenTheSignsDiffer) {
    const Quaternion a = Quaternion::Euler({10.0f, 0.0f, 0.0f});
    const Quaternion b = Quaternion::Euler({50.0f, 0.0f, 0.0f});
    const Quaternion negated{-b.x, -b.y, -b.z, -b.w};  // the same rotation
    for (auto interpolate : {&Quaternion::Lerp, &Quaternion::Slerp}) {
        // From 10 to 50 degrees the middle is 30; going the long way round would give -150.
        EXPECT_NEAR(PitchDegrees(interpolate(a, negated, 0.5f)), 30.0f, 1e-3f);
    }
}

TEST(QuaternionLerpTest, EqualRotationsAndAZeroSumStayFinite) {
    const Quaternion q = Quaternion::Euler({33.0f, 12.0f, -7.0f});
    // The angle between equal rotations is 0, so dividing by its sine would give NaN.
    const Quaternion slerped = Quaternion::Slerp(q, q, 0.5f);
    EXPECT_NEAR(Quaternion::Dot(slerped, q), 1.0f, 1e-6f);
    // Opposite signs of the same rotation, flipped into one: never a zero quaternion.
    EXPECT_NEAR(Length(Quaternion::Lerp(q, {-q.x, -q.y, -q.z, -q.w}, 0.5f)), 1.0f, 1e-6f);
    // A zero sum has no direction to normalise; the result falls back to the identity.
    EXPECT_EQ(Quaternion::Lerp({0.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, 0.5f),
              Quaternion::identity());
}

}  // namespace
}  // namespace math
