/*
 * Checks that LevelContainer fills a given size with a grid of kinematic cubes and that damage
 * frees the upper rows while the standing share stays kinematic. Cubes are addressed by column,
 * row and depth, with row 0 on the ground. The tests call Setup first, then SetDamage, and read
 * the outcome from the bodies. Sizes that give no cubes, or too many, must leave an empty block
 * that still accepts damage.
 */
#include "game/planks/LevelContainer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

#include "platform/physics/Rigidbody.h"
#include "tests/game/planks/PlanksFixture.h"

namespace tessera {
namespace {

using math::Vector3;
using math::Vector3Int;

class LevelContainerTest : public testing::PlanksTest {
  protected:
    // How many cubes of row j are still kinematic.
    int KinematicInRow(std::int32_t j) const {
        int count = 0;
        for (std::int32_t i = 0; i < block.cubeCounts().x; ++i) {
            for (std::int32_t k = 0; k < block.cubeCounts().z; ++k) {
                count += block.cube(i, j, k)->isKinematic() ? 1 : 0;
            }
        }
        return count;
    }

    int CubeObjects() const { return block.transform().childCount(); }

    // The template is known by now: the base class constructor, which registers it, runs before
    // this member is built.
    LevelContainer& block = *Instantiate("CubeBlock").GetComponent<LevelContainer>();
};

TEST_F(LevelContainerTest, FillsTheBlockWithKinematicQuarterCubesStandingOnTheGround) {
    block.Setup({1.0f, 1.0f, 0.5f});

    EXPECT_EQ(block.cubeCounts(), (Vector3Int{4, 4, 2}));
    EXPECT_EQ(CubeObjects(), 32);
    for (std::int32_t j = 0; j < 4; ++j) {
        EXPECT_EQ(KinematicInRow(j), 8) << "row " << j;
    }
    // With a side of 0.25, x is (0 - 4 / 2) × 0.25 = -0.5, y is (0 + 0.5) × 0.25 = 0.125 and z is
    // (0 - 2 / 2) × 0.25 = -0.25.
    EXPECT_EQ(block.cube(0, 0, 0)->position(), (Vector3{-0.5f, 0.125f, -0.25f}));
    EXPECT_EQ(block.cube(3, 2, 1)->position(), (Vector3{0.25f, 0.625f, 0.0f}));
    EXPECT_EQ(block.cube(3, 2, 1)->transform().localScale(), (Vector3{0.25f, 0.25f, 0.25f}));
    EXPECT_EQ(block.cube(4, 0, 0), nullptr);
    EXPECT_EQ(block.cube(0, -1, 0), nullptr);
}

TEST_F(LevelContainerTest, HalfDamageOnFourRowsReleasesTheUpperTwo) {
    block.Setup({1.0f, 1.0f, 1.0f});
    const float topBefore = block.cube(1, 3, 1)->position().y;

    block.SetDamage(0.5f);

    EXPECT_EQ(KinematicInRow(0), 16);
    EXPECT_EQ(KinematicInRow(1), 16);
    EXPECT_EQ(KinematicInRow(2), 0);
    EXPECT_EQ(KinematicInRow(3), 0);
    // The cube sits on another released cube that may hold it up, so a sideways push makes sure
    // that its height changes.
    block.cube(1, 3, 1)->AddForce({3.0f, 0.0f, 0.0f}, physics::ForceMode::VelocityChange);
    RunSeconds(2);
    EXPECT_NE(block.cube(1, 3, 1)->position().y, topBefore) << "a released cube moves";
    EXPECT_EQ(block.cube(1, 1, 1)->position(), (Vector3{-0.25f, 0.375f, -0.25f}))
        << "the standing part stays";
}

struct ReleaseCase {
    float percentage;
    int firstReleased;  // of four rows
};

void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.percentage; }

class LevelContainerDamageTest : public LevelContainerTest,
                                 public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(LevelContainerDamageTest, ReleasesTheRowsAboveTheStandingPart) {
    // Gives 2 × 4 × 2 cubes, so a row holds 4 and is expected to be wholly kinematic or wholly
    // free.
    block.Setup({0.5f, 1.0f, 0.5f});

    block.SetDamage(GetParam().percentage);

    for (std::int32_t j = 0; j < 4; ++j) {
        EXPECT_EQ(KinematicInRow(j), j < GetParam().firstReleased ? 4 : 0) << "row " << j;
    }
}

// 4 × 0.1 = 0.4 still keeps one row; shares outside 0 to 1 act like the nearer end, and NaN
// releases nothing.
INSTANTIATE_TEST_SUITE_P(Percentages, LevelContainerDamageTest,
                         ::testing::Values(ReleaseCase{1.0f, 4}, ReleaseCase{0.75f, 3}, ReleaseCase{0.1f, 1},
                                           ReleaseCase{0.0f, 0}, ReleaseCase{-0.5f, 0}, ReleaseCase{2.0f, 4},
                                           ReleaseCase{std::numeric_limits<float>::quiet_NaN(), 4}));

struct SizeCase {
    std::string name;
    Vector3 size;
    std::string logged;  // empty: nothing
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class LevelContainerSizeTest : public LevelContainerTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(LevelContainerSizeTest, ASizeThatGivesNoCubesBuildsAnEmptyBlockThatTakesDamage) {
    block.Setup(GetParam().size);

    EXPECT_EQ(CubeObjects(), 0);
    const Vector3Int counts = block.cubeCounts();
    // Widened before multiplying, so that large counts cannot overflow and pass for zero.
    EXPECT_EQ(static_cast<std::int64_t>(counts.x) * counts.y * counts.z, 0);
    if (GetParam().logged.empty()) {
        // An empty text demands a silent log, not just the absence of one message.
        EXPECT_THAT(logLines->Lines(), ::testing::IsEmpty());
    } else {
        EXPECT_TRUE(Logged(GetParam().logged)) << ::testing::PrintToString(logLines->Lines());
    }
    // Damage has no cubes to reach here; both a full and a partial hit must get through the empty
    // grid.
    block.SetDamage(0.0f);
    block.SetDamage(0.5f);
    EXPECT_EQ(block.cube(0, 0, 0), nullptr);
}

// Counts are the size times 4, to the nearest whole: 0.1 gives 0.4 and so 0, and -0.5 gives -2.
// 100 on all axes would need 400 × 400 × 400 = 64 million cubes. 3e38 × 4 is beyond the float
// range, and 1e9 × 4 is beyond a 32-bit int on one axis alone. The names become test name
// suffixes, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Sizes, LevelContainerSizeTest,
    ::testing::Values(SizeCase{"Zero", {0, 0, 0}, ""}, SizeCase{"ThinnerThanAnEighth", {0.1f, 1, 1}, ""},
                      SizeCase{"Flat", {1, 0, 1}, ""},
                      SizeCase{"NegativeWidth", {-1, 1, 1}, "gives a negative number of cubes"},
                      SizeCase{"NegativeHeight", {1, -0.5f, 1}, "gives a negative number of cubes"},
                      SizeCase{"NaN", {std::numeric_limits<float>::quiet_NaN(), 1, 1}, ""},
                      SizeCase{"TooMany", {100, 100, 100}, "needs more than 65536 cubes"},
                      SizeCase{"Huge", {3e38f, 3e38f, 3e38f}, "needs more than 65536 cubes"},
                      SizeCase{"OneHugeAxis", {1e9f, 0.25f, 0.25f}, "needs more than 65536 cubes"}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tessera
