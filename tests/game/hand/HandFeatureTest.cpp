/*
 * Checks the hand's damage arithmetic on its own, then the whole hand feature running frame by
 * frame. The fixture installs empty in-memory preferences, a log recorder and a damage listener,
 * and a test writes its saved levels before it calls Start, which builds the systems and runs the
 * first frame. From then on a test changes a component or queues a key, runs frames, and reads the
 * outcome from the hand entity, the preferences or the two recorders.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "app/services/prefs/PlayerPrefs.h"
#include "app/services/tweens/AppTweens.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "ecs/events/game/GameCleanupSystems.h"
#include "ecs/events/game/GameEventSystems.h"
#include "game/hand/HandFeature.h"
#include "platform/engine/Host.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Logging.h"
#include "platform/log/MemoryAppender.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "tests/app/scenes/FeatureDriver.h"
#include "tests/game/FreshSharedContexts.h"

namespace tessera {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(HandDamageTest, FollowsTheSinglePrecisionFormulaRoundedHalvesToEven) {
    struct Case {
        std::int32_t damageLevel;
        std::int32_t speedLevel;
        std::int32_t damage;
    };
    // The expected values fit 20 * (1 + 0.25 * damageLevel) * (1 + 0.1 * speedLevel). Exact halves
    // go to the even neighbour: (1, 1) is 27.5 and gives 28, (1, 3) is 32.5 and gives 32. The last
    // two rows pin the arithmetic to float: (1, 31) is 102.5 on paper and (3, 13) is 80.5, yet 103
    // and 81 are expected, so a change to double or to another order of operations can break them.
    for (const Case& c :
         {Case{0, 0, 20}, Case{1, 0, 25}, Case{0, 1, 22}, Case{1, 1, 28}, Case{1, 3, 32}, Case{2, 3, 39},
          Case{7, 1, 60}, Case{1, 7, 42}, Case{1, 31, 103}, Case{3, 13, 81}}) {
        EXPECT_EQ(HandDamageSystem::CalculateDamage(c.damageLevel, c.speedLevel), c.damage)
            << "(" << c.damageLevel << ", " << c.speedLevel << ")";
    }
}

TEST(HandDamageTest, LevelsAtTheEndsOfTheRangeSaturate) {
    EXPECT_EQ(HandDamageSystem::CalculateDamage(INT_MAX, INT_MAX), INT_MAX);
    EXPECT_EQ(HandDamageSystem::CalculateDamage(INT_MAX, 0), INT_MAX);
    // Negative levels are not clamped at this point: the result goes below zero and stops at
    // INT_MIN. Level -4 is where the damage factor itself reaches zero, 1 - 4 * 0.25.
    EXPECT_EQ(HandDamageSystem::CalculateDamage(INT_MIN, 0), INT_MIN);
    EXPECT_EQ(HandDamageSystem::CalculateDamage(-4, 0), 0);
}

// Collects the strike requests as the stack's damage system does, from a turn before the hand's.
class SmashCollector final : public ecs::ReactiveSystem<GameEntity> {
  public:
    explicit SmashCollector(Contexts& contexts)
        : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::Smash(), ecs::GroupEvent::Added)) {}

    std::vector<float> strengths;

  protected:
    // Collection happens when Smash is added, but the entity is looked at later, so one that has
    // lost the component in the meantime is dropped before Execute reads its value.
    bool Filter(GameEntity* entity) override { return entity->hasSmash(); }
    void Execute(std::vector<GameEntity*>& entities) override {
        for (GameEntity* entity : entities) {
            strengths.push_back(entity->smash().Value);
        }
    }
};

class DamageEvents final : public IAnyDamageListener {
  public:
    // Keeps repeats and order, so a test can tell a damage that was raised twice from one raised
    // once.
    void OnAnyDamage(GameEntity* /*entity*/, std::int32_t value) override { values.push_back(value); }
    std::vector<std::int32_t> values;
};

// The hand feature over fresh shared contexts and saved preferences, driven frame by frame.
class HandFeatureTest : public ::testing::Test {
  protected:
    HandFeatureTest() {
        // Must precede Start, because the feature reads the saved levels when its systems first
        // run.
        PlayerPrefs::Install(std::make_unique<prefs::MemoryPreferenceStore>());
        logging::AddAppender(log_);
        AppTweens::AttachTo(host_);
        game().CreateEntity()->AddAnyDamageListener(&damageEvents_);
    }
    // The log takes appenders through free functions and not through the fixture, so this one is
    // taken out again to keep later tests from writing to it.
    ~HandFeatureTest() override { logging::RemoveAppender(log_); }

    // The order of the Add calls is the order of the turns: the collector before the hand, then
    // the events that report what changed, then the cleanup that removes one-frame components.
    // Moving the cleanup up would take requests away before others had seen them.
    void Start() {
        auto collector = std::make_unique<SmashCollector>(contexts_);
        // The pointer is taken before the move; systems_ owns the collector from the next line on.
        smashes_ = collector.get();
        systems_.Add(std::move(collector));
        systems_.Add(std::make_unique<HandFeature>(contexts_, host_.input()));
        systems_.Add(std::make_unique<GameEventSystems>(contexts_));
        systems_.Add(std::make_unique<GameCleanupSystems>(contexts_));
        host_.CreateObject("Driver").AddComponent<testing::FeatureDriver>(contexts_, systems_);
        host_.runFrames(1);
    }

    GameEntity* CreateHand() {
        GameEntity* hand = game().CreateEntity();
        hand->isHand(true);
        return hand;
    }

    GameContext& game() { return contexts_.game(); }

    // contexts_ binds to fresh_.contexts and host_ takes clock_, so each has to be declared after
    // what it uses.
    testing::FreshSharedContexts fresh_;
    Contexts& contexts_ = fresh_.contexts;
    std::shared_ptr<logging::MemoryAppender> log_ = std::make_shared<logging::MemoryAppender>();
    engine::ManualClock clock_;
    engine::Host host_{clock_};
    Feature systems_;
    SmashCollector* smashes_ = nullptr;
    DamageEvents damageEvents_;
};

TEST_F(HandFeatureTest, WithoutSavedLevelsTheHandStrikesForTwentyAndBothLevelsAreSaved) {
    Start();
    EXPECT_TRUE(damageEvents_.values.empty());  // no hand yet
    // The fallback of -1 tells a saved 0 from a key that was not written.
    EXPECT_EQ(PlayerPrefs::GetInt("Hand.DamageLevel", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Hand.SpeedLevel", -1), 0);
    GameEntity* hand = CreateHand();
    host_.runFrames(1);
    EXPECT_EQ(hand->damage().Value, 20);
    EXPECT_THAT(damageEvents_.values, ElementsAre(20));
}

TEST_F(HandFeatureTest, SavedLevelsSetTheDamageAndEveryChangeIsSavedAndRecomputed) {
    PlayerPrefs::SetInt("Hand.DamageLevel", 1);
    PlayerPrefs::SetInt("Hand.SpeedLevel", 3);
    Start();
    GameEntity* hand = CreateHand();
    host_.runFrames(1);
    EXPECT_EQ(hand->damage().Value, 32);

    game().ReplaceHandDamageLevel(2);
    host_.runFrames(1);
    EXPECT_EQ(PlayerPrefs::GetInt("Hand.DamageLevel"), 2);
    EXPECT_EQ(hand->damage().Value, 39);
    game().ReplaceHandSpeedLevel(4);
    host_.runFrames(1);
    EXPECT_EQ(PlayerPrefs::GetInt("Hand.SpeedLevel"), 4);
    // Level (2, 4) gives 30 * 1.4 = 42, so the new speed is combined with the damage level set a
    // frame earlier.
    EXPECT_EQ(hand->damage().Value, 42);
}

TEST_F(HandFeatureTest, ASavedLevelThatIsNoUpgradeLevelIsLoggedAndClamped) {
    PlayerPrefs::SetInt("Hand.DamageLevel", -3);
    PlayerPrefs::SetInt("Hand.SpeedLevel", INT_MAX);
    Start();
    EXPECT_EQ(game().handDamageLevel().Value, 0);
    EXPECT_EQ(game().handSpeedLevel().Value, MaxHandUpgradeLevel);
    EXPECT_THAT(log_->Lines(),
                Contains(HasSubstr("The saved \"Hand.DamageLevel\" is -3, no upgrade level; 0 is used")));
    EXPECT_THAT(log_->Lines(), Contains(HasSubstr("The saved \"Hand.SpeedLevel\" is 2147483647")));
    GameEntity* hand = CreateHand();
    host_.runFrames(1);
    // Compared with the function and not a number, so the test still holds if MaxHandUpgradeLevel
    // changes.
    EXPECT_EQ(hand->damage().Value, HandDamageSystem::CalculateDamage(0, MaxHandUpgradeLevel));
}

TEST_F(HandFeatureTest, BoostRecomputesTheSameDamageAndRaisesItsEventAgain) {
    Start();
    GameEntity* hand = CreateHand();
    host_.runFrames(1);
    hand->isBoost(true);
    host_.runFrames(1);
    // The second 20 shows that the event follows from the recomputation, not from a difference in
    // value.
    EXPECT_THAT(damageEvents_.values, ElementsAre(20, 20));
}

TEST_F(HandFeatureTest, EachPressOfTheSpaceKeyIsOneFullStrengthStrikeTheStackCanTake) {
    Start();
    host_.input().QueueKeyDown(engine::KeyCode::Space);
    // Running three frames per press would expose a strike that repeats in the frames after the
    // key went down.
    host_.runFrames(3);
    host_.input().QueueKeyDown(engine::KeyCode::Space);
    host_.runFrames(3);
    EXPECT_THAT(smashes_->strengths, ElementsAre(1.0f, 1.0f));
    EXPECT_EQ(game().GetGroup(GameMatcher::Smash()).count(), 0);  // each gone at the end of its frame
}

}  // namespace
}  // namespace tessera
