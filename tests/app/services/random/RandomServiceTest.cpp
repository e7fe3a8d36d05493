#include "app/services/random/RandomService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "app/services/random/SubtractiveGenerator.h"

namespace tessera {
namespace {

constexpr int kDraws = 2000;
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
// The ends of the int range are included because the smallest int has no positive counterpart:
// plain negation of it overflows.
const std::int32_t kSeeds[] = {0, 1, -1, 42, 161'803'398, kIntMax, kIntMin};

TEST(SubtractiveGeneratorTest, FirstDrawsForSeedZero) {
    // Knuth's subtractive method with the customary seed constant 161803398.
    SubtractiveGenerator generator(0);
    // Exact values pin the algorithm itself. A different generator could pass the range tests but
    // would change the sequence that a given seed produces.
    EXPECT_EQ(generator.Next(), 1'559'595'546);
    EXPECT_EQ(generator.Next(), 1'755'192'844);
    EXPECT_EQ(generator.Next(), 1'649'316'166);
}

TEST(RandomServiceTest, SameSeedGivesTheSameSequence) {
    for (const std::int32_t seed : kSeeds) {
        SCOPED_TRACE(seed);
        RandomService a(seed);
        RandomService b(seed);
        // The kinds of draw are interleaved, so the two services must also stay in step when one
        // kind follows another.
        for (int i = 0; i < 100; ++i) {
            ASSERT_EQ(a.Int(), b.Int());
            ASSERT_EQ(a.Int(7), b.Int(7));
            ASSERT_EQ(a.Int(kIntMin, kIntMax), b.Int(kIntMin, kIntMax));
            ASSERT_EQ(a.Float(), b.Float());
            ASSERT_EQ(a.Sign(), b.Sign());
        }
    }
    // The loop above would also pass if the seed were ignored; two different seeds have to give
    // different sequences.
    RandomService a(1);
    RandomService b(2);
    std::vector<int> first;
    std::vector<int> second;
    for (int i = 0; i < 10; ++i) {
        first.push_back(a.Int());
        second.push_back(b.Int());
    }
    EXPECT_NE(first, second);
}

struct RangeCase {
    int minValue;
    int maxValue;
};

TEST(RandomServiceTest, IntStaysInItsRangeAndReachesItsEnds) {
    // The maximum is exclusive. The last three ranges are wider than an int can count: from -1 to
    // 2147483647 there are 2147483648 values, one more than the largest int.
    const RangeCase cases[] = {
        {0, 4},
        {-3, 3},
        {5, 6},
        {kIntMin, kIntMin + 1},
        {kIntMax - 1, kIntMax},
        {kIntMin, kIntMax},
        {-1, kIntMax},
        {kIntMin, 1},
    };
    for (const std::int32_t seed : kSeeds) {
        RandomService random(seed);
        for (const RangeCase& c : cases) {
            SCOPED_TRACE(std::to_string(seed) + ": [" + std::to_string(c.minValue) + ", " +
                         std::to_string(c.maxValue) + ")");
            // Computed in 64 bits, since the difference of the two ends can overflow an int.
            const std::int64_t width = static_cast<std::int64_t>(c.maxValue) - c.minValue;
            bool lowerHalf = false;
            bool upperHalf = false;
            std::set<int> seen;
            for (int i = 0; i < kDraws; ++i) {
                const int value = random.Int(c.minValue, c.maxValue);
                ASSERT_GE(value, c.minValue);
                ASSERT_LT(value, c.maxValue);
                (value - static_cast<std::int64_t>(c.minValue) < width / 2 ? lowerHalf : upperHalf) = true;
                seen.insert(value);
            }
            // Both halves must be hit, which catches a wide range that is only partly reached. For
            // [0, 4) the values 0 and 1 are the lower half, 2 and 3 the upper. A width of 1 has no
            // lower half, as 1 / 2 is 0.
            EXPECT_TRUE(width == 1 || (lowerHalf && upperHalf));
            // For at most six values, 2000 draws make it practically certain that each one turns
            // up.
            if (width <= 6) {
                EXPECT_EQ(static_cast<std::int64_t>(seen.size()), width);
            }
        }
    }
}

TEST(RandomServiceTest, BoundlessAndUpperBoundedInt) {
    RandomService random(42);
    for (int i = 0; i < kDraws; ++i) {
        const int any = random.Int();
        ASSERT_GE(any, 0);
        // The largest int is excluded without arguments as well, just like an explicit upper
        // bound.
        ASSERT_LT(any, kIntMax);
        const int below = random.Int(kIntMax);
        ASSERT_GE(below, 0);
        ASSERT_LT(below, kIntMax);
        const int small = random.Int(3);
        ASSERT_GE(small, 0);
        ASSERT_LT(small, 3);
    }
}

// Equal ends return that value instead of throwing. Int(1) is not empty, but 0 is the only value
// it can give.
TEST(RandomServiceTest, EmptyRangesGiveTheirLowerEnd) {
    RandomService random(7);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(random.Int(5, 5), 5);
        ASSERT_EQ(random.Int(kIntMin, kIntMin), kIntMin);
        ASSERT_EQ(random.Int(0), 0);
        ASSERT_EQ(random.Int(1), 0);
    }
}

TEST(RandomServiceTest, ArgumentErrorsThrow) {
    RandomService random(7);
    EXPECT_THROW(random.Int(-1), std::invalid_argument);
    EXPECT_THROW(random.Int(kIntMin), std::invalid_argument);
    // Reversed ends are an error for integers, whereas Float() accepts them.
    EXPECT_THROW(random.Int(3, 2), std::invalid_argument);
    EXPECT_THROW(random.Int(kIntMax, kIntMin), std::invalid_argument);
    EXPECT_THROW(random.Element(std::vector<int>{}), std::invalid_argument);
    // The typed null pointer selects the constructor that takes a generator, not the one that
    // takes a seed.
    EXPECT_THROW(RandomService(std::unique_ptr<IRandomGenerator>{}), std::invalid_argument);
}

TEST(RandomServiceTest, FloatsBoolsAndSigns) {
    for (const std::int32_t seed : kSeeds) {
        SCOPED_TRACE(seed);
        RandomService random(seed);
        bool minus = false;
        bool plus = false;
        for (int i = 0; i < kDraws; ++i) {
            const float unit = random.Float();
            ASSERT_GE(unit, 0.0f);
            ASSERT_LT(unit, 1.0f);
            // The first argument is the inclusive end even when it is the larger one, so the
            // results lie in (1, 2] and not in [1, 2).
            const float reversed = random.Float(2.0f, 1.0f);
            ASSERT_GT(reversed, 1.0f);
            ASSERT_LE(reversed, 2.0f);
            // Probabilities 0 and 1 must be certain for any draw: no draw in [0, 1) is below 0,
            // and every one is below 1.
            ASSERT_FALSE(random.Bool(0.0f));
            ASSERT_TRUE(random.Bool(1.0f));
            const int sign = random.Sign();
            ASSERT_TRUE(sign == -1 || sign == 1) << sign;
            (sign < 0 ? minus : plus) = true;
        }
        EXPECT_TRUE(minus && plus);
    }
}

// A generator whose every double is just below 1: close enough to round to 1.0f.
class AlmostOneGenerator final : public IRandomGenerator {
  public:
    int Next() override { return 0; }
    int Next(int) override { return 0; }
    int Next(int minValue, int) override { return minValue; }
    // Floats just below 1 are about 0.00000006 apart. This value is only 0.00000001 away from 1,
    // so the nearest float is 1 itself.
    double NextDouble() override { return 0.99999999; }
};

TEST(RandomServiceTest, FloatStaysBelowOneWhenTheDoubleRoundsUp) {
    // States the premise: if the conversion did not round up, the checks below would prove
    // nothing.
    ASSERT_EQ(static_cast<float>(0.99999999), 1.0f);
    RandomService random(std::make_unique<AlmostOneGenerator>());
    // The largest float below 1 is expected, so the result is limited after the conversion from
    // double.
    EXPECT_EQ(random.Float(), std::nextafter(1.0f, 0.0f));
    EXPECT_LT(random.Float(0.0f, 10.0f), 10.0f);
    // Bool() compares strictly, so a draw of exactly 1 would make even probability 1 fail.
    EXPECT_TRUE(random.Bool(1.0f));
}

// Draws that the derived operations must take from the overridable ones.
class ScriptedRandomService final : public RandomService {
  public:
    ScriptedRandomService() : RandomService(0) {}
    using RandomService::Float;
    using RandomService::Int;
    // Overriding one overload hides the others of the same name in the base class, hence the using
    // declarations above.
    float Float() override { return 0.25f; }
    int Int(int minValue, int maxValue) override {
        ranges.push_back({minValue, maxValue});
        // Returns the highest value allowed, after recording the range that was asked for.
        return maxValue - 1;
    }
    std::vector<std::pair<int, int>> ranges;
};

TEST(RandomServiceTest, DerivedOperationsUseTheOverridableDraws) {
    ScriptedRandomService random;
    // The draw is 0.25 and the comparison is strict: 0.25 < 0.26 holds, 0.25 < 0.25 does not.
    EXPECT_TRUE(random.Bool(0.26f));
    EXPECT_FALSE(random.Bool(0.25f));
    // The draw is the fraction of the way from the first argument to the second: 2 + 0.25 * 4 = 3,
    // and reversed 6 - 0.25 * 4 = 5.
    EXPECT_EQ(random.Float(2.0f, 6.0f), 3.0f);
    EXPECT_EQ(random.Float(6.0f, 2.0f), 5.0f);
    EXPECT_EQ(random.Element(std::vector<std::string>{"a", "b", "c"}), "c");
    // Element() asked once for [0, 3) and got index 2, hence "c". The single entry also shows that
    // Bool() and Float() did not draw integers.
    EXPECT_THAT(random.ranges, ::testing::ElementsAre(std::pair{0, 3}));
}

TEST(RandomServiceTest, ElementPicksEveryElement) {
    RandomService random(3);
    const std::vector<std::string> emojis{"smile", "heart", "star"};
    std::set<std::string> seen;
    // With three elements, 100 draws from a fixed seed are ample to meet each of them.
    for (int i = 0; i < 100; ++i) {
        seen.insert(random.Element(emojis));
    }
    EXPECT_EQ(seen, (std::set<std::string>{"smile", "heart", "star"}));
}

}  // namespace
}  // namespace tessera
