/*
 * Checks how strikes take hit points from the stack, first in the bare formulas and then in whole
 * frames of the feature. A test starts a level, adds Smash requests and runs a pass: Execute turns
 * the requests into damage, flags on the hand and log lines, and Cleanup then removes the requests
 * and flags. A test that wants to see the flags set must look between the two.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "ecs/events/game/GameCleanupSystems.h"
#include "game/destructible/DestructibleFeature.h"
#include "game/destructible/DestructibleSystems.h"
#include "platform/log/Logging.h"
#include "platform/log/MemoryAppender.h"
#include "tests/game/FreshSharedContexts.h"
#include "tests/game/GameTestConfigs.h"

namespace tessera {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The expected numbers are 10 + 18 * level, where the level counts from 0: level 3 gives 10 + 54 =
// 64. The fixture tests below start from these same numbers.
TEST(DestructibleNumbersTest, HitPointsGrowBy18APlayerLevelInSinglePrecision) {
    std::vector<std::int32_t> hitPoints;
    for (std::int32_t level = 0; level <= 5; ++level) {
        hitPoints.push_back(DesctructibleHitPointSystem::CalculateHitPoints(level));
    }
    EXPECT_THAT(hitPoints, ElementsAre(10, 28, 46, 64, 82, 100));
}

TEST(DestructibleNumbersTest, StackSizesRiseOverTheLevelsOfOneLayerTemplateRoundedHalvesToEven) {
    struct Case {
        std::int32_t streak;
        std::vector<std::int32_t> sizes;  // for LevelId 0, 1, ... two streaks long
    };
    // Each case covers two streaks to show that the sizes start again: with a streak of 4, level 3
    // gives 9 layers and level 4 gives 1. The fixture below uses the streak of 5, where level 3
    // gives 7.
    for (const Case& c : {Case{4, {1, 3, 6, 9, 1, 3, 6, 9}}, Case{5, {1, 3, 5, 7, 9, 1, 3, 5, 7, 9}}}) {
        std::vector<std::int32_t> sizes;
        for (std::int32_t level = 0; level < 2 * c.streak; ++level) {
            sizes.push_back(StackSizeSystem::CalculateStackSize(level, c.streak));
        }
        EXPECT_EQ(sizes, c.sizes) << "streak " << c.streak;
    }
}

// The stack's feature over fresh shared contexts, with the Game cleanup that ends the one-frame
// components, run one pass at a time.
class DestructibleFeatureTest : public ::testing::Test {
  protected:
    DestructibleFeatureTest() {
        // The list of appenders is global and outlives the test, so the destructor has to take
        // this one out again.
        logging::AddAppender(log_);
        configs_.materialRepeatStreak = 5;
        contexts_.config().SetGameConfig(&configs_);
        contexts_.config().SetViewConfig(&configs_);
        systems_.Add(std::make_unique<DestructibleFeature>(contexts_));
        systems_.Add(std::make_unique<GameCleanupSystems>(contexts_));
        systems_.Initialize();
    }
    ~DestructibleFeatureTest() override { logging::RemoveAppender(log_); }

    // A level start as the level provider makes it, for the player's level `completed` + 1.
    GameEntity* StartLevel(std::int32_t completed, std::int32_t damage = 20) {
        game().ReplaceCompletedLevels(completed);
        game().ReplaceCurrentLevel(completed);
        game().ReplaceStackableSize({3.0f, 0.5f, 3.0f});
        GameEntity* hand = game().CreateEntity();
        hand->isHand(true);
        hand->AddDamage(damage);
        GameEntity* stack = game().CreateEntity();
        stack->AddLevelId(completed);
        stack->AddDestructibleId(0);
        stack->isDestructible(true);
        // This pass lets the feature react to the new level and stack, so the hit points and the
        // stack size are there when the caller gets the entity.
        Pass();
        return stack;
    }

    void Smash(float strength) { game().CreateEntity()->AddSmash(strength); }
    void Execute() { systems_.Execute(); }
    void Pass() {
        systems_.Execute();
        systems_.Cleanup();
    }
    GameContext& game() { return contexts_.game(); }
    // Call this only while an entity is the hand, since the pointer from handEntity() is
    // dereferenced here.
    GameEntity& hand() { return *game().handEntity(); }

    // contexts_ refers into fresh_, so fresh_ has to be declared, and therefore built, before it.
    testing::FreshSharedContexts fresh_;
    Contexts& contexts_ = fresh_.contexts;
    testing::LevelTestConfigs configs_;
    Feature systems_;
    std::shared_ptr<logging::MemoryAppender> log_ = std::make_shared<logging::MemoryAppender>();
};

TEST_F(DestructibleFeatureTest, ALevelStartGivesTheStackItsHitPointsLayersAndFullHeight) {
    GameEntity* stack = StartLevel(3);
    EXPECT_EQ(stack->hitPoints().Value, 64);
    EXPECT_EQ(stack->previousHitPoints().Value, 64);
    EXPECT_EQ(stack->currentHitPoints().Value, 64);
    EXPECT_EQ(game().stackSize().Value, 7);
    EXPECT_FLOAT_EQ(game().stackHeight().Value, 3.5f);

    stack->ReplaceCurrentHitPoints(5);  // a restart of the level starts it afresh
    // The number is the same 3 as before, but replacing it still counts as a level start, so the 5
    // becomes 64 again.
    game().ReplaceCurrentLevel(3);
    Pass();
    EXPECT_EQ(stack->currentHitPoints().Value, 64);
}

struct StrikeCase {
    const char* name;
    std::int32_t completed;  // 28 hit points at 1
    std::int32_t damage;
    bool boost;
    std::vector<float> strengths;  // the Smash requests of one pass
    // This may be negative, as the component keeps what a strike takes beyond zero.
    std::int32_t hitPointsLeft;
    // A strike that leaves hit points sets blow, and one that leaves none sets fatalBlow. Both are
    // true when one pass holds a strike of each kind.
    bool blow;
    bool fatalBlow;
};

class StrikeTest : public DestructibleFeatureTest, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(StrikeTest, EachRequestTakesItsRoundedDamageInTurnAndFlagsTheHand) {
    const StrikeCase& c = GetParam();
    GameEntity* stack = StartLevel(c.completed, c.damage);
    if (c.boost) {
        hand().isBoost(true);
    }
    for (const float strength : c.strengths) {
        Smash(strength);
    }
    // Cleanup is left out, because it would clear the flags on the hand before they are checked.
    Execute();
    EXPECT_EQ(stack->currentHitPoints().Value, c.hitPointsLeft);
    // With two requests in one pass this is still the value from before the pass: 28 in
    // TwoInOnePass, not the 18 between the strikes.
    EXPECT_EQ(stack->previousHitPoints().Value, stack->hitPoints().Value);
    EXPECT_EQ(hand().isBlow(), c.blow);
    EXPECT_EQ(hand().isFatalBlow(), c.fatalBlow);
}

// HalfOf25RoundsToEven: 25 * 0.5 = 12.5 becomes 12, so 28 - 12 = 16 remain. TwoInOnePass: 28 - 10
// = 18 sets the blow, then 18 - 20 = -2 sets the fatal blow. With boost the 100 hit points go to
// exactly 0, and a second request leaves them there.
INSTANTIATE_TEST_SUITE_P(
    Strikes, StrikeTest,
    ::testing::Values(
        // The first level's 10 hit points go with the weakest strike of the starting damage.
        StrikeCase{"WeakestFirstStrike", 0, 20, false, {0.5f}, 0, false, true},
        StrikeCase{"HalfOf25RoundsToEven", 1, 25, false, {0.5f}, 16, true, false},
        StrikeCase{"TwoInOnePass", 1, 20, false, {0.5f, 1.0f}, -2, true, true},
        StrikeCase{"BoostEmptiesTheStackWhateverTheStrength", 5, 20, true, {0.5f}, 0, false, true},
        StrikeCase{"BoostOnASecondRequestToo", 5, 20, true, {0.5f, 0.5f}, 0, false, true}),
    [](const ::testing::TestParamInfo<StrikeCase>& info) { return info.param.name; });

TEST_F(DestructibleFeatureTest, PreviousHitPointsHoldWhatTheLatestStrikeStartedFrom) {
    GameEntity* stack = StartLevel(2);  // 46
    Smash(0.5f);
    Pass();
    EXPECT_EQ(stack->currentHitPoints().Value, 36);
    EXPECT_EQ(stack->previousHitPoints().Value, 46);
    EXPECT_FALSE(hand().isBlow());  // one frame only
    EXPECT_EQ(game().GetGroup(GameMatcher::Smash()).count(), 0);

    Smash(0.75f);
    Pass();
    EXPECT_EQ(stack->currentHitPoints().Value, 21);
    EXPECT_EQ(stack->previousHitPoints().Value, 36);
    EXPECT_FLOAT_EQ(game().stackHeight().Value, 1.0f);  // 21 / 46 of 5 layers: 2.28, so 2 of 0.5
}

TEST_F(DestructibleFeatureTest, WithoutAStackOrAHandAStrikeIsIgnoredAndGoesAtTheEndOfItsFrame) {
    GameEntity* stack = StartLevel(1);
    // The pointer is taken while the entity is still the hand, because handEntity() no longer
    // finds it once the flag is off.
    GameEntity* striker = &hand();
    // One of the two is missing in each round: first the hand, then the stack.
    for (const bool withHand : {false, true}) {
        striker->isHand(withHand);
        stack->isDestructible(!withHand);
        Smash(1.0f);
        Execute();
        EXPECT_EQ(stack->currentHitPoints().Value, 28) << withHand;
        EXPECT_FALSE(striker->isBlow());
        EXPECT_FALSE(striker->isFatalBlow());
        systems_.Cleanup();
        EXPECT_EQ(game().GetGroup(GameMatcher::Smash()).count(), 0);
    }
}

TEST_F(DestructibleFeatureTest, HitPointsFarBelowZeroStopAtTheSmallestIntegerInsteadOfOverflowing) {
    GameEntity* stack = StartLevel(1, INT_MAX);
    // -5 - 2147483647 lies 4 below INT_MIN, so a plain 32-bit subtraction would overflow, which is
    // undefined for signed integers.
    stack->ReplaceCurrentHitPoints(-5);
    Smash(1.0f);
    Pass();
    EXPECT_EQ(stack->currentHitPoints().Value, INT_MIN);
}

TEST_F(DestructibleFeatureTest, EachStrikeLogsItsDamageAndWhatIsLeftAndTheBreak) {
    StartLevel(1);
    Smash(0.5f);
    Smash(1.0f);
    Pass();
    std::vector<std::string> strikes;
    // Lines are picked by the system's name, so that others logged in the same pass don't disturb
    // the count or the order.
    for (const std::string& line : log_->Lines()) {
        if (line.find("tessera.DesctructibleDamageSystem") != std::string::npos) {
            strikes.push_back(line);
        }
    }
    ASSERT_EQ(strikes.size(), 3u);
    EXPECT_THAT(strikes[0], HasSubstr("[INFO]"));
    EXPECT_THAT(strikes[0], HasSubstr("A strike of 10 damage: 18 hit points left"));
    // The component holds 28 - 10 - 20 = -2 at this point, while the log line stops at 0.
    EXPECT_THAT(strikes[1], HasSubstr("A strike of 20 damage: 0 hit points left"));
    EXPECT_THAT(strikes[2], HasSubstr("The stack breaks"));
}

}  // namespace
}  // namespace tessera
