/*
 * Checks the power indicator from the needle's sweep to the strike it releases. A touch raises the
 * finger-down flag, the indicator blocks further input, and 0.7 s later a Smash entity appears
 * carrying a strength, unless the level has restarted or ended meanwhile. The damage of the hand
 * entity feeds the number shown on the bar, which must match the damage a strike applies. The
 * fixture's tests share one host and one manual clock each, so time moves only when a test runs
 * frames or updates the tweens.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/services/tweens/AppTweens.h"
#include "app/views/AddViewFromResourcesSystem.h"
#include "app/views/AssetCache.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "ecs/events/game/GameCleanupSystems.h"
#include "ecs/events/game/GameEventSystems.h"
#include "game/input/InputView.h"
#include "game/power/PowerBarView.h"
#include "game/power/PowerIndicatorFeature.h"
#include "game/power/PowerIndicatorTemplate.h"
#include "game/power/PowerIndicatorView.h"
#include "game/power/StrikeDamage.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "tests/app/scenes/FeatureDriver.h"
#include "tests/game/FreshSharedContexts.h"

namespace tessera {
namespace {

TEST(StrikeDamageTest, RoundsTheSinglePrecisionProductHalvesToEven) {
    struct Case {
        float strength;
        std::int32_t damage;
        std::int32_t expected;
    };
    // Halves go to the even neighbour: 0.5 x 25 = 12.5 gives 12, 0.5 x 27 = 13.5 gives 14 and 0.75
    // x 22 = 16.5 gives 16. Rounding halves up would fail the first and third of these.
    for (const Case& c : {Case{1.0f, 20, 20}, Case{0.5f, 25, 12}, Case{0.5f, 27, 14}, Case{0.75f, 22, 16},
                          Case{0.5f, 21, 10}, Case{0.6f, 20, 12}}) {
        EXPECT_EQ(StrikeDamage(c.strength, c.damage), c.expected) << c.strength << " x " << c.damage;
    }
    // Values beyond the 32-bit range stop at its ends instead of overflowing in the conversion.
    EXPECT_EQ(RoundHalfEven(3.0e9f), 2147483647);
    // The lowest value is written as a difference because 2147483648 itself does not fit a 32-bit
    // int.
    EXPECT_EQ(RoundHalfEven(-3.0e9f), -2147483647 - 1);
}

// The power feature with its view template over fresh shared contexts, driven frame by frame on
// the manual clock, with the tweening library advanced by the host.
class PowerIndicatorTest : public ::testing::Test {
  protected:
    PowerIndicatorTest() {
        // The asset cache is static and outlives a test, so it is emptied here and again in the
        // destructor; no test then sees another's assets.
        Assets::Reset();
        AppTweens::AttachTo(host_);
        RegisterPowerIndicatorView(host_.resources());
        // Added in the order of a frame's work: the feature makes entities, views are loaded for
        // them, events reach those views, and clean-up comes last.
        systems_.Add(std::make_unique<PowerIndicatorFeature>(contexts_));
        systems_.Add(std::make_unique<AddViewFromResourcesSystem>(contexts_));
        systems_.Add(std::make_unique<GameEventSystems>(contexts_));
        systems_.Add(std::make_unique<GameCleanupSystems>(contexts_));
        host_.CreateObject("Driver").AddComponent<testing::FeatureDriver>(contexts_, systems_);
    }
    ~PowerIndicatorTest() override { Assets::Reset(); }

    // A level start: a request, its indicator, and Stage 0 set in the same pass as the level does.
    PowerIndicatorView& StartLevel() {
        // The frame has to run before the lookup, since it creates the indicator and links its
        // view. The lookup expects exactly one indicator, and the reference is good only while
        // that indicator lives.
        game().CreateEntity()->AddStartLevel(0);
        game().ReplaceStage(0);
        host_.runFrames(1);
        GameEntity* indicator = game().GetGroup(GameMatcher::PowerIndicator()).GetSingleEntity();
        return *dynamic_cast<PowerIndicatorView*>(indicator->view().Value.get());
    }

    // Runs the frames; the strengths of every Smash seen after one.
    std::vector<float> RunAndCollectStrikes(int frames) {
        // Looks after every single frame, because a strike's entity is short-lived and would be
        // missed by one look at the end.
        std::vector<float> strengths;
        for (int frame = 0; frame < frames; ++frame) {
            host_.runFrames(1);
            for (ecs::Entity* smash : game().GetGroup(GameMatcher::Smash()).entities()) {
                strengths.push_back(static_cast<GameEntity*>(smash)->smash().Value);
            }
        }
        return strengths;
    }

    void Touch() {
        // The flag is up for exactly one frame and lowered afterwards, so a later call counts as a
        // new press.
        game().isFingerDown(true);
        host_.runFrames(1);
        game().isFingerDown(false);
    }

    GameContext& game() { return contexts_.game(); }
    // Unscaled time, so a changed time scale does not distort the measured delays.
    float Seconds() { return static_cast<float>(host_.time().unscaledTimeMicros()) / 1e6f; }

    // The order of these members matters: contexts_ refers into fresh_, and host_ is built on
    // clock_.
    testing::FreshSharedContexts fresh_;
    Contexts& contexts_ = fresh_.contexts;
    engine::ManualClock clock_;
    engine::Host host_{clock_};
    Feature systems_;
};

TEST_F(PowerIndicatorTest, TheStrengthFollowsTheNeedle) {
    // p(t) = -1 + 2 InOutSine(t), there and back; strength (1 - |p|) x 0.5 + 0.5.
    struct Case {
        float seconds;
        float strength;
    };
    PowerBarView& bar = *Assets::Instantiate("PowerIndicatorView")->GetComponentInChildren<PowerBarView>();
    // At 0.25 s InOutSine gives 0.1464, so p = -0.7071 and the strength is 0.2929 x 0.5 + 0.5 =
    // 0.6464. One way takes a second, so 1.5 s is the centre again on the way back.
    for (const Case& c :
         {Case{0.0f, 0.5f}, Case{0.25f, 0.6464466f}, Case{0.5f, 1.0f}, Case{1.0f, 0.5f}, Case{1.5f, 1.0f}}) {
        // Each case starts the sweep afresh, so its seconds count from the start and do not add up
        // over the cases.
        bar.StartMove();
        AppTweens::Instance().Update(c.seconds, c.seconds);
        EXPECT_NEAR(bar.Stop(), c.strength, 1e-6f) << c.seconds << " s";
    }
}

TEST_F(PowerIndicatorTest, BeforeTheSweepHasRunTheStrengthIsFull) {
    PowerIndicatorView& indicator = StartLevel();
    host_.runFrames(10);  // the sweep begins 0.3 s after the stage
    // Full strength means the needle rests at the centre, p = 0, until the sweep moves it.
    EXPECT_FLOAT_EQ(indicator.PowerBar.Stop(), 1.0f);
}

TEST_F(PowerIndicatorTest, TheShownDamageIsTheDamageTheStrikeApplies) {
    PowerIndicatorView& indicator = StartLevel();
    PowerBarView& bar = indicator.PowerBar;
    // Chosen so that the product is a half: 12.5 must be rounded to 12 by the label and by the
    // strike alike, or the player would see a number that is not dealt.
    bar.SetHandDmg(25);
    bar.SetAngle(-1.0f);  // at the end: strength 0.5, 12.5 damage
    const float strength = bar.Stop();
    const auto* text = indicator.sceneObject().GetComponentInChildren<ui::WorldText>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), std::to_string(StrikeDamage(strength, 25)));
    EXPECT_EQ(text->text(), "12");
}

TEST_F(PowerIndicatorTest, TheNumberBlinksRedOnAStopAndEndsBlack) {
    PowerIndicatorView& indicator = StartLevel();
    const auto* text = indicator.sceneObject().GetComponentInChildren<ui::WorldText>();
    indicator.PowerBar.Stop();
    host_.runFrames(1);
    EXPECT_EQ(text->color(), (math::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    host_.runFrames(3);  // past 0.05 s
    EXPECT_EQ(text->color(), math::Color::black());
    // Runs on to make sure that the last colour is black and no later blink leaves the number red.
    host_.runFrames(20);
    EXPECT_EQ(text->color(), math::Color::black());
}

TEST_F(PowerIndicatorTest, ADamageChangeAfterTheFirstPlaysTheUpgradeEffect) {
    GameEntity* hand = game().CreateEntity();
    hand->isHand(true);
    hand->AddDamage(20);  // heard in the pass that links the indicator: no effect
    PowerIndicatorView& indicator = StartLevel();
    // Both effects are found by their position under the indicator: first the stream, then the
    // burst. Reordering them in the view template would swap the two here.
    auto* fly = indicator.sceneObject().GetComponentsInChildren<particles::ParticleSystem>()[0];
    auto* burst = indicator.sceneObject().GetComponentsInChildren<particles::ParticleSystem>()[1];
    const auto* text = indicator.sceneObject().GetComponentInChildren<ui::WorldText>();
    EXPECT_EQ(text->text(), "20");
    EXPECT_FALSE(fly->isPlaying());

    hand->ReplaceDamage(25);
    host_.runFrames(1);
    EXPECT_TRUE(fly->isPlaying());
    // The burst waits for the stream to arrive, so it has no particles yet.
    EXPECT_EQ(burst->particleCount(), 0);
    host_.runFrames(33);  // past 0.5 s: the stream has reached the number
    EXPECT_EQ(burst->particleCount(), 30);
    host_.runFrames(30);
    EXPECT_EQ(text->text(), "25");
    EXPECT_EQ(text->color(), math::Color::black());
    EXPECT_FALSE(fly->isPlaying());
}

TEST_F(PowerIndicatorTest, ATouchStrikesOnceExactlySevenTenthsOfASecondLaterWhateverTheTimeScale) {
    PowerIndicatorView& indicator = StartLevel();
    // At a quarter of the speed, a wait measured in scaled time would not be over after these 60
    // frames, and the assertion below would fail.
    host_.time().setTimeScale(0.25f);
    host_.runFrames(60);  // unblocked 0.8 s after the stage
    ASSERT_FALSE(indicator.isInputBlocked());

    const float touchedAt = Seconds();  // the touch comes in with the next frame
    Touch();
    EXPECT_TRUE(indicator.isInputBlocked());
    float struckAt = 0.0f;
    int strikes = 0;
    for (int frame = 0; frame < 120; ++frame) {
        if (frame == 10) {
            // This touch runs a frame of its own on top of the loop's. The delay is read from the
            // clock and not from the frame number, so the extra frame does not disturb it.
            Touch();  // before the next stage: ignored
        }
        host_.runFrames(1);
        // A Smash must be visible after one frame only, since one lasting longer would be counted
        // as several strikes.
        if (game().GetGroup(GameMatcher::Smash()).count() > 0) {
            ++strikes;
            struckAt = Seconds();
        }
    }
    EXPECT_EQ(strikes, 1);
    EXPECT_NEAR(struckAt - touchedAt, 0.7f, 1e-5f);
}

TEST_F(PowerIndicatorTest, ARestartInsideTheDelayCreatesNoStrike) {
    StartLevel();
    host_.runFrames(60);
    Touch();
    // Still inside the 0.7 s delay, so the strike is pending when its indicator is destroyed.
    host_.runFrames(20);
    game()
        .GetGroup(GameMatcher::PowerIndicator())
        .GetSingleEntity()
        ->isDestroyed(true);  // the level's clean-up
    game().CreateEntity()->AddStartLevel(0);
    game().ReplaceStage(0);
    // Long enough for the old strike to have come due. The new indicator was never touched, so any
    // strike found would belong to the old level.
    EXPECT_THAT(RunAndCollectStrikes(120), ::testing::IsEmpty());
}

TEST_F(PowerIndicatorTest, AStrikeDueAfterTheLevelEndedIsDropped) {
    StartLevel();
    host_.runFrames(60);
    Touch();
    // Set after the touch was taken in but before the strike is due, so the check has to happen
    // when the delay ends and not only at the touch.
    game().isLevelComplete(true);
    EXPECT_THAT(RunAndCollectStrikes(120), ::testing::IsEmpty());
}

TEST_F(PowerIndicatorTest, ATouchIsNoFingerDownWhileTheLevelIsOverOrTheGameIsPaused) {
    GameEntity* entity = game().CreateEntity();
    auto& view = host_.CreateObject("InputView").AddComponent<InputView>();
    // Linked by hand, without a level or a frame: the pointer calls change the flag at once.
    view.Link(contexts_, *entity);
    struct Case {
        bool complete;
        bool failed;
        bool paused;
        bool fingerDown;
    };
    // The first case is the control, and each of the others turns on a single flag. All three are
    // written every time, so none carries over from the case before.
    for (const Case& c : {Case{false, false, false, true}, Case{true, false, false, false},
                          Case{false, true, false, false}, Case{false, false, true, false}}) {
        game().isLevelComplete(c.complete);
        game().isLevelFailed(c.failed);
        contexts_.gameState().isPause(c.paused);
        view.OnPointerDown({});
        EXPECT_EQ(game().isFingerDown(), c.fingerDown) << c.complete << c.failed << c.paused;
        view.OnPointerUp({});
        EXPECT_FALSE(game().isFingerDown());
    }
}

}  // namespace
}  // namespace tessera
