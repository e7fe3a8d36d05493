/*
 * Pins the random number generator to exact outputs for given seeds, then checks repeatability and
 * the limits of its float and integer ranges. Whole runs of raw draws are compared, so a generator
 * that drifts after the first value is caught too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/engine/Random.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Advances the caller's generator, so a second call continues the sequence instead of restarting
// it.
std::vector<std::uint32_t> Draws(Random& random, int count) {
    std::vector<std::uint32_t> draws;
    for (int i = 0; i < count; ++i) {
        draws.push_back(random.NextUInt());
    }
    return draws;
}

TEST(RandomTest, SeedFixesTheDocumentedSequence) {
    Random random;
    EXPECT_THAT(Draws(random, 3), ElementsAre(1900725608u, 1900725064u, 559296695u));  // seed 0
    random.InitState(42);
    EXPECT_THAT(Draws(random, 3), ElementsAre(3900408612u, 3041846442u, 3457494728u));
    random.InitState(-7);
    EXPECT_THAT(Draws(random, 3), ElementsAre(2615619068u, 2062094076u, 4188135001u));
}

TEST(RandomTest, ReseedingRepeatsTheSequence) {
    Random a;
    Random b;
    a.InitState(1234);
    b.InitState(1234);
    const std::vector<std::uint32_t> first = Draws(a, 100);
    EXPECT_THAT(Draws(b, 100), ElementsAreArray(first));
    // Generator a has already drawn 100 values, so this shows that InitState discards the old
    // position.
    a.InitState(1234);
    EXPECT_THAT(Draws(a, 100), ElementsAreArray(first));
}

TEST(RandomTest, DrawsStayInTheirRanges) {
    Random random;
    random.InitState(99);
    for (int i = 0; i < 10'000; ++i) {
        const float v = random.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const float f = random.Range(-2.5f, 4.0f);
        ASSERT_GE(f, -2.5f);
        ASSERT_LE(f, 4.0f);
        // The integer overload excludes its upper bound, giving 3 to 6 here, while the float one
        // may return either end.
        const int n = random.Range(3, 7);
        ASSERT_GE(n, 3);
        ASSERT_LT(n, 7);
        // This span is 4294967295, too wide for a signed int.
        const int wide = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
    }
}

TEST(RandomTest, EmptyOrReversedIntRangeGivesItsMinimum) {
    Random random;
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(9, 2), 9);
}

}  // namespace
}  // namespace engine
