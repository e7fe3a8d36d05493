/*
 * Opens the settings screen and checks its switches, the saved choices, the entrance of its
 * buttons and what the buttons do. A tap changes the audio or app context, the user-data systems
 * write the choice to the preferences, and the switch follows through an event; the tests look at
 * each stage of that path. Choices that should count as saved earlier are written before Start(),
 * which loads them. A test that expects a tap to work first waits for the entrance to end, since
 * the buttons do not listen until then.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "app/services/audio/AudioSystems.h"
#include "app/services/haptics/VibrationUserDataSystem.h"
#include "tests/ui/screens/ScreensTest.h"
#include "ui/buttons/UiButton.h"
#include "ui/buttons/UiSwitch.h"
#include "ui/screens/SettingsScreenView.h"

namespace tessera::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SettingsScreenViewTest : public ScreensTest {
  protected:
    SettingsScreenView& OpenSettings() {
        settings = ViewGameContextExtension::CreateGameScreen(
            game(), std::string(ScreenResources::SettingsScreen), false);
        // The view is made in this frame, so Start() has to come first.
        host.runFrames(1);
        return *ViewOf<SettingsScreenView>(settings);
    }
    // The default of -1 tells a key that was never saved from a saved 0 or 1.
    static int Saved(std::string_view key) { return PlayerPrefs::GetInt(key, -1); }

    GameEntity* settings = nullptr;
};

TEST_F(SettingsScreenViewTest, TheSwitchesToggleMutedAndVibrationAndTheChoicesAreSaved) {
    Start();
    SettingsScreenView& view = OpenSettings();
    RunSeconds(1.0f);
    ASSERT_TRUE(view.SoundSwitch->IsToggled());
    ASSERT_TRUE(view.VibrationSwitch->IsToggled()) << "vibration is on by default";

    TapOn(view.SoundButton);
    EXPECT_TRUE(audio().isMuted());
    // The stored value is the inverse of the switch: turning the sound off saves 1.
    EXPECT_EQ(Saved(MutedUserDataSystem::Key), 1);
    // The context and the saved value are checked straight after the tap; the switch is given one
    // more frame to hear of the change.
    host.runFrames(1);
    EXPECT_FALSE(view.SoundSwitch->IsToggled());

    TapOn(view.VibrationButton);
    EXPECT_FALSE(app().isVibrationEnabled());
    EXPECT_EQ(Saved(VibrationUserDataSystem::Key), 0);
    EXPECT_THAT(notificationHaptics, IsEmpty()) << "no haptic once it is off";
    host.runFrames(1);
    EXPECT_FALSE(view.VibrationSwitch->IsToggled());

    TapOn(view.VibrationButton);
    TapOn(view.SoundButton);
    host.runFrames(1);
    EXPECT_TRUE(app().isVibrationEnabled());
    EXPECT_FALSE(audio().isMuted());
    EXPECT_EQ(Saved(VibrationUserDataSystem::Key), 1);
    EXPECT_EQ(Saved(MutedUserDataSystem::Key), 0);
    // A single entry for the whole test: switching vibration back on requests Success, while the
    // two sound taps and switching vibration off request nothing.
    EXPECT_THAT(notificationHaptics, ElementsAre(NotificationFeedback::Success));
    EXPECT_TRUE(view.SoundSwitch->IsToggled());
    EXPECT_TRUE(view.VibrationSwitch->IsToggled());
}

struct SwitchCase {
    const char* name;
    // The sound switch shows the opposite of this, whereas the vibration switch shows its value as
    // it is.
    bool muted;
    bool vibrationEnabled;
};

class SwitchStateTest : public SettingsScreenViewTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchStateTest, TheSwitchesShowTheSavedChoicesWithoutAnimation) {
    // Written before Start(), because the systems read the preferences while they are initialized.
    PlayerPrefs::SetInt(MutedUserDataSystem::Key, GetParam().muted ? 1 : 0);
    PlayerPrefs::SetInt(VibrationUserDataSystem::Key, GetParam().vibrationEnabled ? 1 : 0);
    Start();
    // Taken after Start(), so that only requests made while the screen opens can change the count.
    const int haptics = HapticRequests();
    SettingsScreenView& view = OpenSettings();
    EXPECT_EQ(view.SoundSwitch->IsToggled(), !GetParam().muted);
    EXPECT_EQ(view.VibrationSwitch->IsToggled(), GetParam().vibrationEnabled);
    EXPECT_EQ(HapticRequests(), haptics) << "set without animation";
}

// Silent stores muted 1 and vibration 0, so both switches are off. MutedOnly stores 1 and 1, so
// only the vibration switch is on, which would expose two mixed-up keys.
INSTANTIATE_TEST_SUITE_P(Choices, SwitchStateTest,
                         ::testing::Values(SwitchCase{"SoundAndVibration", false, true},
                                           SwitchCase{"Silent", true, false},
                                           SwitchCase{"MutedOnly", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsScreenViewTest, TheButtonsFlyInOneAfterAnotherAndListenOnlyOnceTheLastHasLanded) {
    Start();
    SettingsScreenView& view = OpenSettings();
    // This button flies last, so one frame after opening it still waits beyond the right edge,
    // which is at anchor 1.
    EXPECT_GT(RectOf(view.GdprButton).anchorMin().x, 1.4f);
    EXPECT_EQ(RectOf(view.GdprButton).anchorMin().y, 0.25f) << "the vertical anchor stays";
    // With the frame in OpenSettings() this makes 34 frames, about 0.57 s: the sound button has
    // landed and the last one has not.
    RunSeconds(0.55f);
    EXPECT_EQ(RectOf(view.SoundButton).anchorMin().x, 0.5f);
    EXPECT_NE(RectOf(view.GdprButton).anchorMin().x, 0.5f) << "the last one flies until 0.62 s";
    TapOn(view.SoundButton);  // in place, but the show goes on
    EXPECT_FALSE(audio().isMuted());

    // Six more frames make at least 40, about 0.67 s, which is past the last landing at 0.62 s.
    RunSeconds(0.1f);
    for (const auto* button :
         {&view.SoundButton, &view.VibrationButton, &view.RateButton, &view.GdprButton}) {
        // Each button rests at a height of its own, so the expected y is taken from its own upper
        // anchor.
        EXPECT_EQ(RectOf(*button).anchorMin(), (math::Vector2{0.5f, RectOf(*button).anchorMax().y}));
    }
    TapOn(view.SoundButton);
    EXPECT_TRUE(audio().isMuted());
}

TEST_F(SettingsScreenViewTest, TheRateButtonRatesTheApp) {
    NoDisplay desktop;
    engine::UrlOpener::UseDesktop(&desktop);
    engine::UrlOpener::ClearOpened();
    Start();
    SettingsScreenView& view = OpenSettings();
    // 42 frames, past the 0.62 s at which the buttons begin to listen.
    RunSeconds(0.7f);
    TapOn(view.RateButton);
    EXPECT_TRUE(app().isAppRated());
    EXPECT_THAT(engine::UrlOpener::Opened(), ::testing::ElementsAre("market://details?id=com.tessera.game"));
    // `desktop` is local to this test, so the static pointer to it is dropped before it leaves
    // scope.
    engine::UrlOpener::UseDesktop(nullptr);
    engine::UrlOpener::ClearOpened();
}

TEST_F(SettingsScreenViewTest, TheBackKeyClosesIt) {
    Start();
    OpenSettings();
    RunSeconds(1.0f);
    BackKey();
    // BackKey() runs a single frame, while the closing animation takes 0.5 s before the modal is
    // gone.
    RunSeconds(1.0f);
    EXPECT_EQ(game().GetGroup(GameMatcher::Modal()).count(), 0);
}

struct GdprButtonCase {
    const char* name;
    bool gdpr;
    bool ccpa;
    bool visible;
};

class GdprButtonTest : public SettingsScreenViewTest, public ::testing::WithParamInterface<GdprButtonCase> {};

TEST_P(GdprButtonTest, TheOptOutButtonIsOfferedToUsersWhomAConsentLawAffects) {
    app().isUserAffectedByGdpr(GetParam().gdpr);
    app().isUserAffectedByCcpa(GetParam().ccpa);
    Start();
    SettingsScreenView& view = OpenSettings();
    // A wrong visibility ends the test here, because the tap below makes sense only on a button
    // that is shown.
    ASSERT_EQ(view.GdprButton->sceneObject().activeSelf(), GetParam().visible);
    if (GetParam().visible) {
        RunSeconds(1.0f);
        TapOn(view.GdprButton);
        EXPECT_NE(ModalNamed(ScreenResources::GdprOptOutPopup), nullptr);
    }
}

// Either law alone is enough to offer the button; it is hidden only when neither applies.
INSTANTIATE_TEST_SUITE_P(Laws, GdprButtonTest,
                         ::testing::Values(GdprButtonCase{"Gdpr", true, false, true},
                                           GdprButtonCase{"Ccpa", false, true, true},
                                           GdprButtonCase{"Both", true, true, true},
                                           GdprButtonCase{"Neither", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessera::testing
