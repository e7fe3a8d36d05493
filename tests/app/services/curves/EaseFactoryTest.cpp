/*
 * Checks an easing curve built from an attack ratio and a decay ratio: a cubic start, a straight
 * middle of slope b and a mirrored cubic end. EaseAttackDecay validates the ratios and returns a
 * function, which the tests then sample through one helper. A table of ratio pairs, including zero
 * ratios and pairs without a middle, feeds the general checks on range, direction and joints. The
 * remaining tests pin exact values for single pairs.
 */
#include "app/services/curves/EaseFactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace tessera {
namespace {

// Fixes the last two arguments for every call, so the tests vary only time and duration.
float Ease(const EaseFunction& ease, float time, float duration) {
    return ease(time, duration, 1.70158f, 0.0f);
}

TEST(EaseFactoryTest, RatiosAddingUpToMoreThanOneAreRejected) {
    // A try block is used because the message is checked as well as the type; FAIL is reached only
    // if nothing was thrown. The sum 1.1 is rejected, while the limit itself, 0.5 + 0.5, is
    // accepted below.
    try {
        EaseFactory::EaseAttackDecay(0.6f, 0.5f);
        FAIL() << "expected std::invalid_argument";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Sum of attack and decay ratio must not be bigger than 1.");
    }
    EXPECT_NO_THROW(EaseFactory::EaseAttackDecay(0.5f, 0.5f));
}

struct RatioCase {
    float attack;
    float decay;
};

// The pairs cover a curve with all three pieces, one without a middle, an uneven one, and curves
// lacking the attack, the decay or both.
const RatioCase kRatios[] = {{0.25f, 0.25f}, {0.5f, 0.5f}, {0.1f, 0.6f},
                             {0.0f, 0.3f},   {0.3f, 0.0f}, {0.0f, 0.0f}};
const float kDurations[] = {1.0f, 2.5f, 0.3f};
constexpr int kSteps = 200;

TEST(EaseFactoryTest, RunsFromZeroToOneWithoutGoingBack) {
    for (const RatioCase& r : kRatios) {
        const EaseFunction ease = EaseFactory::EaseAttackDecay(r.attack, r.decay);
        for (const float d : kDurations) {
            SCOPED_TRACE(std::to_string(r.attack) + "/" + std::to_string(r.decay) + " over " +
                         std::to_string(d));
            EXPECT_EQ(Ease(ease, 0.0f, d), 0.0f);
            EXPECT_EQ(Ease(ease, d, d), 1.0f);
            float previous = 0.0f;
            for (int i = 1; i <= kSteps; ++i) {
                const float value = Ease(ease, d * static_cast<float>(i) / kSteps, d);
                // Checked first so that a NaN is reported as such and not as a failed comparison.
                // A zero ratio is the likely source, as dividing by it at time 0 would be 0 / 0.
                ASSERT_FALSE(std::isnan(value)) << i;
                // The small tolerance lets rounding lower a value slightly without counting as
                // going back.
                ASSERT_GE(value, previous - 1e-6f) << i;
                ASSERT_LE(value, 1.0f + 1e-6f) << i;
                previous = value;
            }
        }
    }
}

TEST(EaseFactoryTest, PiecesMeetWithoutAJump) {
    // Steps of a thousandth of the duration change the value by about the linear slope b / 1000 at most.
    for (const RatioCase& r : kRatios) {
        SCOPED_TRACE(std::to_string(r.attack) + "/" + std::to_string(r.decay));
        const EaseFunction ease = EaseFactory::EaseAttackDecay(r.attack, r.decay);
        // The slope that makes the pieces add up to 1, since each cubic piece covers only a third
        // of what the line would. For 0.25 and 0.25 it is 1 / (1 - 1/3) = 1.5, so the value should
        // rise by 0.003 across a joint, give or take 0.0003.
        const float b = 1.0f / (1.0f - 0.6666667f * r.attack - 0.6666667f * r.decay);
        for (const float joint : {r.attack, 1.0f - r.decay}) {
            // A zero ratio puts its joint at 0 or 1, where no two pieces meet and one of the
            // samples would fall outside the duration.
            if (joint <= 0.0f || joint >= 1.0f) {
                continue;
            }
            const float before = Ease(ease, joint - 0.001f, 1.0f);
            const float after = Ease(ease, joint + 0.001f, 1.0f);
            EXPECT_NEAR(after - before, 0.002f * b, 0.0002f * b);
        }
    }
}

TEST(EaseFactoryTest, EqualRatiosGiveASymmetricCurve) {
    const EaseFunction ease = EaseFactory::EaseAttackDecay(0.25f, 0.25f);
    EXPECT_NEAR(Ease(ease, 0.5f, 1.0f), 0.5f, 1e-6f);
    // Half of duration 4 must give the same value as half of duration 1, so only time relative to
    // duration counts.
    EXPECT_NEAR(Ease(ease, 2.0f, 4.0f), 0.5f, 1e-6f);
    for (int i = 0; i <= 20; ++i) {
        const float t = static_cast<float>(i) / 20.0f;
        EXPECT_NEAR(Ease(ease, t, 1.0f) + Ease(ease, 1.0f - t, 1.0f), 1.0f, 1e-5f) << t;
    }
}

TEST(EaseFactoryTest, HalfAttackHalfDecayHasNoLinearPart) {
    // b is about 3, so the attack ends at A b / 3 = 0.5 exactly in the middle.
    const EaseFunction ease = EaseFactory::EaseAttackDecay(0.5f, 0.5f);
    EXPECT_NEAR(Ease(ease, 0.5f, 1.0f), 0.5f, 1e-6f);
    // Half way through the attack the cubic has reached (1/2)^3 of its final 0.5, which is 0.0625;
    // the decay mirrors this at 0.9375.
    EXPECT_NEAR(Ease(ease, 0.25f, 1.0f), 0.5f / 8.0f, 1e-6f);
    EXPECT_NEAR(Ease(ease, 0.75f, 1.0f), 1.0f - 0.5f / 8.0f, 1e-6f);
}

// With both ratios zero, b is 1 and the value is plain time / duration, for example 0.2 / 2 = 0.1.
TEST(EaseFactoryTest, ZeroRatiosAreLinear) {
    const EaseFunction ease = EaseFactory::EaseAttackDecay(0.0f, 0.0f);
    for (const float t : {0.0f, 0.1f, 0.5f, 0.9f, 1.0f}) {
        EXPECT_FLOAT_EQ(Ease(ease, t * 2.0f, 2.0f), t);
    }
}

}  // namespace
}  // namespace tessera
