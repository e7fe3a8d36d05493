/*
 * Checks FirstBrokenRow against a table of row counts and standing shares, one test per entry, by
 * the index of the first row that breaks.
 */
#include "game/planks/Breakage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace tessera {
namespace {

struct RowCase {
    std::int32_t rows;
    float percentage;
    std::int32_t first;
};

void PrintTo(const RowCase& c, std::ostream* os) { *os << c.rows << " rows at " << c.percentage; }

class FirstBrokenRowTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(FirstBrokenRowTest, KeepsTheStandingShareAndAtLeastOneRowWhileAnyIsLeft) {
    EXPECT_EQ(FirstBrokenRow(GetParam().rows, GetParam().percentage), GetParam().first);
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr std::int32_t kMaxRows = std::numeric_limits<std::int32_t>::max();

// 5 × 0.5 = 2.5 leaves 2 rows standing. 4 × 0.1 = 0.4 is raised to 1, while a share of 0 or less
// breaks them all and NaN breaks none. The largest int has no exact float; the nearest is
// 2147483648, half of which is 1073741824.
INSTANTIATE_TEST_SUITE_P(
    Rows, FirstBrokenRowTest,
    ::testing::Values(RowCase{4, 0.5f, 2}, RowCase{5, 0.5f, 2}, RowCase{5, 0.2857143f, 1},
                      RowCase{4, 0.1f, 1}, RowCase{4, 0.0f, 0}, RowCase{4, -0.5f, 0}, RowCase{4, 1.0f, 4},
                      RowCase{4, 7.0f, 4}, RowCase{4, kInfinity, 4}, RowCase{4, -kInfinity, 0},
                      RowCase{4, kNaN, 4}, RowCase{0, 0.5f, 0}, RowCase{-3, 0.5f, 0},
                      RowCase{kMaxRows, 1.0f, kMaxRows}, RowCase{kMaxRows, 0.5f, 1073741824}));

}  // namespace
}  // namespace tessera
