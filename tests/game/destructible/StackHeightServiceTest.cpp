/*
 * Checks how hit points become the height of the stack in whole layers. The service's functions
 * are static and read the full hit points, the layer count and the layer size from the shared
 * contexts, so each test fills fresh ones before calling them.
 */
#include "game/destructible/StackHeightService.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/game/FreshSharedContexts.h"

namespace tessera {
namespace {

struct HeightCase {
    std::int32_t hitPoints;
    std::int32_t layers;
    std::int32_t hp;
    float height;  // in layers of 0.5
};

class StackHeightServiceTest : public ::testing::TestWithParam<HeightCase> {
  protected:
    testing::FreshSharedContexts shared;
    GameContext& game = shared.contexts.game();
};

TEST_P(StackHeightServiceTest, KeepsTheWholeIntactLayersAndOneWhileAnyHitPointRemains) {
    const HeightCase& row = GetParam();
    // Setting the flag on the context makes the stack's entity, so this comes before
    // destructibleEntity() is used.
    game.isDestructible(true);
    game.destructibleEntity()->AddHitPoints(row.hitPoints);
    game.SetStackSize(row.layers);
    game.SetStackableSize({1.0F, 0.5F, 2.0F});
    EXPECT_FLOAT_EQ(StackHeightService::CalculateHeightForHp(row.hp), row.height * 0.5F);
}

// 56 of 100 over 9 layers is 5.04, so 5 stay. 1 of 28 over 5 layers is 0.18, yet one layer
// remains. 40 is above the full 28 and stops at 5 layers, and full hit points of 0 give no height.
INSTANTIATE_TEST_SUITE_P(Heights, StackHeightServiceTest,
                         ::testing::Values(HeightCase{28, 5, 28, 5}, HeightCase{28, 5, 8, 1},
                                           HeightCase{28, 5, 1, 1}, HeightCase{28, 5, 0, 0},
                                           HeightCase{28, 5, -30, 0}, HeightCase{28, 5, 40, 5},
                                           HeightCase{100, 9, 56, 5}, HeightCase{0, 5, 10, 0}));

TEST(StackHeightServiceStates, CurrentAndPreviousReadTheStacksHitPointsAndAreZeroWithoutAStack) {
    testing::FreshSharedContexts shared;
    GameContext& game = shared.contexts.game();
    EXPECT_EQ(StackHeightService::CurrentHeight(), 0.0F);
    EXPECT_EQ(StackHeightService::PreviousHeight(), 0.0F);

    game.isDestructible(true);
    GameEntity* stack = game.destructibleEntity();
    stack->AddHitPoints(10);
    stack->AddPreviousHitPoints(10);
    stack->AddCurrentHitPoints(4);
    game.SetStackSize(4);
    game.SetStackableSize({1.0F, 0.25F, 1.0F});
    EXPECT_FLOAT_EQ(StackHeightService::PreviousHeight(), 1.0F);
    // 4 / 10 of 4 layers is 1.6, so one whole layer of 0.25 remains.
    EXPECT_FLOAT_EQ(StackHeightService::CurrentHeight(), 0.25F);
}

}  // namespace
}  // namespace tessera
