/*
 * Drives buttons and switches with simulated pointer input and checks their colours, sound
 * requests, haptic requests and listener calls. The fixtures fill a theme with distinct colours
 * and place the control at the screen's centre, where a tap without an offset lands. Each pointer
 * step runs one frame, so a test can look at the state between press and release. Sound requests
 * and the recorder's results add up during a test, so a later check covers all that happened since
 * its start.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/RectTransform.h"
#include "tests/ui/UiTest.h"
#include "ui/buttons/UiButton.h"
#include "ui/buttons/UiImageButton.h"
#include "ui/buttons/UiSwitch.h"
#include "ui/elements/UiImage.h"
#include "ui/elements/UiObjects.h"
#include "ui/labels/UiLabel.h"

namespace tessera::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The looks differ in colour, so comparing one colour is enough to tell which look is shown.
constexpr math::Color kUp{1, 0, 0, 1};
constexpr math::Color kDown{0, 1, 0, 1};
constexpr math::Color kDisabled{0.5f, 0.5f, 0.5f, 1};

// Counts the clicks and toggles it hears.
class Recorder final : public engine::Behaviour {
  public:
    void OnClick(UiButtonBase& /*button*/) { ++clicks; }
    // Stores the state read from the switch during the call, which shows that the switch has
    // changed before its listeners run.
    void OnToggle(UiSwitch& toggle) { toggles.push_back(toggle.IsToggled()); }

    // Builds a new delegate on each call. Delegates for the same object and method have to compare
    // equal, since the tests remove a listener with a freshly built one.
    UiButtonBaseDelegate Click() { return UiButtonBaseDelegate::Of<&Recorder::OnClick>(*this); }
    UiSwitchClickDelegate Toggle() { return UiSwitchClickDelegate::Of<&Recorder::OnToggle>(*this); }

    int clicks = 0;
    std::vector<bool> toggles;
};

class UiButtonTest : public UiTest {
  protected:
    // The theme is in place before a test makes its button. The config gets a pointer to this
    // member, so a test can still fill in further theme values afterwards.
    UiButtonTest() {
        theme.ButtonValue = {"Rounded",     kUp, kDown, kDisabled, UiLabelStyle::AccentButtonText,
                             "ButtonClick", 0.0f};
        theme.UiImageButtonValue = {kUp, kDown, kDisabled, "ButtonClick", 0.0f};
        UseTheme(theme);
    }

    UiButton& MakeButton(engine::SceneObject& parent) {
        // The button reaches 50 units left and right of the centre, so an offset of 150 is well
        // outside it but still on the 400-wide screen.
        UiButton& button = UiButton::Create(parent, "Button", UiRect::Centered({}, {100, 50}));
        // The listener is needed even where clicks are not the point: a button without one ignores
        // touches.
        button.AddClickListener(recorder.Click());
        return button;
    }
    static math::Color ColorOf(UiButton& button) { return button.Image->Color(); }

    TestTheme theme;
    Recorder& recorder = host.CreateObject("Recorder").AddComponent<Recorder>();
};

// The work is split between the two steps: the press changes the look and requests the sound,
// while the release restores the look and calls the listeners.
TEST_F(UiButtonTest, APressShowsTheDownLookAndPlaysTheSoundAClickCallsTheListeners) {
    UiButton& button = MakeButton(canvas);
    EXPECT_EQ(button.Image->Sprite(), "Rounded");
    EXPECT_EQ(ColorOf(button), kUp);
    EXPECT_EQ(button.Label->Style, UiLabelStyle::AccentButtonText);

    Press();
    EXPECT_EQ(ColorOf(button), kDown);
    EXPECT_THAT(SoundRequests(), ElementsAre(SoundRequest{"ButtonClick", 0.0f}));
    EXPECT_EQ(recorder.clicks, 0);

    Release();
    EXPECT_EQ(ColorOf(button), kUp);
    EXPECT_EQ(recorder.clicks, 1);
    // The list is the same as after the press, so the release added no request.
    EXPECT_THAT(SoundRequests(), ElementsAre(SoundRequest{"ButtonClick", 0.0f})) << "pitch 0: one sound only";
}

TEST_F(UiButtonTest, ANonZeroPitchGivesTheClickASecondPitchedCopyOfTheSound) {
    // Copies the normal style and changes just sound and pitch. The button is made afterwards and
    // picks the values by its style, so the theme need not be announced again.
    theme.RewardButtonValue = theme.ButtonValue;
    theme.RewardButtonValue.Sound = "RewardClick";
    theme.RewardButtonValue.Pitch = 1.2f;
    MakeButton(canvas).Style = UiButtonStyle::Reward;
    Tap();
    // The plain sound comes first and the pitched copy second, both from one tap.
    EXPECT_THAT(SoundRequests(),
                ElementsAre(SoundRequest{"RewardClick", 0.0f}, SoundRequest{"RewardClick", 1.2f}));
    EXPECT_EQ(recorder.clicks, 1);
}

// The release happens outside the button, so it is no click, yet the button must not be left in
// its pressed look.
TEST_F(UiButtonTest, AFingerThatSlidesOffBeforeReleasingClicksNothing) {
    UiButton& button = MakeButton(canvas);
    Press();
    Move({150, 0});
    Release({150, 0});
    EXPECT_EQ(recorder.clicks, 0);
    EXPECT_EQ(ColorOf(button), kUp);
}

// One reason for a button to ignore touches. The name becomes part of the test's name, so it must
// be unique and made of letters and digits.
struct IgnoredCase {
    const char* name;
    // Gets both the button and its parent panel, because a case may disable either one.
    std::function<void(UiButton& button, UiElement& panel)> arrange;
    math::Color look;
};

class UiButtonIgnoresTouchesTest : public UiButtonTest, public ::testing::WithParamInterface<IgnoredCase> {};

TEST_P(UiButtonIgnoresTouchesTest, NoLookNoSoundNoClick) {
    engine::SceneObject& panel = UiObjects::Create(canvas, "Panel", UiRect::Stretch());
    // The panel needs an element of its own so that a case can disable the button through its
    // parent.
    UiElement& panelElement = UiObjects::AddElement(panel);
    UiButton& button = MakeButton(panel);
    GetParam().arrange(button, panelElement);
    Press();
    // Checked while the pointer is down as well as after the release, since a brief pressed look
    // would be gone by then.
    EXPECT_EQ(ColorOf(button), GetParam().look);
    Release();
    EXPECT_EQ(ColorOf(button), GetParam().look);
    EXPECT_THAT(SoundRequests(), IsEmpty());
    EXPECT_EQ(recorder.clicks, 0);
}

// The first two cases block touches without changing the look, so the button stays kUp. The last
// two disable an element, the button's own or its parent's, and both show kDisabled.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiButtonIgnoresTouchesTest,
    ::testing::Values(IgnoredCase{"WithoutListeners",
                                  [](UiButton& button, UiElement&) { button.RemoveAllClickListeners(); },
                                  kUp},
                      IgnoredCase{"NotInteractable",
                                  [](UiButton& button, UiElement&) { button.IsInteractable = false; }, kUp},
                      IgnoredCase{"Disabled",
                                  [](UiButton& button, UiElement&) { button.Element()->SetIsEnabled(false); },
                                  kDisabled},
                      IgnoredCase{"UnderADisabledElement",
                                  [](UiButton&, UiElement& panel) { panel.SetIsEnabled(false); }, kDisabled}),
    [](const auto& info) { return std::string(info.param.name); });

// Opting out of the theme concerns colours alone: the theme's sound is still requested and the
// click still arrives. Black is none of the theme's button colours, so any restyling would show.
TEST_F(UiButtonTest, ANonThemeableButtonPlaysAndClicksButKeepsItsLook) {
    UiButton& button = MakeButton(canvas);
    button.Element()->IsThemeable = false;
    button.Image->SetColor(math::Color::black());
    Press();
    EXPECT_EQ(ColorOf(button), math::Color::black());
    Release();
    EXPECT_EQ(ColorOf(button), math::Color::black());
    EXPECT_EQ(SoundRequests().size(), 1u);
    EXPECT_EQ(recorder.clicks, 1);
}

// Listeners are not merged when equal: MakeButton adds one, the next line a second, and a removal
// takes away just one of them.
TEST_F(UiButtonTest, ADelegateAddedTwiceAndRemovedOnceIsCalledOnce) {
    UiButton& button = MakeButton(canvas);
    button.AddClickListener(recorder.Click());
    button.RemoveClickListener(recorder.Click());
    Tap();
    EXPECT_EQ(recorder.clicks, 1);

    button.RemoveClickListener(recorder.Click());
    Tap();
    EXPECT_EQ(recorder.clicks, 1) << "no listener left: the button ignores the tap";
}

// Two images share the work: the clear one takes the touches and the sprite shows the theme's
// colours. Being fully transparent must not stop the hit area from being pressed.
TEST_F(UiButtonTest, TheImageButtonTakesTouchesOnAnInvisibleHitArea) {
    UiImageButton& button = UiImageButton::Create(canvas, "Close", UiRect::Centered({}, {60, 60}), "Cross");
    button.AddClickListener(recorder.Click());
    EXPECT_EQ(button.HitArea->Color(), math::Color::clear());
    EXPECT_EQ(button.Image->Sprite(), "Cross");
    EXPECT_EQ(button.Image->Color(), kUp);
    Press();
    EXPECT_EQ(button.Image->Color(), kDown);
    Release();
    EXPECT_EQ(recorder.clicks, 1);
}

class UiSwitchTest : public UiButtonTest {
  protected:
    UiSwitchTest() {
        // The switch is a member, so it was created before this body runs, when these colours were
        // still unset. That is why the theme is announced a second time below.
        theme.SwitchInnerOnColorValue = {0, 1, 0, 1};
        theme.SwitchInnerOffColorValue = {1, 0, 0, 1};
        theme.SwitchInnerDisabledOnColorValue = {0, 0.5f, 0, 1};
        theme.SwitchInnerDisabledOffColorValue = {0.5f, 0, 0, 1};
        theme.SwitchOuterDisabledColorValue = kDisabled;
        UseTheme(theme);  // the switch re-styles
        toggle.AddToggleListener(recorder.Toggle());
    }

    math::Vector2 Knob() {
        return toggle.Knob->sceneObject().GetComponent<ui::RectTransform>()->anchoredPosition();
    }
    math::Color Fill() { return toggle.Inner->Color(); }

    UiSwitch& toggle = UiSwitch::Create(canvas, "Switch", UiRect::Centered({}, {100, 50}));
};

// The switch starts on. State, listeners, sound and haptic are complete when the tap ends, while
// knob and fill still need frames to catch up; 30 frames are enough for both.
TEST_F(UiSwitchTest, ATapTogglesWithSoundHapticAndSlide) {
    EXPECT_TRUE(toggle.IsToggled());
    EXPECT_EQ(Knob(), toggle.ToggleOnPosition);
    EXPECT_EQ(Fill(), theme.SwitchInnerOnColorValue);

    Tap();
    EXPECT_FALSE(toggle.IsToggled());
    EXPECT_THAT(recorder.toggles, ElementsAre(false));
    EXPECT_THAT(SoundRequests(), ElementsAre(SoundRequest{"ButtonClick", 0.0f}));
    EXPECT_EQ(HapticRequests(), 1);
    EXPECT_NE(Knob(), toggle.ToggleOffPosition) << "the knob slides";

    host.runFrames(30);
    EXPECT_EQ(Knob(), toggle.ToggleOffPosition);
    EXPECT_EQ(Fill(), theme.SwitchInnerOffColorValue);
}

// Setting the value it already has is not skipped: the listeners hear true again, so a listener
// must not take a call as proof of a change.
TEST_F(UiSwitchTest, SettingItsOwnValueAnimatedStillPlaysVibratesAndCallsTheListeners) {
    toggle.SetIsToggled(true, true);
    EXPECT_TRUE(toggle.IsToggled());
    EXPECT_THAT(recorder.toggles, ElementsAre(true));
    EXPECT_EQ(SoundRequests().size(), 1u);
    EXPECT_EQ(HapticRequests(), 1);
}

// Without animation the knob and fill are in place before any frame runs. The listeners are called
// all the same; just sound and haptic are left out.
TEST_F(UiSwitchTest, SettingItWithoutAnimationIsSilentAndAtOnce) {
    toggle.SetIsToggled(false, false);
    EXPECT_EQ(Knob(), toggle.ToggleOffPosition);
    EXPECT_EQ(Fill(), theme.SwitchInnerOffColorValue);
    EXPECT_THAT(recorder.toggles, ElementsAre(false));
    EXPECT_THAT(SoundRequests(), IsEmpty());
    EXPECT_EQ(HapticRequests(), 0);
}

TEST_F(UiSwitchTest, AnUnanimatedChangeStopsARunningSlide) {
    toggle.SetIsToggled(false, true);
    // Two frames leave the slide unfinished. The 30 frames after the second change give a leftover
    // tween time to pull the knob or fill towards off, which would fail the checks.
    host.runFrames(2);
    toggle.SetIsToggled(true, false);
    host.runFrames(30);
    EXPECT_EQ(Knob(), toggle.ToggleOnPosition);
    EXPECT_EQ(Fill(), theme.SwitchInnerOnColorValue) << "the fill tween of the earlier change is gone";
}

TEST_F(UiSwitchTest, ADisabledSwitchIgnoresTouchesButTogglesFromCode) {
    toggle.Element()->SetIsEnabled(false);
    EXPECT_EQ(toggle.Outer->Color(), kDisabled);
    EXPECT_EQ(Fill(), theme.SwitchInnerDisabledOnColorValue);
    Tap();
    EXPECT_TRUE(toggle.IsToggled());
    EXPECT_THAT(recorder.toggles, IsEmpty());

    // Being disabled blocks touches, not code. The fill then takes the disabled colour of the new
    // state, so on and off can still be told apart.
    toggle.SetIsToggled(false, false);
    EXPECT_FALSE(toggle.IsToggled());
    EXPECT_THAT(recorder.toggles, ElementsAre(false));
    EXPECT_EQ(Fill(), theme.SwitchInnerDisabledOffColorValue);
}

// Unlike a button, the switch has toggled by the time the pointer has slid off, and the release
// outside adds nothing. The later tap toggles once more, from false to true, so the abandoned
// press leaves nothing behind that would swallow or double it.
TEST_F(UiSwitchTest, APressThatSlidesOffTogglesAndALaterClickTogglesAgain) {
    Press();
    Move({150, 0});
    EXPECT_THAT(recorder.toggles, ElementsAre(false));
    Release({150, 0});
    EXPECT_THAT(recorder.toggles, ElementsAre(false));

    Tap();
    EXPECT_THAT(recorder.toggles, ElementsAre(false, true));
}

}  // namespace
}  // namespace tessera::testing
