/*
 * Works the debug options through the debug console, setting values and pressing buttons, and
 * checks what changes in the contexts, the preferences, the mediation SDK and the canvases of the
 * scene. The options reach the app's services through callbacks; here these append to calls_, so
 * one list shows which were called, with what level and in what order. The game's currency and
 * completed levels are absent until StartGame, and several tests depend on whether it has run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/debug/DebugOptions.h"
#include "app/services/prefs/PlayerPrefs.h"
#include "ecs/Contexts.h"
#include "platform/debug/DebugConsole.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Console.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

namespace tessera {
namespace {

using ::testing::ElementsAre;

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

class DebugOptionsTest : public ::testing::Test {
  protected:
    // The body runs after all members are built, so options_ already exists when the store is
    // installed and capturing starts. Building it must therefore rely on neither.
    DebugOptionsTest() {
        host_.console().setCapturing(true);
        PlayerPrefs::Install(std::make_unique<prefs::MemoryPreferenceStore>());
    }

    // What the game shows once it has started.
    void StartGame(std::int32_t currency = 100, std::int32_t completedLevels = 4) {
        contexts_.game().ReplaceCurrency(currency);
        contexts_.game().ReplaceCompletedLevels(completedLevels);
    }

    std::vector<std::string> ConsoleLines() {
        std::vector<std::string> lines;
        for (const engine::ConsoleLine& line : host_.console().captured()) {
            lines.push_back(line.text);
        }
        return lines;
    }

    Contexts contexts_;
    engine::ManualClock clock_;
    engine::Host host_{clock_};
    debug::DebugConsole console_{host_};
    sdk::AdMediationSdk mediation_;
    std::vector<std::string> calls_;
    // Declared last because it is built from the members above; being destroyed first, it does not
    // outlive them.
    DebugOptions options_{
        contexts_, host_, console_, mediation_,
        DebugOptions::Services{
            [this](std::int32_t level) { calls_.push_back("StartLevel " + std::to_string(level)); },
            [this] { calls_.push_back("StartPreviousLevel"); },
            [this] { calls_.push_back("StartNextLevel"); }, [this] { calls_.push_back("ShowInterstitial"); },
            [this] { calls_.push_back("ShowRewardedVideo"); },
            [this] { calls_.push_back("FetchRemoteConfigNow"); }}};
};

// ElementsAre compares the order as well, so moving an option within its category fails here just
// as renaming it does.
TEST_F(DebugOptionsTest, EveryOptionStandsInItsCategory) {
    EXPECT_THAT(console_.Categories(), ElementsAre("Currency", "Levels", "Ads", "Firebase", "Gdpr",
                                                   "Localization", "Max", "Art Tool", "UserData"));
    EXPECT_THAT(console_.Options("Currency"), ElementsAre("Currency", "ResetCurrency", "AddCurrency"));
    EXPECT_THAT(console_.Options("Levels"), ElementsAre("Level", "PreviousLevel", "NextLevel"));
    EXPECT_THAT(console_.Options("Ads"),
                ElementsAre("EnableAds", "DisableAds", "ShowInterstitial", "ShowRewardedVideo"));
    EXPECT_THAT(console_.Options("Firebase"),
                ElementsAre("PrintFirebaseMessagingToken", "FetchRemoteConfigNow"));
    EXPECT_THAT(console_.Options("Gdpr"), ElementsAre("ForceGdprPopup", "RemoveForceGdprPopup"));
    EXPECT_THAT(console_.Options("Localization"), ElementsAre("EnableLocaDebug", "DisableLocaDebug"));
    EXPECT_THAT(console_.Options("Max"), ElementsAre("ShowMediationDebugger"));
    EXPECT_THAT(console_.Options("Art Tool"), ElementsAre("ToggleUI"));
    EXPECT_THAT(console_.Options("UserData"), ElementsAre("DeleteUserData"));
    // The maximum is one below kIntMax, so an entered number can reach 2147483646 and no more.
    EXPECT_EQ(console_.RangeOf("Currency")->max, 2'147'483'646);
    EXPECT_EQ(console_.RangeOf("Level")->min, 1);
}

TEST_F(DebugOptionsTest, LevelOneStartsTheFirstLevelAndEnteredLevelsStayInRange) {
    StartGame();
    // With 4 levels completed the option shows 5, the number of the next level counted from one.
    EXPECT_EQ(console_.Get("Level"), 5);
    // Entered levels count from one while StartLevel counts from zero, so 1 starts level 0. An
    // entry of 0 is first raised to 1 and gives 0 too. 2^40 is cut to 2147483646, which gives
    // 2147483645.
    console_.Set("Level", 1);
    console_.Set("Level", 0);
    console_.Set("Level", std::int64_t{1} << 40);
    console_.Press("PreviousLevel");
    console_.Press("NextLevel");
    EXPECT_THAT(calls_, ElementsAre("StartLevel 0", "StartLevel 0", "StartLevel 2147483645",
                                    "StartPreviousLevel", "StartNextLevel"));
}

TEST_F(DebugOptionsTest, CurrencyIsKeptInRangeAndAddingSaturates) {
    StartGame();
    // Entered values are clamped to the range from 1 to 2147483646, so -20 becomes 1 and kIntMax
    // loses one.
    console_.Set("Currency", -20);
    EXPECT_EQ(contexts_.game().currency().Value, 1);
    console_.Set("Currency", kIntMax);
    EXPECT_EQ(contexts_.game().currency().Value, 2'147'483'646);
    // The button is not bound by the range for entered values. Adding to 2147483646 stops at
    // kIntMax instead of overflowing, and a second press leaves it there.
    console_.Press("AddCurrency");
    EXPECT_EQ(contexts_.game().currency().Value, kIntMax);
    console_.Press("AddCurrency");
    EXPECT_EQ(contexts_.game().currency().Value, kIntMax);
    // Resetting writes 0, which could not be entered by hand. From there one press of AddCurrency
    // gives 5000, the size of its step.
    console_.Press("ResetCurrency");
    EXPECT_EQ(console_.Get("Currency"), 0);
    console_.Press("AddCurrency");
    EXPECT_EQ(console_.Get("Currency"), 5000);
}

TEST_F(DebugOptionsTest, BeforeTheGameHasStartedOptionsReadZeroAndChangeNothing) {
    EXPECT_EQ(console_.Get("Currency"), 0);
    EXPECT_EQ(console_.Get("Level"), 0);
    // Without a currency component there is nothing to add to or overwrite, and the options must
    // not create one: hasCurrency stays false below. The level options likewise call no service.
    console_.Press("AddCurrency");
    console_.Set("Currency", 50);
    console_.Set("Level", 3);
    console_.Press("NextLevel");
    EXPECT_FALSE(contexts_.game().hasCurrency());
    EXPECT_TRUE(calls_.empty());
    // Printing the token does not depend on the game having started. Without a token the line ends
    // after the prefix and its space.
    console_.Press("PrintFirebaseMessagingToken");
    contexts_.app().ReplaceFirebaseMessagingToken("tok-1");
    console_.Press("PrintFirebaseMessagingToken");
    EXPECT_THAT(ConsoleLines(), ElementsAre("Firebase Messaging Token ", "Firebase Messaging Token tok-1"));
}

TEST_F(DebugOptionsTest, AdsAndOutsideServicesButtons) {
    console_.Press("DisableAds");
    EXPECT_TRUE(contexts_.app().areAdsDisabled());
    console_.Press("EnableAds");
    EXPECT_FALSE(contexts_.app().areAdsDisabled());
    console_.Press("ShowInterstitial");
    console_.Press("ShowRewardedVideo");
    console_.Press("FetchRemoteConfigNow");
    console_.Press("ShowMediationDebugger");
    // ShowMediationDebugger is missing from calls_ because it goes straight to the SDK rather than
    // through a service callback; the SDK's own log shows the one call.
    EXPECT_THAT(calls_, ElementsAre("ShowInterstitial", "ShowRewardedVideo", "FetchRemoteConfigNow"));
    EXPECT_EQ(mediation_.log().Named("ShowMediationDebugger").size(), 1u);
}

TEST_F(DebugOptionsTest, DeleteUserDataRemovesEverySavedKeyTheDebugKeyTooAndKeepsTheRunningState) {
    StartGame(700, 4);
    console_.Press("ForceGdprPopup");
    EXPECT_EQ(PlayerPrefs::GetInt("Cheats.Gdpr.ForceGdprPopup"), 1);
    // These two keys are written directly and not by an option, so the deletion has to cover more
    // than the keys the options made themselves.
    PlayerPrefs::SetInt("Game.CompletedLevels", 4);
    PlayerPrefs::SetString("Tessera.Theme", "Dark");
    console_.Press("DeleteUserData");

    for (const char* key : {"Cheats.Gdpr.ForceGdprPopup", "Game.CompletedLevels", "Tessera.Theme"}) {
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    }
    // Only the saved data goes. The values in the contexts stay at 700 and 4 until something else
    // changes them.
    EXPECT_EQ(contexts_.game().currency().Value, 700);
    EXPECT_EQ(contexts_.game().completedLevels().Value, 4);

    // The key can be set again after the deletion, and removing it deletes the key instead of
    // storing 0.
    console_.Press("ForceGdprPopup");
    console_.Press("RemoveForceGdprPopup");
    EXPECT_FALSE(PlayerPrefs::HasKey("Cheats.Gdpr.ForceGdprPopup"));
}

TEST_F(DebugOptionsTest, ToggleUITwiceLeavesEveryCanvasAsItWas) {
    // Four starting states: a canvas without a group, one with a group already faded and not
    // interactable, one nested under another canvas, and one on an inactive object.
    engine::SceneObject& plain = host_.CreateObject("Plain");
    plain.AddComponent<ui::Canvas>();
    engine::SceneObject& faded = host_.CreateObject("Faded");
    faded.AddComponent<ui::Canvas>();
    auto& fadedGroup = faded.AddComponent<ui::CanvasGroup>();
    fadedGroup.setAlpha(0.4f);
    fadedGroup.setInteractable(false);
    engine::SceneObject& nested = host_.CreateObject("Nested", &plain.transform());
    nested.AddComponent<ui::Canvas>();
    engine::SceneObject& inactive = host_.CreateObject("Inactive");
    inactive.AddComponent<ui::Canvas>();
    auto& inactiveGroup = inactive.AddComponent<ui::CanvasGroup>();
    inactiveGroup.setAlpha(0.7f);
    inactive.SetActive(false);

    // Hiding works through canvas groups: alpha 0 and not interactable. "Plain" and "Nested" had
    // no group, so the toggle must add one to each.
    console_.Press("ToggleUI");
    EXPECT_TRUE(options_.IsHideUI);
    for (engine::SceneObject* hidden : {&plain, &faded, &nested}) {
        const auto* group = hidden->GetComponent<ui::CanvasGroup>();
        ASSERT_NE(group, nullptr) << hidden->name();
        EXPECT_EQ(group->alpha(), 0.0f) << hidden->name();
        EXPECT_FALSE(group->interactable()) << hidden->name();
    }
    // The canvas on the inactive object is left out, so its alpha keeps 0.7.
    EXPECT_EQ(inactiveGroup.alpha(), 0.7f);
    for (engine::SceneObject* root : host_.scenes().activeScene().GetRootObjects()) {
        // The console's own canvases have to stay visible, or the button that shows the UI again
        // would be hidden with the rest. AlphaInHierarchy takes in parent groups as well.
        if (console_.Owns(*root)) {
            for (ui::Canvas* own : root->GetComponentsInChildren<ui::Canvas>()) {
                EXPECT_EQ(ui::CanvasGroup::AlphaInHierarchy(own->sceneObject()), 1.0f);
            }
        }
    }
    // Made while the UI is hidden, so the toggle holds no earlier state for it. Setting every
    // group to 1 on the way back would show up here as a changed 0.2.
    engine::SceneObject& later = host_.CreateObject("Later");
    later.AddComponent<ui::Canvas>();
    auto& laterGroup = later.AddComponent<ui::CanvasGroup>();
    laterGroup.setAlpha(0.2f);

    console_.Press("ToggleUI");
    EXPECT_FALSE(options_.IsHideUI);
    // The added groups stay on their objects, now at alpha 1 and interactable. "Faded" returns to
    // 0.4 and not interactable, so the earlier values have to be remembered per group.
    EXPECT_EQ(plain.GetComponent<ui::CanvasGroup>()->alpha(), 1.0f);
    EXPECT_TRUE(plain.GetComponent<ui::CanvasGroup>()->interactable());
    EXPECT_EQ(nested.GetComponent<ui::CanvasGroup>()->alpha(), 1.0f);
    EXPECT_EQ(fadedGroup.alpha(), 0.4f);
    EXPECT_FALSE(fadedGroup.interactable());
    EXPECT_EQ(inactiveGroup.alpha(), 0.7f);
    EXPECT_EQ(laterGroup.alpha(), 0.2f);  // the toggle does not follow canvases made after it
}

}  // namespace
}  // namespace tessera
