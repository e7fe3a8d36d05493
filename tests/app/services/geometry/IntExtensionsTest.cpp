/*
 * Checks integer helpers at the edges of the 32-bit range: membership and index in an evenly
 * spaced sequence, a modulo that wraps negative numbers, and the layer test on a bit mask. The
 * tables deliberately mix everyday values with the largest and smallest integers, where a plain
 * 32-bit subtraction, remainder or shift would overflow.
 */
#include "app/services/geometry/IntExtensions.h"
#include "app/services/geometry/LayerMaskExtensions.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

namespace tessera {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

struct SequenceCase {
    std::int32_t n;
    std::int32_t start;
    std::int32_t interval;
    std::int32_t index;  // -1 when not in the sequence
};

TEST(IntExtensionsTest, IntervalSequence) {
    // For 7 from 3 by 2 the index is (7 - 3) / 2 = 2. From kMin to kMax the gap is 4294967295,
    // which needs more than 32 bits, yet its third, 1431655765, fits again. The last case lies
    // below its start and counts as outside, although 1 divides the gap.
    const SequenceCase cases[] = {
        {7, 3, 2, 2},
        {2, 3, 2, -1},
        {3, 3, 2, 0},
        {8, 3, 2, -1},
        {-3, -9, 3, 2},
        {7, 3, -2, -2},
        {kMax, kMin, 3, 1'431'655'765},
        {kMin, kMax, 1, -1},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + " from " + std::to_string(c.start) + " by " +
                     std::to_string(c.interval));
        // Membership is derived from the marker -1, so a number whose real index is -1 cannot be
        // put in this table. Other negative indexes can, such as -2 for 7 from 3 by -2.
        EXPECT_EQ(IntExtensions::IsInIntervalSequence(c.n, c.start, c.interval), c.index != -1);
        EXPECT_EQ(IntExtensions::GetIndexInIntervalSequence(c.n, c.start, c.interval), c.index);
    }
}

TEST(IntExtensionsTest, IntervalSequenceErrors) {
    EXPECT_THROW(IntExtensions::IsInIntervalSequence(4, 2, 0), std::invalid_argument);
    EXPECT_THROW(IntExtensions::GetIndexInIntervalSequence(4, 2, 0), std::invalid_argument);
    // Every integer is in the sequence, but the index of the last does not fit in 32 bits.
    EXPECT_TRUE(IntExtensions::IsInIntervalSequence(kMax, kMin, 1));
    // The index would be 4294967295, above kMax, so an exception replaces a truncated number.
    EXPECT_THROW(IntExtensions::GetIndexInIntervalSequence(kMax, kMin, 1), std::out_of_range);
}

struct ModCase {
    std::int32_t x;
    std::int32_t m;
    std::int32_t expected;
};

TEST(IntExtensionsTest, Mod) {
    // A negative remainder has m added once: -6 % 5 is -1, giving 4, and kMin % 5 is -3, giving 2.
    // With a negative m this goes further down, as -7 by -5 gives -2 - 5 = -7. The pair kMin and
    // -1 needs care because the built-in remainder is undefined for it.
    const ModCase cases[] = {
        {-1, 5, 4},    {6, 5, 1},  {5, 5, 0},    {-5, 5, 0},
        {0, 5, 0},     {-6, 5, 4}, {kMin, 5, 2}, {kMin, kMax, kMax - 1},
        {kMin, -1, 0}, {7, -5, 2}, {-7, -5, -7}, {-1, kMin, kMax},  // r + m for a negative m wraps around
    };
    for (const ModCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " mod " + std::to_string(c.m));
        EXPECT_EQ(IntExtensions::Mod(c.x, c.m), c.expected);
    }
    EXPECT_THROW(IntExtensions::Mod(3, 0), std::invalid_argument);
}

struct LayerCase {
    std::int32_t mask;
    std::int32_t layer;
    bool contained;
};

TEST(LayerMaskExtensionsTest, ContainsLayer) {
    // The layer number is taken modulo 32, so 32 tests bit 0, 34 tests bit 2 and -2 tests bit 30.
    // Bit 31 is the sign bit, and layer 31, or -1, is expected to give false even when that bit is
    // set.
    const LayerCase cases[] = {
        {0b101, 0, true},  {0b101, 1, false},   {0b101, 2, true},    {0b101, 32, true},
        {0b101, 34, true}, {1 << 30, 30, true}, {1 << 30, -2, true}, {-1, 31, false},
        {kMin, 31, false}, {kMin, -1, false},   {0, 5, false},
    };
    for (const LayerCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.mask) + " layer " + std::to_string(c.layer));
        EXPECT_EQ(LayerMaskExtensions::ContainsLayer(math::LayerMask{c.mask}, c.layer), c.contained);
    }
}

}  // namespace
}  // namespace tessera
