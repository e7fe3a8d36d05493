/*
 * Covers how level numbers become levels: the order in which content is replayed, the progress
 * counters, and the start of a level with its hand and stack. LevelService updates the counters at
 * once and leaves a StartLevel request, which the feature's systems take in the next pass. Tests
 * therefore check counters right after the call and the current level after Pass. A test sets its
 * preferences before Start, which initializes the systems but runs no pass, so the first request
 * can still be seen.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/services/prefs/PlayerPrefs.h"
#include "app/views/AssetCache.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "ecs/events/game/GameCleanupSystems.h"
#include "game/levels/LevelFeature.h"
#include "game/levels/LevelOrder.h"
#include "game/levels/LevelService.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Logging.h"
#include "platform/log/MemoryAppender.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "tests/game/FreshSharedContexts.h"
#include "tests/game/GameTestConfigs.h"

namespace tessera {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// N = 10, RemovedLowerLevels 0.3 and ShuffleGroups 2: B = 3, R = 7, chunks [3, 4, 5], [6, 7, 8], [9].
TEST(LevelOrderTest, ReplaysShuffleOnlyWithinTheirChunkAndAreTheSameOnEveryRun) {
    const LevelOrder::Counts counts{10, 3, 2};
    LevelOrder order;
    std::vector<std::int32_t> indices;
    for (std::int32_t level = 0; level <= 23; ++level) {
        indices.push_back(order.ContentIndex(level, counts));
    }
    for (std::int32_t level = 0; level < 10; ++level) {
        EXPECT_EQ(indices[static_cast<std::size_t>(level)], level);
    }
    // From level 10 on, a level's place in the cycle is (level - 10) % 7. Levels 10 to 12 fall in
    // the first chunk, 13 to 15 in the second, 16 in the last, and 17 begins the next cycle. Order
    // within a chunk is left open, so the test does not fix a particular shuffle.
    EXPECT_THAT(std::vector(indices.begin() + 10, indices.begin() + 13), UnorderedElementsAre(3, 4, 5));
    EXPECT_THAT(std::vector(indices.begin() + 13, indices.begin() + 16), UnorderedElementsAre(6, 7, 8));
    // A chunk of one has nothing to shuffle, so this place gives 9 in every cycle; level 23, at 13
    // % 7 = 6, is the same place.
    EXPECT_EQ(indices[16], 9);
    EXPECT_THAT(std::vector(indices.begin() + 17, indices.begin() + 20), UnorderedElementsAre(3, 4, 5));
    EXPECT_EQ(indices[23], 9);

    LevelOrder anotherRun;  // asked in another order, as another run of the game might
    // Asking from the top down shows that an index depends on the level and the counts, not on
    // which levels were asked for before.
    for (std::int32_t level = 23; level >= 0; --level) {
        EXPECT_EQ(anotherRun.ContentIndex(level, counts), indices[static_cast<std::size_t>(level)]) << level;
    }
}

// The level feature over fresh shared contexts, with N = 5 x 2 = 10 and two stackable templates.
class LevelFeatureTest : public ::testing::Test {
  protected:
    LevelFeatureTest() {
        Assets::Reset();
        PlayerPrefs::Install(std::make_unique<prefs::MemoryPreferenceStore>());
        logging::AddAppender(log_);
        // The two templates differ in size, so stackableSize tells a test which of them was
        // picked.
        host_.resources().Register("StackableA", [](engine::SceneObject& root) {
            root.AddComponent<engine::BoxCollider>().setSize({2.0f, 0.5f, 2.0f});
        });
        host_.resources().Register("StackableB", [](engine::SceneObject& root) {
            root.AddComponent<engine::BoxCollider>().setSize({1.0f, 1.0f, 1.0f});
        });
        // One object serves as all three configs and is passed by address, so a test can change it
        // after Start.
        contexts_.config().SetGameConfig(&configs_);
        contexts_.config().SetLevelConfig(&configs_);
        contexts_.config().SetViewConfig(&configs_);
    }
    ~LevelFeatureTest() override {
        logging::RemoveAppender(log_);
        Assets::Reset();
    }

    void Start() {
        // The callbacks write into blocking_, which keeps the order and number of the calls.
        systems_.Add(std::make_unique<LevelFeature>(
            contexts_, InterstitialBlocking{[this](const void*) { blocking_.push_back("block"); },
                                            [this](const void*) { blocking_.push_back("unblock"); }}));
        systems_.Add(std::make_unique<GameCleanupSystems>(contexts_));
        systems_.Initialize();
    }

    // Cleanup removes the requests that Execute has handled and the entities marked destroyed; a
    // test that needs to see them in between calls the two steps itself.
    void Pass() {
        systems_.Execute();
        systems_.Cleanup();
    }

    GameContext& game() { return contexts_.game(); }
    int Requests() { return game().GetGroup(GameMatcher::StartLevel()).count(); }
    // Goes past LevelService, so neither its clamping nor its counters are involved.
    void Request(std::int32_t level) { game().CreateEntity()->AddStartLevel(level); }

    testing::FreshSharedContexts fresh_;
    Contexts& contexts_ = fresh_.contexts;
    testing::LevelTestConfigs configs_;
    engine::ManualClock clock_;
    engine::Host host_{clock_};
    std::shared_ptr<logging::MemoryAppender> log_ = std::make_shared<logging::MemoryAppender>();
    std::vector<std::string> blocking_;
    Feature systems_;
};

TEST_F(LevelFeatureTest, TheFirstPassStartsTheSavedLevelWithItsHandAndStack) {
    PlayerPrefs::SetInt("Game.CompletedLevels", 6);
    PlayerPrefs::SetInt("Game.HighestLevel", 6);
    Start();
    EXPECT_EQ(LevelService::LevelCount(), 10);
    EXPECT_EQ(Requests(), 1);
    Pass();

    EXPECT_EQ(LevelService::CurrentLevel(), 6);
    EXPECT_FALSE(game().isLevelReused());
    ASSERT_NE(game().handEntity(), nullptr);
    EXPECT_EQ(game().handEntity()->asset().Value, "HandView");
    GameEntity* stack = game().destructibleEntity();
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->levelId().Value, 6);
    EXPECT_EQ(stack->destructibleId().Value, 1);  // 6 / MaterialRepeatStreak 5
    // The size of StackableB: level 6 gives object index 1, the second template.
    EXPECT_EQ(game().stackableSize().Value, (math::Vector3{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(Requests(), 0);

    // With one template left the level count becomes 5 * 1 = 5, but not until the flag below asks
    // for it. Level 10 gives 10 / 5 = 2 as destructible id, and 2 % 1 = 0 picks StackableA.
    configs_.stackableObjects = {"StackableA"};
    LevelService::StartLevel(10);  // object index 2 wraps round to the first of one
    contexts_.input().CreateEntity()->isInitializeLevelProvider(true);
    Pass();
    EXPECT_EQ(LevelService::LevelCount(), 5);
    EXPECT_EQ(game().destructibleEntity()->destructibleId().Value, 2);
    EXPECT_EQ(game().stackableSize().Value, (math::Vector3{2.0f, 0.5f, 2.0f}));
}

TEST_F(LevelFeatureTest, TheLastOfTwoRequestsInOnePassWinsAndBothGo) {
    Start();
    Pass();
    GameEntity* firstHand = game().handEntity();
    // Holds a reference so that the entity is not reused once destroyed, and its flags can still
    // be read after Cleanup. The Release at the end has to match it.
    firstHand->Retain(this);
    Request(2);
    Request(7);
    systems_.Execute();
    EXPECT_EQ(LevelService::CurrentLevel(), 7);
    // The old hand is out of the Hand group already, though it remains enabled until Cleanup.
    EXPECT_EQ(game().GetGroup(GameMatcher::Hand()).count(), 1);
    EXPECT_TRUE(firstHand->isDestroyed());
    systems_.Cleanup();
    EXPECT_EQ(Requests(), 0);
    EXPECT_FALSE(firstHand->isEnabled());
    firstHand->Release(this);
}

TEST_F(LevelFeatureTest, ALevelBeyondTheLastIsAReplayAndKeepsTheCap) {
    Start();
    Pass();
    LevelService::StartLevel(15);  // N + 5
    // The highest level is capped at the level count, while the completed levels go on counting to
    // 15.
    EXPECT_EQ(LevelService::HighestLevel(), 10);
    EXPECT_EQ(LevelService::CompletedLevels(), 15);
    Pass();
    EXPECT_TRUE(game().isLevelReused());
    // Level 15 is at place (15 - 10) % 7 = 5 of the replay cycle, in the chunk [6, 7, 8]; which of
    // the three comes up is left to the shuffle.
    EXPECT_THAT((std::set{6, 7, 8}), ::testing::Contains(LevelService::CurrentLevel()));
    EXPECT_EQ(LevelService::HighestLevel(), 10);
    EXPECT_TRUE(LevelService::IsAtLevelCap());
    Pass();
    EXPECT_EQ(PlayerPrefs::GetInt("Game.HighestLevel"), 10);
    EXPECT_EQ(PlayerPrefs::GetInt("Game.CompletedLevels"), 15);
}

TEST_F(LevelFeatureTest, NegativeLevelNumbersStartLevelZero) {
    Start();
    Pass();
    LevelService::StartLevel(-4);
    EXPECT_EQ(LevelService::CompletedLevels(), 0);
    Pass();
    EXPECT_EQ(LevelService::CurrentLevel(), 0);
    // Moves away from level 0 first, so that the 0 expected below must come from the negative
    // request.
    LevelService::StartLevel(3);
    Pass();
    Request(-3);
    Pass();
    EXPECT_EQ(LevelService::CurrentLevel(), 0);
}

TEST_F(LevelFeatureTest, TwoNextLevelsInOneFrameStartOneAndAdvanceTheCountersOnce) {
    Start();
    Pass();
    LevelService::StartNextLevel();
    // While the first request is waiting, a second call changes neither the counters nor the
    // number of requests.
    LevelService::StartNextLevel();
    EXPECT_EQ(LevelService::CompletedLevels(), 1);
    EXPECT_EQ(Requests(), 1);
    Pass();
    EXPECT_EQ(LevelService::CurrentLevel(), 1);
    EXPECT_EQ(LevelService::HighestLevel(), 1);
    LevelService::StartNextLevel();  // the earlier request is taken: a new frame advances again
    EXPECT_EQ(LevelService::CompletedLevels(), 2);
}

TEST_F(LevelFeatureTest, TheCurrentAndThePreviousLevelFollowTheCounters) {
    Start();
    Pass();
    struct Case {
        std::int32_t completed;
        std::int32_t highest;
        bool previous;
        std::int32_t completedAfter;
        std::int32_t requested;
    };
    // For the current level the request is the larger of the two counters, and completed stays as
    // it is: (2, 5) asks for 5. For the previous level completed drops by one, not below 0, and
    // the request is the larger of that and highest - 1: (0, 3) asks for 2, (7, 5) for 6.
    for (const Case& c :
         {Case{4, 4, false, 4, 4}, Case{12, 9, false, 12, 12}, Case{2, 5, false, 2, 5},
          Case{0, 3, true, 0, 2}, Case{0, 0, true, 0, 0}, Case{5, 5, true, 4, 4}, Case{7, 5, true, 6, 6}}) {
        game().ReplaceCompletedLevels(c.completed);
        game().ReplaceHighestLevel(c.highest);
        c.previous ? LevelService::StartPreviousLevel() : LevelService::StartCurrentLevel();
        GameEntity* request = game().GetGroup(GameMatcher::StartLevel()).GetSingleEntity();
        ASSERT_NE(request, nullptr);
        EXPECT_EQ(request->startLevel().Value, c.requested) << c.completed << ", " << c.highest;
        EXPECT_EQ(LevelService::CompletedLevels(), c.completedAfter);
        // Takes the request, so that the next case finds its own as the single one.
        Pass();
    }
}

TEST_F(LevelFeatureTest, LevelNumbersFromOutsideAreClampedSoNothingOverflows) {
    PlayerPrefs::SetInt("Game.CompletedLevels", INT_MAX);
    Start();
    // The saved INT_MAX is cut to the limit on loading, which leaves room to add one without
    // overflow.
    EXPECT_EQ(LevelService::CompletedLevels(), LevelService::MaxLevelNumber);
    EXPECT_THAT(log_->Lines(),
                ::testing::Contains(::testing::AllOf(::testing::HasSubstr("[ERROR]"),
                                                     ::testing::HasSubstr("Game.CompletedLevels"))));
    Pass();
    LevelService::StartLevel(INT_MAX);
    EXPECT_EQ(LevelService::CompletedLevels(), LevelService::MaxLevelNumber);
    Pass();
    LevelService::StartNextLevel();
    // Already at the limit, so advancing leaves the counter where it is.
    EXPECT_EQ(LevelService::CompletedLevels(), LevelService::MaxLevelNumber);
    Pass();
    EXPECT_TRUE(game().isLevelReused());
    // The stack carries the number of the level that was asked for, not the index of the content
    // reused for it.
    EXPECT_EQ(game().destructibleEntity()->levelId().Value, LevelService::MaxLevelNumber);
}

TEST_F(LevelFeatureTest, InterstitialsAreBlockedBelowTheMinimumAndUnblockedInThePassItIsReached) {
    Start();
    Pass();
    EXPECT_THAT(blocking_, ElementsAre("block"));  // the load and the level's clamp, heard once
    // Brings the highest level to 1 and then 2, both still below the minimum of 3.
    for (int level = 1; level < 3; ++level) {
        LevelService::StartNextLevel();
        Pass();
    }
    EXPECT_EQ(blocking_.back(), "block");
    // Emptied so that the check below sees the calls of the deciding pass alone: exactly one, in
    // the pass that takes the highest level to 3.
    blocking_.clear();
    LevelService::StartNextLevel();
    Pass();
    EXPECT_EQ(LevelService::HighestLevel(), 3);
    EXPECT_THAT(blocking_, ElementsAre("unblock"));
}

}  // namespace
}  // namespace tessera
