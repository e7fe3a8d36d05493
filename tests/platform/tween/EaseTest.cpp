/*
 * Checks the easing curves against a table of known values and against rules they share, then
 * checks keyframe curves built from cubic Hermite segments. An easing call takes elapsed time and
 * duration and returns the eased fraction, which may leave the range from 0 to 1 on the way for
 * Back and Elastic curves. A keyframe curve takes a time directly and blends the two keys around
 * it.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/tween/AnimationCurve.h"

namespace tween {
namespace {

// AllEases counts from 0 up to this value, so it has to name the last enumerator; a curve added
// after it would be left out of the loops below.
constexpr Ease kLastEase = Ease::InOutBounce;

std::vector<Ease> AllEases() {
    std::vector<Ease> eases;
    for (int e = 0; e <= static_cast<int>(kLastEase); ++e) {
        eases.push_back(static_cast<Ease>(e));
    }
    return eases;
}

struct Sample {
    // A fraction of the duration, not seconds; the test multiplies it by each duration it tries.
    float progress;
    float value;
};

struct EaseCase {
    Ease ease;
    // Back curves read this as their overshoot and Elastic curves as their amplitude.
    float overshootOrAmplitude;
    // In seconds, where 0 selects the default, which follows the duration.
    float period;
    Sample first;
    Sample second;
};

EaseCase Default(Ease ease, Sample first, Sample second) {
    return {ease, kDefaultOvershoot, kDefaultPeriod, first, second};
}

// Expected values from the closed forms of the standard curves, computed in double precision.
const EaseCase kEaseCases[] = {
    Default(Ease::Linear, {0.37f, 0.3700000f}, {0.83f, 0.8300000f}),
    Default(Ease::InSine, {0.37f, 0.1641926f}, {0.83f, 0.7361270f}),
    Default(Ease::OutSine, {0.37f, 0.5490228f}, {0.83f, 0.9645574f}),
    Default(Ease::InOutSine, {0.37f, 0.3014261f}, {0.83f, 0.9303710f}),
    Default(Ease::InQuad, {0.37f, 0.1369000f}, {0.83f, 0.6889000f}),
    Default(Ease::OutQuad, {0.37f, 0.6031000f}, {0.83f, 0.9711000f}),
    Default(Ease::InOutQuad, {0.37f, 0.2738000f}, {0.83f, 0.9422000f}),
    Default(Ease::InCubic, {0.37f, 0.0506530f}, {0.83f, 0.5717870f}),
    Default(Ease::OutCubic, {0.37f, 0.7499530f}, {0.83f, 0.9950870f}),
    Default(Ease::InOutCubic, {0.37f, 0.2026120f}, {0.83f, 0.9803480f}),
    Default(Ease::InQuart, {0.37f, 0.0187416f}, {0.83f, 0.4745832f}),
    Default(Ease::OutQuart, {0.37f, 0.8424704f}, {0.83f, 0.9991648f}),
    Default(Ease::InOutQuart, {0.37f, 0.1499329f}, {0.83f, 0.9933183f}),
    Default(Ease::InQuint, {0.37f, 0.0069344f}, {0.83f, 0.3939041f}),
    Default(Ease::OutQuint, {0.37f, 0.9007563f}, {0.83f, 0.9998580f}),
    Default(Ease::InOutQuint, {0.37f, 0.1109503f}, {0.83f, 0.9977282f}),
    Default(Ease::InExpo, {0.37f, 0.0126914f}, {0.83f, 0.3077861f}),
    Default(Ease::OutExpo, {0.37f, 0.9230535f}, {0.83f, 0.9968271f}),
    Default(Ease::InOutExpo, {0.37f, 0.0824692f}, {0.83f, 0.9948457f}),
    Default(Ease::InCirc, {0.37f, 0.0709682f}, {0.83f, 0.4422366f}),
    Default(Ease::OutCirc, {0.37f, 0.7765951f}, {0.83f, 0.9854441f}),
    Default(Ease::InOutCirc, {0.37f, 0.1636966f}, {0.83f, 0.9702127f}),
    Default(Ease::InBack, {0.37f, -0.0961032f}, {0.83f, 0.3725099f}),
    Default(Ease::OutBack, {0.37f, 0.9998351f}, {0.83f, 1.0359028f}),
    Default(Ease::InOutBack, {0.37f, 0.0178856f}, {0.83f, 1.0793386f}),
    Default(Ease::InBounce, {0.37f, 0.1959437f}, {0.83f, 0.7814437f}),
    Default(Ease::OutBounce, {0.37f, 0.9828062f}, {0.83f, 0.9385562f}),
    Default(Ease::InOutBounce, {0.37f, 0.2443875f}, {0.83f, 0.9246125f}),
    Default(Ease::InElastic, {0.37f, 0.0205378f}, {0.83f, -0.4535260f}),
    Default(Ease::OutElastic, {0.37f, 1.0973109f}, {0.83f, 0.9953241f}),
    Default(Ease::InOutElastic, {0.37f, -0.1261187f}, {0.83f, 1.0065171f}),
    {Ease::InBack, 3.0f, 0.0f, {0.37f, -0.2080880f}, {0.83f, 0.2204480f}},
    {Ease::OutBack, 3.0f, 0.0f, {0.37f, 1.1905120f}, {0.83f, 1.0670480f}},
    // Amplitude 1: the usual closed forms with a quarter-period shift.
    {Ease::InElastic, 1.0f, 0.0f, {0.37f, 0.0102676f}, {0.83f, -0.2811766f}},
    {Ease::OutElastic, 1.0f, 0.0f, {0.37f, 0.9919569f}, {0.83f, 0.9996683f}},
    {Ease::InOutElastic, 1.0f, 0.0f, {0.37f, -0.0728160f}, {0.83f, 1.0050417f}},
    // An amplitude below 1 counts as 1.
    {Ease::OutElastic, 0.5f, 0.0f, {0.37f, 0.9919569f}, {0.83f, 0.9996683f}},
    {Ease::InElastic, 2.0f, 0.4f, {0.37f, -0.0212879f}, {0.83f, -0.0322166f}},
    {Ease::OutElastic, 2.0f, 0.4f, {0.37f, 0.8709344f}, {0.83f, 0.9996679f}},
    {Ease::InOutElastic, 2.0f, 0.4f, {0.37f, -0.1640349f}, {0.83f, 0.9958071f}},
};

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

// The samples 0.37 and 0.83 lie on either side of the middle, so both halves of an InOut curve are
// covered: InOutQuad gives 2 * 0.37^2 = 0.2738 and 1 - 2 * 0.17^2 = 0.9422.
TEST_P(EaseValues, MatchTheStandardCurve) {
    const EaseCase& c = GetParam();
    // A period is in seconds, so only curves with the default period scale with the duration.
    const std::vector<float> durations =
        c.period == 0.0f ? std::vector<float>{1.0f, 2.5f} : std::vector<float>{1.0f};
    for (float d : durations) {
        for (const Sample& s : {c.first, c.second}) {
            // At a duration of 2.5 s the sample at 0.37 is taken at 0.925 s and must give the same
            // value as 0.37 s out of 1 s.
            EXPECT_NEAR(Evaluate(c.ease, s.progress * d, d, c.overshootOrAmplitude, c.period), s.value, 1e-5f)
                << "ease " << static_cast<int>(c.ease) << " at " << s.progress << " of " << d << " s";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, EaseValues, ::testing::ValuesIn(kEaseCases));

// Only the ends are common to the curves: in between, InBack dips to about -0.096 at 0.37 and
// OutBack rises to about 1.036 at 0.83.
TEST(Ease, EveryCurveRunsFromZeroToOne) {
    for (Ease ease : AllEases()) {
        EXPECT_NEAR(Evaluate(ease, 0.0f, 2.0f), 0.0f, 1e-6f) << static_cast<int>(ease);
        EXPECT_NEAR(Evaluate(ease, 2.0f, 2.0f), 1.0f, 1e-6f) << static_cast<int>(ease);
    }
}

TEST(Ease, InOutCurvesMeetAtHalfWithoutAJump) {
    const float d = 2.0f;
    // The step is 2e-7 s around 1 s, just wide enough for a float to land on each side. InOutCirc
    // is then off the middle by about 0.5 * sqrt(4e-7), or 0.0003, on each side, so its gap of
    // about 0.0006 stays within the tolerance of 0.001.
    const float epsilon = 1e-7f * d;  // InOutCirc is vertical at the join
    for (Ease ease : AllEases()) {
        const float before = Evaluate(ease, d / 2 - epsilon, d);
        const float after = Evaluate(ease, d / 2 + epsilon, d);
        EXPECT_NEAR(after - before, 0.0f, 1e-3f) << static_cast<int>(ease);
        // The other curves must not jump here either, but they pass the middle at other values;
        // InQuad, for example, is at 0.25.
        const bool inOut = ease == Ease::InOutSine || ease == Ease::InOutQuad || ease == Ease::InOutCubic ||
                           ease == Ease::InOutQuart || ease == Ease::InOutQuint || ease == Ease::InOutExpo ||
                           ease == Ease::InOutCirc || ease == Ease::InOutBack || ease == Ease::InOutElastic ||
                           ease == Ease::InOutBounce;
        if (inOut) {
            EXPECT_NEAR(Evaluate(ease, d / 2, d), 0.5f, 1e-5f) << static_cast<int>(ease);
        }
    }
}

TEST(Ease, ANonPositiveDurationIsAtTheEnd) {
    for (Ease ease : AllEases()) {
        EXPECT_EQ(Evaluate(ease, 0.0f, 0.0f), 1.0f);
        EXPECT_EQ(Evaluate(ease, 0.0f, -1.0f), 1.0f);
        // NaN fails every ordered comparison, so a guard that asks only whether the duration is at
        // or below zero would let it through.
        EXPECT_EQ(Evaluate(ease, 0.0f, std::numeric_limits<float>::quiet_NaN()), 1.0f);
    }
}

TEST(AnimationCurve, InterpolatesValuesAndTangentsAsACubicHermite) {
    // A key holds its time, its value, the tangent arriving from the left and the tangent leaving
    // to the right. Only the first key's leaving tangent, 2, adds to the value here, as the second
    // key's arriving tangent is 0.
    const AnimationCurve curve({{0.0f, 0.0f, 0.0f, 2.0f}, {2.0f, 1.0f, 0.0f, 0.0f}});
    // s = 0.5: h00 = h01 = 0.5, h10 = 0.125, h11 = -0.125; the tangents are per unit of time.
    EXPECT_NEAR(curve.Evaluate(1.0f), 0.5f + 0.125f * 2.0f * 2.0f, 1e-6f);
    // At s = 0.25, h01 = 3s^2 - 2s^3 = 0.15625 and h10 = s^3 - 2s^2 + s = 0.140625. The tangent is
    // multiplied by the segment length 2 as well, which gives 0.71875 in all.
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.15625f * 1.0f + (0.140625f * 2.0f * 2.0f), 1e-6f);
    EXPECT_EQ(curve.Evaluate(0.0f), 0.0f);
    EXPECT_EQ(curve.Evaluate(2.0f), 1.0f);
}

TEST(AnimationCurve, IsFlatOutsideItsKeys) {
    // The steep tangents of 7 would show at once if the curve were extended past its outer keys
    // instead of holding 3 and 4.
    const AnimationCurve curve({{0.5f, 3.0f, 7.0f, 7.0f}, {1.0f, 4.0f, 7.0f, 7.0f}});
    EXPECT_EQ(curve.Evaluate(-10.0f), 3.0f);
    EXPECT_EQ(curve.Evaluate(0.5f), 3.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 4.0f);
    EXPECT_EQ(curve.Evaluate(10.0f), 4.0f);
    // NaN lies on neither side of any key, and gets the first key's value.
    EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 3.0f);
}

TEST(AnimationCurve, SortsItsKeysAndDropsKeysWithoutATime) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The NaN key must go before sorting: it compares false with every time, which breaks the
    // ordering a sort relies on. The other two arrive in reverse order.
    const AnimationCurve curve({{1.0f, 1.0f}, {nan, 9.0f}, {0.0f, 0.0f}});
    ASSERT_EQ(curve.keys().size(), 2u);
    EXPECT_EQ(curve.keys()[0].time, 0.0f);
    // Flat tangents: smoothstep 3s^2 - 2s^3 at s = 0.25.
    EXPECT_NEAR(curve.Evaluate(0.25f), 0.15625f, 1e-6f);
}

TEST(AnimationCurve, WithoutKeysIsZeroAndWithOneKeyIsConstant) {
    // A curve without keys has no first key to fall back on, so it needs an answer of its own.
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    const AnimationCurve single({{0.3f, 2.0f}});
    EXPECT_EQ(single.Evaluate(0.0f), 2.0f);
    EXPECT_EQ(single.Evaluate(1.0f), 2.0f);
}

}  // namespace
}  // namespace tween
