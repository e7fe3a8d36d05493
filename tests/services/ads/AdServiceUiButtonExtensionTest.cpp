/*
 * Checks what a button does around an advert it starts: it is not interactable while the show
 * runs, comes back with the answer, and only the callback that fits the outcome is run. The
 * fixture moves its service into AdService::Instance, which the extension functions work with, as
 * they are given just the button, a trigger and callbacks. Each test starts a show, plays the back
 * end through the callbacks held by the fake provider, and runs a frame before it looks at the
 * result.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/engine/SceneObject.h"
#include "services/ads/AdServiceUiButtonExtension.h"
#include "tests/services/ads/AdServiceTestSupport.h"
#include "ui/buttons/UiButtonBase.h"

namespace tessera::testing {
namespace {

class PlainButton final : public UiButtonBase {
  protected:
    void ApplyLook(const IThemeConfig& /*theme*/, Look /*look*/) override {}
    PressSound GetPressSound(const IThemeConfig& /*theme*/) override { return {_sound, 1.0f}; }

  private:
    std::string _sound;
};

// The process-wide advert service over the fake back end, ready, and a button that starts shows.
class AdServiceUiButtonExtensionTest : public AdServiceFixture {
  protected:
    AdServiceUiButtonExtensionTest() {
        Create();
        Initialize(false);
        // Done after the service has heard the initialization. From here on service_ is null,
        // while provider_ still points at the living back end.
        AdService::Instance = std::move(service_);
        button = &host_->CreateObject("Button").AddComponent<PlainButton>();
    }
    // Runs before the base destructor, so the service goes while its host and model still exist.
    // Drop() could not do this, as service_ is already empty.
    ~AdServiceUiButtonExtensionTest() override { AdService::Instance.reset(); }

    // The back end's answer, heard on the main thread.
    void Answer(bool result) {
        // The held callback is taken out before it is called, so a show started from inside it can
        // store its own callback without losing it afterwards.
        std::exchange(provider_->onResult, nullptr)(result);
        host_->runFrames(1);
    }
    void Fail() {
        std::exchange(provider_->onFailed, nullptr)();
        host_->runFrames(1);
    }

    PlainButton* button = nullptr;
    int rewards = 0;
    int failures = 0;
};

TEST_F(AdServiceUiButtonExtensionTest, AnInterstitialKeepsTheButtonOffUntilItHasEnded) {
    int completed = 0;
    AdServiceUiButtonExtension::ShowInterstitial(*button, "level_complete", [&completed] { ++completed; });
    EXPECT_FALSE(button->IsInteractable);
    Answer(true);
    EXPECT_TRUE(button->IsInteractable);
    EXPECT_EQ(completed, 1);
}

// With fails set, the test goes through Fail() and does not read rewarded. The two numbers are the
// expected counts of callback runs.
struct RewardedCase {
    const char* name;
    bool fails;
    bool rewarded;
    int rewards;
    int failures;
};

class AdServiceUiButtonRewardedTest : public AdServiceUiButtonExtensionTest,
                                      public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(AdServiceUiButtonRewardedTest, TheButtonComesBackAndOnlyTheOutcomesCallbackRuns) {
    AdServiceUiButtonExtension::ShowRewardedVideo(
        *button, "boost", [this] { ++rewards; }, [this] { ++failures; });
    EXPECT_FALSE(button->IsInteractable);
    if (GetParam().fails) {
        Fail();
    } else {
        Answer(GetParam().rewarded);
    }
    EXPECT_TRUE(button->IsInteractable);
    EXPECT_EQ(rewards, GetParam().rewards);
    EXPECT_EQ(failures, GetParam().failures);
}

// A video that ends without a reward is no failure either: NotRewarded expects 0 and 0, and only
// the button's return marks the end.
INSTANTIATE_TEST_SUITE_P(Outcomes, AdServiceUiButtonRewardedTest,
                         ::testing::Values(RewardedCase{"Rewarded", false, true, 1, 0},
                                           RewardedCase{"NotRewarded", false, false, 0, 0},
                                           RewardedCase{"Failed", true, false, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdServiceUiButtonExtensionTest, AButtonDestroyedDuringTheShowIsLeftAloneAndTheCallerStillHears) {
    AdServiceUiButtonExtension::ShowRewardedVideo(
        *button, "boost", [this] { ++rewards; }, [this] { ++failures; });
    // From here on button dangles, so the test looks only at the reward count and no longer at the
    // button's state.
    host_->DestroyImmediate(button->sceneObject());
    Answer(true);  // under AddressSanitizer: the button is not touched
    EXPECT_EQ(rewards, 1);
}

}  // namespace
}  // namespace tessera::testing
