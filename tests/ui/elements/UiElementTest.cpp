/*
 * Checks how UI elements pick up and follow shared state: the style records of a theme, the
 * enabled flag of their parents, the safe area and the switch for adverts. Tests put a value into
 * the app or theme first and then create a widget, which reads the current value as it is made.
 * Later changes to the safe area or the advert switch reach existing widgets through RunEvents, so
 * a test runs it before looking at the result. Several tests also disable or destroy a widget to
 * show when it stops listening.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "tests/ui/UiTest.h"
#include "ui/elements/UiBackground.h"
#include "ui/elements/UiBanner.h"
#include "ui/elements/UiElement.h"
#include "ui/elements/UiObjects.h"
#include "ui/elements/UiStyles.h"
#include "ui/elements/UiThemeableImage.h"

namespace tessera::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Every record of the theme tells itself apart by its sprite or font.
void NameRecords(TestTheme& theme) {
// Pastes the member name to form the field and turns the same name into a string: Button becomes
// theme.ButtonValue.Sprite = "Button". The expected strings in the cases below are therefore
// member names without "Value".
#define TESSERA_NAME_BUTTON(member) theme.member##Value.Sprite = #member;
    // Background records are named by this macro too, since they carry a Sprite as the button
    // records do; label records are told apart by their Font.
    TESSERA_NAME_BUTTON(Button)
    TESSERA_NAME_BUTTON(Accent1Button)
    TESSERA_NAME_BUTTON(DeclineButton)
    TESSERA_NAME_BUTTON(SubtleButton)
    TESSERA_NAME_BUTTON(LightButton)
    TESSERA_NAME_BUTTON(Accent2Button)
    TESSERA_NAME_BUTTON(RewardButton)
    TESSERA_NAME_BUTTON(Background)
    TESSERA_NAME_BUTTON(GdprBackground)
    TESSERA_NAME_BUTTON(PopupBackground)
    TESSERA_NAME_BUTTON(AsyncLoadingBackground)
#undef TESSERA_NAME_BUTTON
#define TESSERA_NAME_LABEL(member) theme.member##Value.Font = #member;
    TESSERA_NAME_LABEL(Copy)
    TESSERA_NAME_LABEL(Title)
    TESSERA_NAME_LABEL(PopupTitle)
    TESSERA_NAME_LABEL(InputFieldPlaceholderPopup)
#undef TESSERA_NAME_LABEL
}

// One number is cast to all three style enums, and the strings are the record each enum should
// select for it.
struct StyleCase {
    const char* name;
    int value;
    std::string button, label, background;
};

class StyleContentTest : public ::testing::TestWithParam<StyleCase> {};

TEST_P(StyleContentTest, SelectsTheRecordOfTheValueOrElseOfTheFirstValue) {
    TestTheme theme;
    NameRecords(theme);
    const StyleCase& c = GetParam();
    EXPECT_EQ(GetStyleContent(theme, static_cast<UiButtonStyle>(c.value)).Sprite, c.button);
    EXPECT_EQ(GetStyleContent(theme, static_cast<UiLabelStyle>(c.value)).Font, c.label);
    EXPECT_EQ(GetStyleContent(theme, static_cast<UiBackgroundStyle>(c.value)).Sprite, c.background);
}

// The three enums end at different values, so one number can be valid for one and fall back for
// another: 4 is still a button style but already gives the first background, and 12 is still a
// label style but gives the first button. 13 and -1 lie outside all three and select each first
// record.
INSTANTIATE_TEST_SUITE_P(
    Values, StyleContentTest,
    ::testing::Values(StyleCase{"First", 0, "Button", "Copy", "Background"},
                      StyleCase{"Three", 3, "SubtleButton", "PopupTitle", "AsyncLoadingBackground"},
                      StyleCase{"Four", 4, "LightButton", "", "Background"},
                      StyleCase{"Six", 6, "RewardButton", "", "Background"},
                      StyleCase{"Seven", 7, "Button", "", "Background"},
                      StyleCase{"Twelve", 12, "Button", "InputFieldPlaceholderPopup", "Background"},
                      StyleCase{"Thirteen", 13, "Button", "Copy", "Background"},
                      StyleCase{"Negative", -1, "Button", "Copy", "Background"}),
    [](const auto& info) { return std::string(info.param.name); });

// Records every notification its element gives it.
class Widget final : public engine::Behaviour, public IUiElementDelegate {
  public:
    void OnEnabledChanged(bool isEnabled) override { calls.push_back(isEnabled ? "Enabled" : "Disabled"); }
    void OnParentEnabledChanged(bool isEnabled) override {
        calls.push_back(isEnabled ? "ParentEnabled" : "ParentDisabled");
    }
    void OnThemeChanged(const IThemeConfig* /*theme*/) override { calls.push_back("Theme"); }

    std::vector<std::string> calls;
};

class UiElementTest : public UiTest {
  protected:
    // Both references point to components of the same scene object, so the node is usable only
    // while that object lives.
    struct Node {
        UiElement& element;
        Widget& widget;
    };
    Node MakeNode(engine::SceneObject& parent, const std::string& name) {
        engine::SceneObject& object = UiObjects::Create(parent, name, UiRect::Stretch());
        // The braces are evaluated from left to right, so the element is on the object before the
        // widget is added.
        return {UiObjects::AddElement(object), object.AddComponent<Widget>()};
    }
};

TEST_F(UiElementTest, EnablingPassesOneLevelDownAndTheHierarchyReadsTheWholeChain) {
    const Node parent = MakeNode(canvas, "Parent");
    const Node child = MakeNode(parent.element.sceneObject(), "Child");
    const Node grandchild = MakeNode(child.element.sceneObject(), "Grandchild");

    parent.element.SetIsEnabled(true);
    EXPECT_THAT(parent.widget.calls, IsEmpty()) << "the current value notifies nobody";

    // Each level learns something different: the parent hears of its own change, the child that
    // its parent changed, and the grandchild hears nothing.
    parent.element.SetIsEnabled(false);
    EXPECT_THAT(parent.widget.calls, ElementsAre("Disabled"));
    EXPECT_THAT(child.widget.calls, ElementsAre("ParentDisabled"));
    EXPECT_THAT(grandchild.widget.calls, IsEmpty());
    // The grandchild's own flag is untouched; only the query that walks up the parents shows that
    // it is disabled. Code that depends on the whole chain has to ask, as no notification arrives
    // this deep.
    EXPECT_TRUE(grandchild.element.IsEnabled());
    EXPECT_FALSE(grandchild.element.IsEnabledInHierarchy());

    parent.element.SetIsEnabled(true);
    EXPECT_TRUE(grandchild.element.IsEnabledInHierarchy());
}

TEST_F(UiElementTest, TheChainEndsAtTheFirstParentWithoutAnElement) {
    const Node top = MakeNode(canvas, "Top");
    // An object without an element between the two. The walk up from Below stops here and never
    // reaches the disabled Top.
    engine::SceneObject& plain = UiObjects::Create(top.element.sceneObject(), "Plain", UiRect::Stretch());
    const Node below = MakeNode(plain, "Below");
    top.element.SetIsEnabled(false);
    EXPECT_TRUE(below.element.IsEnabledInHierarchy());
    EXPECT_THAT(below.widget.calls, IsEmpty());
}

TEST_F(UiElementTest, FollowsTheThemeOnlyWhileEnabled) {
    TestTheme first, second, third;
    UseTheme(first);
    const Node node = MakeNode(canvas, "Node");
    EXPECT_EQ(node.element.Theme(), &first);

    UseTheme(second);
    EXPECT_THAT(node.widget.calls, ElementsAre("Theme"));
    EXPECT_EQ(node.element.Theme(), &second);

    // Switches the component itself off, which ends its listening. This differs from SetIsEnabled
    // above, which sets the element's own flag and notifies widgets.
    node.element.setEnabled(false);
    EXPECT_EQ(config().GetGroup(ConfigMatcher::AnyThemeConfigListener()).count(), 0);
    UseTheme(third);
    EXPECT_THAT(node.widget.calls, ElementsAre("Theme")) << "a disabled element hears no theme change";
    EXPECT_EQ(node.element.Theme(), &third) << "and reads the current theme on its next use";
}

TEST_F(UiElementTest, AWidgetMadeBeforeAnyThemeTakesItsLookWhenTheThemeArrives) {
    // No theme has been used yet, so the colour set by hand stays until one arrives and overwrites
    // it.
    UiThemeableImage& image = UiThemeableImage::Create(canvas, "Image", UiRect::Stretch());
    image.SetColor({0.5f, 0.5f, 0.5f, 1.0f});
    EXPECT_EQ(image.Color(), (math::Color{0.5f, 0.5f, 0.5f, 1.0f}));

    TestTheme theme;
    theme.UiThemeableImageValue.Color = {1.0f, 0.0f, 0.0f, 1.0f};
    UseTheme(theme);
    EXPECT_EQ(image.Color(), theme.UiThemeableImageValue.Color);
}

TEST_F(UiElementTest, AWidgetThatIsNotThemeableKeepsItsLook) {
    TestTheme theme;
    theme.UiThemeableImageValue.Color = {1.0f, 0.0f, 0.0f, 1.0f};
    UseTheme(theme);
    UiThemeableImage& image = UiThemeableImage::Create(canvas, "Image", UiRect::Stretch());
    EXPECT_EQ(image.Color(), theme.UiThemeableImageValue.Color);
    // Cleared only after creation, so the image has already taken the first theme's colour; from
    // here on a theme change must leave the black alone.
    image.Element()->IsThemeable = false;
    image.SetColor(math::Color::black());

    TestTheme other;
    other.UiThemeableImageValue.Color = {0.0f, 1.0f, 0.0f, 1.0f};
    UseTheme(other);
    EXPECT_EQ(image.Color(), math::Color::black());
}

// Expected y is (top - bottom) / 2 in whole numbers, and expected height is top + bottom, each
// multiplied by borderCanvas / borderScreen and truncated; the height then gains 1. With both
// borders zero nothing is scaled: 88 and 34 give y 27 and height 122 + 1 = 123. With 244 and 122
// the factor is 0.5.
struct BackgroundCase {
    const char* name;
    std::int32_t top, bottom;
    float borderScreen, borderCanvas;
    float y, height;
};

class UiBackgroundTest : public UiTest, public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(UiBackgroundTest, ReachesUnderTheInsets) {
    const BackgroundCase& c = GetParam();
    // Factor and safe area are both in place before the background is created, so its rectangle is
    // right without running events.
    app().SetSafeAreaFactor({0, c.borderScreen}, {0, c.borderCanvas}, {400, 300});
    app().SetSafeArea(c.top, c.bottom, 0, 0);
    UiBackground& background = UiBackground::Create(canvas, "Background", UiBackgroundStyle::Background);
    const auto& rect = *background.sceneObject().GetComponent<ui::RectTransform>();
    EXPECT_EQ(rect.anchoredPosition(), (math::Vector2{0.0f, c.y}));
    EXPECT_EQ(rect.sizeDelta(), (math::Vector2{0.0f, c.height}));
}

INSTANTIATE_TEST_SUITE_P(
    SafeAreas, UiBackgroundTest,
    ::testing::Values(
        // H(27) and H(122) + 1.
        BackgroundCase{"NotchAndHomeBar", 88, 34, 0, 0, 27, 123},
        // (33 - 88) / 2 rounds toward zero to -27, not down to -28; 2 * -27 = -54, 2 * 121 + 1.
        BackgroundCase{"HalvingTowardZero", 33, 88, 122, 244, -54, 243},
        // 0.5 * 27 = 13.5 and 0.5 * 122 = 61, truncated.
        BackgroundCase{"Scaled", 88, 34, 244, 122, 13, 62}, BackgroundCase{"NoInsets", 0, 0, 0, 0, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, TheBackgroundFollowsTheSafeAreaOnlyWhileEnabled) {
    app().SetSafeArea(0, 0, 0, 0);
    UiBackground& background = UiBackground::Create(canvas, "Background", UiBackgroundStyle::Background);
    const auto& rect = *background.sceneObject().GetComponent<ui::RectTransform>();
    // 10 + 0 insets plus 1 make the height of 11 expected below.
    app().ReplaceSafeArea(10, 0, 0, 0);
    RunEvents();
    EXPECT_EQ(rect.sizeDelta().y, 11);

    background.setEnabled(false);
    app().ReplaceSafeArea(20, 0, 0, 0);
    RunEvents();
    EXPECT_EQ(rect.sizeDelta().y, 11);
    // No events run between this line and the check, so enabling must apply the safe area itself:
    // 20 + 0 + 1 = 21.
    background.setEnabled(true);
    EXPECT_EQ(rect.sizeDelta().y, 21) << "the current safe area applies when it is enabled";
}

TEST_F(UiTest, TheBackgroundTakesTheSpriteAndColourOfItsStyle) {
    TestTheme theme;
    theme.PopupBackgroundValue = {"Popup", {0, 0, 0, 0.5f}};
    UseTheme(theme);
    UiBackground& background = UiBackground::Create(canvas, "Background", UiBackgroundStyle::PopupBackground);
    EXPECT_EQ(background.Sprite(), "Popup");
    EXPECT_EQ(background.Alpha(), 0.5f);
}

// `factor` tells a missing factor from one that is present with zero borders; both must leave the
// height at 150.
struct BannerCase {
    const char* name;
    bool factor;
    float borderScreen, borderCanvas;
    float height;
};

class UiBannerTest : public UiTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(UiBannerTest, ReservesItsHeightInCanvasUnits) {
    const BannerCase& c = GetParam();
    if (c.factor) {
        app().SetSafeAreaFactor({0, c.borderScreen}, {0, c.borderCanvas}, {400, 300});
    }
    app().SetSafeArea(0, 0, 0, 0);
    UiBanner& banner = UiBanner::Create(canvas);
    // The rectangle and the layout element have to carry the same height; if only one were scaled,
    // the banner's size and the space asked for it would differ.
    EXPECT_EQ(banner.sceneObject().GetComponent<ui::RectTransform>()->sizeDelta(),
              (math::Vector2{0.0f, c.height}));
    EXPECT_EQ(banner.sceneObject().GetComponent<ui::LayoutElement>()->preferredHeight(), c.height);
}

// NoBorderMeasured guards the division: 150 * 0 / 0 is not a number, so a border of zero has to
// count as no scaling.
INSTANTIATE_TEST_SUITE_P(Factors, UiBannerTest,
                         ::testing::Values(BannerCase{"NoFactor", false, 0, 0, 150},
                                           BannerCase{"NoBorderMeasured", true, 0, 0, 150},
                                           // 150 * 161.25 / 150 = 161.25, truncated.
                                           BannerCase{"Scaled", true, 150, 161.25f, 161},
                                           // 150 * 100 / 300 = 50.
                                           BannerCase{"Shrunk", true, 300, 100, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, TheBannerFollowsLaterSafeAreaChanges) {
    app().SetSafeArea(0, 0, 0, 0);
    UiBanner& banner = UiBanner::Create(canvas);
    // Set after the banner was made without a factor, so the height has to be worked out again:
    // 150 * 300 / 150 = 300. The insets of 100 and 50 in the next line add nothing to it.
    app().SetSafeAreaFactor({0, 150}, {0, 300}, {400, 300});
    app().ReplaceSafeArea(100, 50, 0, 0);
    RunEvents();
    EXPECT_EQ(banner.sceneObject().GetComponent<ui::LayoutElement>()->preferredHeight(), 300);
}

TEST_F(UiTest, TheBannerIsActiveExactlyWhileAdsAreNotDisabled) {
    TestTheme theme;
    theme.BannerBackgroundColorValue = {0.2f, 0.2f, 0.2f, 1.0f};
    UseTheme(theme);
    UiBanner& banner = UiBanner::Create(canvas);
    engine::SceneObject& object = banner.sceneObject();
    EXPECT_TRUE(object.activeSelf());
    EXPECT_EQ(object.GetComponent<ui::Image>()->color(), theme.BannerBackgroundColorValue);
    EXPECT_FALSE(object.GetComponent<ui::Image>()->enabled()) << "it reserves space but draws nothing";

    app().areAdsDisabled(true);
    RunEvents();
    EXPECT_FALSE(object.activeSelf());
    // The banner's object is inactive at this point and must still hear the change, or it could
    // never come back. A background, by contrast, stops following while it is disabled.
    app().areAdsDisabled(false);
    RunEvents();
    EXPECT_TRUE(object.activeSelf());

    app().areAdsDisabled(true);
    // No events have run since the switch was set, so the new banner has to read it during
    // creation.
    EXPECT_FALSE(UiBanner::Create(canvas).sceneObject().activeSelf()) << "made while adverts are disabled";
}

TEST_F(UiTest, ADestroyedBannerStopsListening) {
    UiBanner& banner = UiBanner::Create(canvas);
    EXPECT_EQ(app().GetGroup(AppMatcher::AnyAdsDisabledListener()).count(), 1);
    host.Destroy(banner.sceneObject());
    // Destroy takes effect in the course of a frame, so one frame must pass before the listener
    // count can drop to 0.
    host.runFrames(1);
    EXPECT_EQ(app().GetGroup(AppMatcher::AnyAdsDisabledListener()).count(), 0);
    // Sends one more change with the banner gone. There is nothing to compare; a listener left
    // behind would be called on a destroyed object.
    app().areAdsDisabled(true);
    RunEvents();
}

}  // namespace
}  // namespace tessera::testing
