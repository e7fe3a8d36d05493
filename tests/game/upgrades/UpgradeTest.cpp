/*
 * Buys hand upgrades through the panel, its entities and touches, and checks prices, coins,
 * levels, button looks, log lines, the tutorial, the boost and the video finger. StartLevel puts
 * the saved values in the context and starts a level, after which the systems open the panel. A
 * press leads to a request that is paid for in coins or by a rewarded video, whose result a test
 * gives through Answer. Effects arrive over later passes, so the helpers run frames before a test
 * reads anything. The fixture sets up and clears the process-wide services.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/services/localization/Localization.h"
#include "app/services/mainthread/QueueOnMainThreadSystem.h"
#include "app/services/time/TimeService.h"
#include "app/services/tweens/AppTweens.h"
#include "app/views/AddViewFromResourcesSystem.h"
#include "app/views/AssetCache.h"
#include "ecs/Contexts.h"
#include "ecs/ContextsExtensions.h"
#include "ecs/Feature.h"
#include "ecs/events/game/GameCleanupSystems.h"
#include "ecs/events/game/GameEventSystems.h"
#include "game/input/InputFeature.h"
#include "game/input/InputViewTemplate.h"
#include "game/power/PowerIndicatorFeature.h"
#include "game/power/PowerIndicatorTemplate.h"
#include "game/upgrades/BoostButtonView.h"
#include "game/upgrades/TutorialArrowView.h"
#include "game/upgrades/UpgradeButton.h"
#include "game/upgrades/UpgradeFeature.h"
#include "game/upgrades/UpgradeNames.h"
#include "game/upgrades/UpgradeView.h"
#include "game/upgrades/UpgradeViewTemplate.h"
#include "game/upgrades/VideoFingerView.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Logging.h"
#include "platform/log/MemoryAppender.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "services/ads/AdService.h"
#include "tests/app/scenes/FeatureDriver.h"
#include "tests/app/services/TestGameConfig.h"
#include "tests/game/FreshSharedContexts.h"
#include "tests/services/ads/AdServiceTestSupport.h"
#include "tests/services/ads/FakeAdProvider.h"
#include "ui/buttons/UiButtonBase.h"
#include "ui/elements/UiImage.h"
#include "ui/labels/UiLabel.h"

namespace tessera {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(UpgradePriceTest, GrowsWithTheLevelAndSaturates) {
    struct Case {
        std::int32_t level;
        std::int32_t damage;
        std::int32_t speed;
    };
    // The price is the step, 50 or 500, times the level plus one, with a negative level taken as
    // 0. For level 4294967 the damage price is 50 * 4294968 = 214748400, while 500 * 4294968 =
    // 2147484000 is past the largest 32-bit integer, 2147483647, and is held there. At kMax even
    // the level plus one would overflow.
    for (const Case& c : {Case{0, 50, 500}, Case{1, 100, 1000}, Case{2, 150, 1500}, Case{-3, 50, 500},
                          Case{4294967, 214748400, kMax}, Case{kMax, kMax, kMax}}) {
        EXPECT_EQ(HandDamageUpgradeCostSystem::GetCost(c.level), c.damage) << c.level;
        EXPECT_EQ(HandSpeedUpgradeCostSystem::GetCost(c.level), c.speed) << c.level;
    }
}

TEST(UpgradeNamesTest, TheRewardedTriggersNameTheUpgradeInLowerCase) {
    EXPECT_EQ(RewardedTrigger(Upgrade::HandDamage), "upgrade_handdamage");
    EXPECT_EQ(RewardedTrigger(Upgrade::HandSpeed), "upgrade_handspeed");
    EXPECT_THROW(RewardedTrigger(static_cast<Upgrade>(7)), std::out_of_range);
}

// The upgrade and power-indicator features with their views over fresh shared contexts, the game
// canvas with the boost button, and the process-wide advert service over a back end the test
// answers; driven frame by frame on the manual clock.
class UpgradeTest : public ::testing::Test {
  protected:
    UpgradeTest() {
        // Assets are process-wide, so they are reset here and again in the destructor to keep one
        // test's cached assets from the next.
        Assets::Reset();
        logging::AddAppender(log_);
        AppTweens::AttachTo(host_);
        TimeService::Instance = std::make_unique<TimeService>(std::make_unique<testing::SettableTime>(now_));
        RegisterUpgradeView(host_.resources());
        RegisterPowerIndicatorView(host_.resources());
        RegisterInputView(host_.resources());
        contexts_.config().SetGameConfig(&gameConfig_);
        contexts_.config().SetThemeConfig(theme_.get());
        contexts_.app().SetLocalization(localization_);

        host_.CreateObject("EventSystem").AddComponent<ui::EventSystem>();
        engine::SceneObject& canvas = host_.CreateObject("GameCanvas");
        canvas.AddComponent<ui::Canvas>();
        GameEntity* canvasEntity = game().CreateEntity();
        canvasEntity->isGameCanvas(true);
        canvasEntity->AddView(ViewRef(canvas.AddComponent<testing::CanvasView>()));
        auto provider = std::make_unique<testing::FakeAdProvider>();
        // The advert service owns the provider after the move; this pointer lets the tests read
        // its calls and answer for it.
        provider_ = provider.get();
        AdService::Instance = std::make_unique<AdService>(contexts_, std::move(provider));

        // The queue comes first, so a video result waiting for the main thread reaches the
        // features in the same pass. The view system follows the features that ask for views, and
        // the event systems follow it, so a new panel has its view after one frame.
        systems_.Add(std::make_unique<QueueOnMainThreadSystem>(contexts_, std::this_thread::get_id()));
        systems_.Add(std::make_unique<InputFeature>(contexts_));
        systems_.Add(std::make_unique<PowerIndicatorFeature>(contexts_));
        systems_.Add(std::make_unique<UpgradeFeature>(contexts_));
        systems_.Add(std::make_unique<AddViewFromResourcesSystem>(contexts_));
        systems_.Add(std::make_unique<GameEventSystems>(contexts_));
        systems_.Add(std::make_unique<GameCleanupSystems>(contexts_));
        host_.CreateObject("Driver").AddComponent<testing::FeatureDriver>(contexts_, systems_);
        boost_ = &CreateBoostButton(canvas);
    }
    ~UpgradeTest() override {
        // The advert service was built on contexts_, so it is dropped here while that field still
        // exists.
        AdService::Instance.reset();
        TimeService::Instance.reset();
        logging::RemoveAppender(log_);
        Assets::Reset();
    }

    // The saved state as the hand and currency features load it when the systems initialize, then
    // a level start at that content index.
    void StartLevel(std::int32_t coins, std::int32_t contentIndex, std::int32_t damageLevel = 0,
                    std::int32_t speedLevel = 0) {
        game().ReplaceCurrency(coins);
        game().ReplaceHandDamageLevel(damageLevel);
        game().ReplaceHandSpeedLevel(speedLevel);
        host_.runFrames(1);
        NextLevel(contentIndex);
    }
    // A level start: its hand, its power indicator and Stage 0.
    void NextLevel(std::int32_t contentIndex) {
        // The game keeps a single hand entity, so the old one goes before the new one is flagged.
        // This also drops a boost, which is a flag on the hand.
        if (GameEntity* hand = game().handEntity()) {
            hand->Destroy();
        }
        GameEntity* hand = game().CreateEntity();
        hand->isHand(true);
        hand->AddDamage(20);
        game().CreateEntity()->AddStartLevel(contentIndex);
        game().ReplaceCurrentLevel(contentIndex);
        game().ReplaceStage(0);
        host_.runFrames(1);
    }

    UpgradeView* Panel() {
        // Null when no panel is open or its view is not attached yet. A closing panel loses its
        // entity at once, while its scene object stays active for the fade-out.
        GameEntity* entity = game().upgradeViewEntity();
        return entity != nullptr && entity->hasView() ? dynamic_cast<UpgradeView*>(entity->view().Value.get())
                                                      : nullptr;
    }
    UpgradeView& OpenPanel() {
        UpgradeView* panel = Panel();
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    UpgradeButton& Button(Upgrade upgrade) {
        const UpgradeView::Fields& fields = OpenPanel().fields();
        return upgrade == Upgrade::HandDamage ? *fields.UpgradeButtonLeft : *fields.UpgradeButtonRight;
    }
    // A press, and the pass after the one that carries it out, where the price follows the level.
    void Press(Upgrade upgrade) {
        UpgradeButton& button = Button(upgrade);
        // Calls the handler directly, so pointer input and the blocking background play no part;
        // the tests that use Tap cover those.
        button.OnClick(button.Button());
        host_.runFrames(2);
    }
    // The back end's answer to the video asked for last, heard on the main thread.
    void Answer(bool rewarded) {
        // The callback is taken out before it is called, so one that asks for another video can
        // store a new result handler without losing it. A video must have been asked for since the
        // last answer.
        std::exchange(provider_->onResult, nullptr)(rewarded);
        host_.runFrames(1);
    }

    // A touch at the point, each half in a frame of its own.
    void Tap(math::Vector2 point) {
        host_.input().QueuePointerDown(point);
        host_.runFrames(1);
        host_.input().QueuePointerUp(point);
        host_.runFrames(1);
    }
    math::Vector2 ScreenPositionOf(const engine::Component& component) {
        return component.sceneObject().GetComponent<ui::RectTransform>()->screenPosition();
    }

    GameEntity& UpgradeEntity(Upgrade upgrade) {
        return *ContextsExtensions::GetEntityWithUpgrade(game(), upgrade);
    }
    std::int32_t Coins() { return game().currency().Value; }
    std::int32_t DamageLevel() { return game().handDamageLevel().Value; }
    std::int32_t SpeedLevel() { return game().handSpeedLevel().Value; }
    bool TutorialShown() {
        const UpgradeView::Fields& fields = OpenPanel().fields();
        const bool arrow = fields.TutorialArrow->sceneObject().activeSelf();
        // The background must be active exactly when the arrow is, so each use of this helper
        // checks the pair.
        EXPECT_EQ(fields.GameBlockingBackground->sceneObject().activeSelf(), arrow);
        return arrow;
    }
    std::vector<std::string> UpgradeLines() {
        std::vector<std::string> lines;
        for (const std::string& line : log_->Lines()) {
            if (line.find("tessera.Upgrades") != std::string::npos) {
                lines.push_back(line);
            }
        }
        // Clears the whole log, not just the lines returned, so a call whose result is ignored
        // drops what was logged before the step under test.
        log_->Clear();
        return lines;
    }

    GameContext& game() { return contexts_.game(); }

    testing::FreshSharedContexts fresh_;
    Contexts& contexts_ = fresh_.contexts;
    datetime::DateTime now_{datetime::DateTime::kUnixEpochTicks, datetime::DateTimeKind::Utc};
    testing::TestGameConfig gameConfig_;
    // A fade-in of zero brings an opened panel to full alpha at once, without frames to wait.
    std::unique_ptr<ThemeConfigTemplate> theme_ = testing::ThemeWithFadeIn(0.0f);
    std::shared_ptr<Localization> localization_ = std::make_shared<Localization>(
        "Upgrade.Tile=${upgrade} level ${level}\nUpgrade.Damage=Power\nUpgrade.Speed=Speed\n", std::nullopt);
    std::shared_ptr<logging::MemoryAppender> log_ = std::make_shared<logging::MemoryAppender>();
    engine::ManualClock clock_;
    engine::Host host_{clock_};
    Feature systems_;
    testing::FakeAdProvider* provider_ = nullptr;
    BoostButtonView* boost_ = nullptr;
};

TEST_F(UpgradeTest, TheOpenPanelShowsTheCoinsPricesLevelsAndThePulsingTapToStart) {
    // Damage level 2 costs 50 * 3 = 150 and speed level 1 costs 500 * 2 = 1000; 120 coins cover
    // neither.
    StartLevel(120, 0, 2, 1);
    const UpgradeView::Fields& fields = OpenPanel().fields();
    EXPECT_TRUE(game().upgradeViewEntity()->isPooled());
    EXPECT_EQ(fields.CurrencyLabel->Text(), "120");
    EXPECT_EQ(fields.UpgradeButtonLeft->CostLabel().Text(), "150");
    EXPECT_EQ(fields.UpgradeButtonRight->CostLabel().Text(), "1000");
    EXPECT_EQ(fields.UpgradeButtonLeft->TitleLabel().Text(), "Power level 2");
    EXPECT_EQ(fields.UpgradeButtonRight->TitleLabel().Text(), "Speed level 1");
    EXPECT_TRUE(fields.TapToStartLabel->sceneObject().activeSelf());
    EXPECT_NEAR(fields.TapToStartLabel->transform().localScale().x, UpgradeView::TapToStartFrom.x, 1e-3f);
    host_.runFrames(36);  // past 0.6 s: at the top of the pulse
    EXPECT_NEAR(fields.TapToStartLabel->transform().localScale().x, 1.0f, 1e-3f);
    EXPECT_FALSE(fields.UpgradeButtonLeft->IsAffordable());
}

TEST_F(UpgradeTest, BuyingTheDamageUpgradePaysItsPriceAndRaisesThePrice) {
    // 100 coins pay the price of 50, which raises the level to 1 and the next price to 100. The 50
    // coins left no longer cover it, and at content index 0 there is no video to offer, so the
    // button stops being interactable.
    StartLevel(100, 0);
    ASSERT_TRUE(Button(Upgrade::HandDamage).IsAffordable());
    UpgradeLines();

    Press(Upgrade::HandDamage);
    EXPECT_EQ(Coins(), 50);
    EXPECT_EQ(DamageLevel(), 1);
    EXPECT_EQ(SpeedLevel(), 0);
    EXPECT_EQ(UpgradeEntity(Upgrade::HandDamage).upgradeCost().Value, 100);
    EXPECT_FALSE(UpgradeEntity(Upgrade::HandDamage).isAffordable());
    EXPECT_FALSE(UpgradeEntity(Upgrade::HandDamage).isRequestUpgrade());
    EXPECT_FALSE(Button(Upgrade::HandDamage).IsAffordable());
    EXPECT_FALSE(Button(Upgrade::HandDamage).Button().IsInteractable);
    EXPECT_EQ(OpenPanel().fields().CurrencyLabel->Text(), "50");
    EXPECT_EQ(Button(Upgrade::HandDamage).CostLabel().Text(), "100");
    EXPECT_EQ(Button(Upgrade::HandDamage).TitleLabel().Text(), "Power level 1");
    EXPECT_THAT(UpgradeLines(),
                ::testing::ElementsAre(::testing::HasSubstr(
                    "tessera.Upgrades: HandDamage upgraded to level 1, price 50 coins, paid in coins")));
    EXPECT_THAT(provider_->calls,
                ::testing::Not(::testing::Contains(::testing::HasSubstr("ShowRewardedVideo"))));
}

TEST_F(UpgradeTest, APaidRequestTheCoinsDoNotCoverIsDropped) {
    // One coin short of 500. The request is set on the entity itself, past the button, which is
    // not interactable here, and the system clears it without a log line.
    StartLevel(499, 0);
    UpgradeLines();
    UpgradeEntity(Upgrade::HandSpeed).isRequestUpgrade(true);
    host_.runFrames(1);
    EXPECT_EQ(Coins(), 499);
    EXPECT_EQ(SpeedLevel(), 0);
    EXPECT_FALSE(UpgradeEntity(Upgrade::HandSpeed).isRequestUpgrade());
    EXPECT_THAT(UpgradeLines(), ::testing::IsEmpty());
}

// The look of an unaffordable button, and what its press does, by content index.
struct LookCase {
    std::int32_t contentIndex;
    // Whether the button offers a video in place of the price. It then stays interactable although
    // the coins are short.
    bool rewardedLook;
    bool boostShown;
};

class UpgradeLookTest : public UpgradeTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(UpgradeLookTest, TheRewardedPathOpensAboveContentIndexTwoAndTheBoostAboveThree) {
    StartLevel(10, GetParam().contentIndex);
    for (Upgrade upgrade : {Upgrade::HandDamage, Upgrade::HandSpeed}) {
        UpgradeButton& button = Button(upgrade);
        EXPECT_FALSE(button.IsAffordable());
        EXPECT_EQ(button.IsRewardedEnabled(), GetParam().rewardedLook);
        EXPECT_EQ(button.Button().IsInteractable, GetParam().rewardedLook);
        EXPECT_EQ(OpenPanel().fields().UpgradeButtonLeft->CostLabel().sceneObject().activeInHierarchy(),
                  !GetParam().rewardedLook);
    }
    EXPECT_FALSE(TutorialShown());  // too few coins for the damage upgrade at any index
    EXPECT_EQ(boost_->sceneObject().activeSelf(), GetParam().boostShown);
}

// The values sit on both sides of each threshold: the video look changes between 2 and 3, the
// boost between 3 and 4.
INSTANTIATE_TEST_SUITE_P(ByContentIndex, UpgradeLookTest,
                         ::testing::Values(LookCase{0, false, false}, LookCase{1, false, false},
                                           LookCase{2, false, false}, LookCase{3, true, false},
                                           LookCase{4, true, true}, LookCase{9, true, true}));

TEST_F(UpgradeTest, FromContentIndexThreeAWatchedVideoPaysForTheUpgrade) {
    StartLevel(10, 3);
    UpgradeLines();
    UpgradeButton& button = Button(Upgrade::HandDamage);
    // The button is blocked while the video is pending and released with the purchase. The reward
    // replaces the payment, so the 10 coins stay, though the log still names the price of 50.
    Press(Upgrade::HandDamage);
    EXPECT_THAT(provider_->calls, ::testing::Contains("ShowRewardedVideo upgrade_handdamage"));
    EXPECT_FALSE(button.Button().IsInteractable);

    Answer(true);
    host_.runFrames(1);
    EXPECT_EQ(DamageLevel(), 1);
    EXPECT_EQ(Coins(), 10);
    EXPECT_TRUE(button.Button().IsInteractable);
    EXPECT_FALSE(UpgradeEntity(Upgrade::HandDamage).isRewarded());
    EXPECT_THAT(UpgradeLines(),
                ::testing::Contains(::testing::HasSubstr(
                    "HandDamage upgraded to level 1, price 50 coins, paid by a rewarded video")));
}

TEST_F(UpgradeTest, AVideoClosedWithoutItsRewardIsAPaidRequest) {
    StartLevel(400, 3);
    // Without the reward the request goes on as a normal purchase, and the coins are counted when
    // the answer arrives, not at the press. 400 is short of 500 and buys nothing; the 600 of the
    // second round leaves 100.
    Press(Upgrade::HandSpeed);
    Answer(false);
    host_.runFrames(1);
    EXPECT_EQ(SpeedLevel(), 0);  // 400 coins do not cover 500
    EXPECT_EQ(Coins(), 400);
    EXPECT_TRUE(Button(Upgrade::HandSpeed).Button().IsInteractable);

    Press(Upgrade::HandSpeed);
    game().ReplaceCurrency(600);  // coins earned while the video played
    Answer(false);
    host_.runFrames(1);
    EXPECT_EQ(SpeedLevel(), 1);
    EXPECT_EQ(Coins(), 100);
}

TEST_F(UpgradeTest, NoVideoToShowLeavesTheUpgradeAndBringsTheButtonBack) {
    StartLevel(10, 3);
    // The request ends without an answer from the test: the popup is asked for and the button
    // comes back.
    provider_->rewardedReady = false;
    Press(Upgrade::HandDamage);
    host_.runFrames(1);
    EXPECT_EQ(DamageLevel(), 0);
    EXPECT_TRUE(Button(Upgrade::HandDamage).Button().IsInteractable);
    EXPECT_NE(game().GetGroup(GameMatcher::Asset()).count(), 0);
    bool noAdsPopup = false;
    for (ecs::Entity* entity : game().GetGroup(GameMatcher::Asset()).entities()) {
        noAdsPopup |= static_cast<GameEntity*>(entity)->asset().Value == AdService::NoAdsPopup;
    }
    EXPECT_TRUE(noAdsPopup);
}

TEST_F(UpgradeTest, AtContentIndexOneTheTutorialStaysUntilTheDamageLevelRises) {
    // The speed upgrade takes 500 of 650 coins. The 150 left still cover the damage price of 50,
    // so the tutorial goes on until that upgrade is bought.
    StartLevel(650, 1);
    EXPECT_TRUE(TutorialShown());
    Press(Upgrade::HandSpeed);
    ASSERT_EQ(SpeedLevel(), 1);
    EXPECT_EQ(Coins(), 150);
    EXPECT_TRUE(TutorialShown());

    Press(Upgrade::HandDamage);
    ASSERT_EQ(DamageLevel(), 1);
    EXPECT_FALSE(TutorialShown());
}

TEST_F(UpgradeTest, TheTutorialNeverHoldsAPlayerWhoCannotBuyTheDamageUpgrade) {
    // Replaying content index 1 with a dear damage upgrade: price 550.
    StartLevel(1000, 1, 10);
    // The tutorial blocks the game, so it is shown just while its purchase is possible: 1000 coins
    // cover 550, the 500 left do not, and it hides.
    EXPECT_TRUE(TutorialShown());
    Press(Upgrade::HandSpeed);  // 500 left, the damage upgrade out of reach
    EXPECT_FALSE(Button(Upgrade::HandDamage).IsAffordable());
    EXPECT_FALSE(TutorialShown());

    OpenPanel();
    game().isFingerDown(true);  // and the way on is open
    host_.runFrames(1);
    EXPECT_EQ(game().upgradeViewEntity(), nullptr);

    game().isFingerDown(false);
    game().ReplaceCurrency(20);
    NextLevel(1);
    EXPECT_FALSE(TutorialShown());
}

TEST_F(UpgradeTest, TheTutorialArrowBobsAHundredUnitsUp) {
    StartLevel(50, 1);
    const ui::RectTransform& arrow = OpenPanel().fields().TutorialArrow->TutorialArrow;
    float lowest = arrow.anchoredPosition().y;
    float highest = lowest;
    for (int frame = 0; frame < 120; ++frame) {  // two swings up and back
        host_.runFrames(1);
        lowest = std::min(lowest, arrow.anchoredPosition().y);
        highest = std::max(highest, arrow.anchoredPosition().y);
    }
    EXPECT_NEAR(highest - lowest, TutorialArrowView::Rise, 1e-3f);
}

TEST_F(UpgradeTest, TheFirstTouchClosesThePanelAndStrikes) {
    StartLevel(100, 0);
    UpgradeView& panel = OpenPanel();
    host_.runFrames(60);  // the power indicator takes touches 0.8 s after the stage
    game().isFingerDown(true);
    host_.runFrames(1);
    EXPECT_EQ(game().upgradeViewEntity(), nullptr);
    EXPECT_TRUE(panel.sceneObject().activeSelf());  // fading out
    int strikes = 0;
    // Sums the strikes present after each frame, so the total of 1 means one strike entity seen in
    // one frame.
    for (int frame = 0; frame < 60; ++frame) {
        host_.runFrames(1);
        strikes += game().GetGroup(GameMatcher::Smash()).count();
    }
    EXPECT_EQ(strikes, 1);
    EXPECT_FLOAT_EQ(panel.fields().CanvasGroup->alpha(), 0.0f);
    EXPECT_FALSE(panel.sceneObject().activeSelf());  // back in its pool

    // The finger has to be lifted first, or the held touch would close the new panel as well.
    game().isFingerDown(false);
    NextLevel(1);
    EXPECT_EQ(&OpenPanel(), &panel);  // reused, shown again
    EXPECT_FLOAT_EQ(panel.fields().CanvasGroup->alpha(), 1.0f);
    game().ReplaceStage(0);  // a retry while it is open opens no second one
    host_.runFrames(1);
    EXPECT_EQ(game().GetGroup(GameMatcher::UpgradeView()).count(), 1);
}

TEST_F(UpgradeTest, ATapOnAButtonBuysAndOnlyATapBesideThemClosesThePanel) {
    StartLevel(650, 0);
    // A touch on a button is not passed to the game as a finger down, so the panel survives its
    // own purchase; the point used next lies beside the buttons and closes it. 500 of the 650
    // coins are spent.
    Tap(ScreenPositionOf(Button(Upgrade::HandSpeed)));
    host_.runFrames(1);
    EXPECT_EQ(SpeedLevel(), 1);
    ASSERT_NE(Panel(), nullptr);

    Tap({540.0f, 1200.0f});
    EXPECT_EQ(game().upgradeViewEntity(), nullptr);
}

TEST_F(UpgradeTest, TheBlockingBackgroundKeepsTheTutorialsTouchesFromTheGame) {
    StartLevel(100, 1);
    ASSERT_TRUE(TutorialShown());
    // The background takes this touch and the panel stays. The button still gets its tap while the
    // tutorial is on, and the purchase removes the background, so the same point closes the panel
    // afterwards.
    Tap({540.0f, 1200.0f});
    EXPECT_NE(Panel(), nullptr);
    Tap(ScreenPositionOf(Button(Upgrade::HandDamage)));
    host_.runFrames(1);
    EXPECT_EQ(DamageLevel(), 1);
    EXPECT_FALSE(TutorialShown());
    Tap({540.0f, 1200.0f});
    EXPECT_EQ(game().upgradeViewEntity(), nullptr);
}

TEST_F(UpgradeTest, TheBoostVideoMakesTheHandsNextStrikeFatalWhateverItsRewardFlag) {
    StartLevel(0, 4);
    ASSERT_TRUE(boost_->sceneObject().activeSelf());
    UpgradeLines();
    UiButtonBase& button = *boost_->sceneObject().GetComponent<UiButtonBase>();
    boost_->OnClick(button);
    EXPECT_THAT(provider_->calls, ::testing::Contains("ShowRewardedVideo boost"));
    EXPECT_FALSE(button.IsInteractable);

    // Unlike an upgrade, the boost is granted when the video closes, whatever the answer says. The
    // flag sits on the hand, so the next level's new hand starts without it.
    Answer(false);
    EXPECT_TRUE(game().handEntity()->isBoost());
    EXPECT_TRUE(button.IsInteractable);
    EXPECT_FALSE(boost_->sceneObject().activeSelf());
    EXPECT_THAT(UpgradeLines(), ::testing::Contains(::testing::HasSubstr("Boost granted")));

    NextLevel(4);  // back at the next level start, sliding in from the right
    EXPECT_TRUE(boost_->sceneObject().activeSelf());
    EXPECT_FALSE(game().handEntity()->isBoost());
    auto* rect = boost_->sceneObject().GetComponent<ui::RectTransform>();
    const float rest = -20.0f;
    // The slide starts one button width to the right of the resting place, and 90 frames, or 1.5
    // s, are enough for it to end.
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, rest + rect->rect().width);
    host_.runFrames(90);
    EXPECT_NEAR(rect->anchoredPosition().x, rest, 1e-3f);
    NextLevel(3);
    EXPECT_FALSE(boost_->sceneObject().activeSelf());
}

TEST_F(UpgradeTest, ABoostButtonBuiltAfterTheLevelStartShowsAsItsContentIndexAsks) {
    // A button that missed the level start takes its state from the current level when it is
    // created, rather than staying as built until the next one. It is placed under the same canvas
    // as the first.
    StartLevel(0, 5);
    EXPECT_TRUE(CreateBoostButton(boost_->sceneObject().transform().parent()->sceneObject())
                    .sceneObject()
                    .activeSelf());
    NextLevel(0);
    EXPECT_FALSE(CreateBoostButton(boost_->sceneObject().transform().parent()->sceneObject())
                     .sceneObject()
                     .activeSelf());
}

TEST_F(UpgradeTest, NoLevelOrBalanceGoesPastTheLargestInteger) {
    // At level kMax - 1 the price is held at kMax, and the balance covers it exactly: 0 coins and
    // level kMax remain.
    StartLevel(kMax, 3, kMax - 1, kMax);
    EXPECT_EQ(UpgradeEntity(Upgrade::HandDamage).upgradeCost().Value, kMax);
    Press(Upgrade::HandDamage);
    EXPECT_EQ(DamageLevel(), kMax);
    EXPECT_EQ(Coins(), 0);

    UpgradeLines();
    for (Upgrade upgrade : {Upgrade::HandDamage, Upgrade::HandSpeed}) {
        GameEntity& entity = UpgradeEntity(upgrade);
        entity.isRequestUpgrade(true);
        // Marked as rewarded so that the empty balance cannot be what stops them; the level limit
        // is, and each upgrade logs it.
        entity.isRewarded(true);
    }
    host_.runFrames(1);
    EXPECT_EQ(DamageLevel(), kMax);
    EXPECT_EQ(SpeedLevel(), kMax);
    EXPECT_THAT(UpgradeLines(),
                ::testing::ElementsAre(::testing::HasSubstr("HandDamage is at its highest level already"),
                                       ::testing::HasSubstr("HandSpeed is at its highest level already")));
}

TEST_F(UpgradeTest, AnUnknownUpgradeIsAnOutOfRangeError) {
    StartLevel(100, 0);
    GameEntity* stray = game().CreateEntity();
    stray->AddUpgrade(static_cast<Upgrade>(7));
    EXPECT_THROW(OpenPanel().OnAnyUpgradeCost(stray, 5), std::out_of_range);
    EXPECT_THROW(OpenPanel().SetButtons(static_cast<Upgrade>(7), true), std::out_of_range);

    // This system is run by hand instead of by the driver, so its exception goes straight to the
    // expectation. The stray entity gets a cost, a request and a reward so that it reaches the
    // step that looks at the upgrade kind.
    UpgradeSystem system(contexts_);
    stray->AddUpgradeCost(5);
    stray->isRequestUpgrade(true);
    stray->isRewarded(true);
    EXPECT_THROW(static_cast<ecs::IExecuteSystem&>(system).Execute(), std::out_of_range);
}

TEST_F(UpgradeTest, TheVideoFingerFollowsThePointerAndPresses) {
    engine::SceneObject& object = host_.CreateObject("VideoFinger");
    auto& hand = host_.CreateObject("Hand", &object.transform()).AddComponent<ui::RectTransform>();
    auto& finger = object.AddComponent<VideoFingerView>(hand);
    host_.input().QueuePointerDown({120.0f, 80.0f});
    host_.runFrames(1);
    EXPECT_EQ(hand.screenPosition(), (math::Vector2{120.0f, 80.0f}));
    // The position follows in the frame of the touch, while the scale takes time: seven frames in
    // all bring it to ClickScale, and seven after the release bring it back to one.
    host_.runFrames(6);  // 0.1 s
    EXPECT_EQ(hand.transform().localScale(), finger.ClickScale);
    host_.input().QueuePointerUp({40.0f, 60.0f});
    host_.runFrames(7);
    EXPECT_EQ(hand.transform().localScale(), math::Vector3::one());
    EXPECT_EQ(hand.screenPosition(), (math::Vector2{40.0f, 60.0f}));
}

}  // namespace
}  // namespace tessera
