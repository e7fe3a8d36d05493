/*
 * Builds the object trees of the generic screens in code. Register ties resource names to builder
 * functions, and each builder fills the root it is handed: first the rect and the element, then
 * the widgets and the view component, whose weak references are pointed at the widgets. The splash
 * screen is the exception, created directly under a parent instead of by name. The views reach
 * their widgets through these references alone, so a widget that is not assigned here is skipped
 * by their null checks or never found.
 */
#include "ui/screens/ScreenResources.h"

#include <string>

#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "ui/buttons/UiButton.h"
#include "ui/buttons/UiImageButton.h"
#include "ui/buttons/UiSwitch.h"
#include "ui/elements/UiBackground.h"
#include "ui/elements/UiImage.h"
#include "ui/elements/UiObjects.h"
#include "ui/labels/UiLabel.h"
#include "ui/presentation/UiPopup.h"
#include "ui/presentation/UiScreen.h"
#include "ui/screens/AppRatingPopup.h"
#include "ui/screens/AsyncLoadingView.h"
#include "ui/screens/MainMenuView.h"
#include "ui/screens/ReachabilityPopupView.h"
#include "ui/screens/SettingsScreenView.h"
#include "ui/screens/SplashScreenView.h"

namespace tessera {

namespace {

constexpr math::Vector2 kIconSize{40.0f, 40.0f};
constexpr math::Vector2 kSettingsButtonSize{240.0f, 40.0f};

// Anchors at opposite corners with a zero size delta make the rect exactly as large as its parent,
// at whatever size that has.
void Stretch(engine::SceneObject& root) {
    auto& rect = root.AddComponent<ui::RectTransform>();
    rect.setAnchorMin({0.0f, 0.0f});
    rect.setAnchorMax({1.0f, 1.0f});
    rect.setSizeDelta({0.0f, 0.0f});
}

// A row button of the settings, centred at the row's height; its switch lies at its right.
UiButton& SettingsRow(engine::SceneObject& root, const std::string& name, float height, const char* key) {
    // Both anchors are the same point, so the row keeps its fixed size while its place follows the
    // parent: height 0.7 in a parent 400 units high puts the centre 280 above the bottom.
    // SettingsScreenView animates the x of these anchors and keeps the y.
    return UiButton::Create(root, name,
                            {{0.5f, height}, {0.5f, height}, {0.5f, 0.5f}, {}, kSettingsButtonSize},
                            UiButtonStyle::Button, key);
}

// A switch that shows a state; the taps go to the button it lies on.
UiSwitch& RowSwitch(UiButton& row, const std::string& name) {
    // The row is 240 wide, so its right edge is 120 from the centre. A switch 50 wide centred at
    // 90 covers 65 to 115 and leaves a margin of 5.
    UiSwitch& toggle =
        UiSwitch::Create(row.sceneObject(), name, UiRect::Centered({90.0f, 0.0f}, {50.0f, 24.0f}));
    // As a raycast target the image would catch taps meant for the row beneath it.
    toggle.Outer->Image()->setRaycastTarget(false);
    return toggle;
}

}  // namespace

// The names are string views, so each is copied into a string for the registry. A name passed to
// an opener must match one registered here or by another class, as AppRatingPopup does for itself.
void ScreenResources::Register(engine::Resources& resources) {
    resources.Register(std::string(MainMenu), BuildMainMenu);
    resources.Register(std::string(SettingsScreen), BuildSettingsScreen);
    resources.Register(std::string(AsyncLoading), BuildAsyncLoading);
    resources.Register(std::string(ReachabilityPopup), BuildReachabilityPopup);
    AppRatingPopup::Register(resources);
}

SplashScreenView& ScreenResources::CreateSplashScreen(engine::SceneObject& parent) {
    // Declared before the first widget and kept to the end of the function, so it spans the whole
    // construction.
    const UiConstruction construction(parent.host());
    engine::SceneObject& object = UiObjects::Create(parent, "SplashScreen", UiRect::Stretch());
    UiObjects::AddElement(object);
    UiBackground::Create(object, "Background", UiBackgroundStyle::Background);
    UiObjects::CreateImage(object, "Logo", UiRect::Centered({}, {160.0f, 160.0f}), "Logo");
    return object.AddComponent<SplashScreenView>();
}

// The icons share the height 120. Settings at -160 and Rate at -100 are each 40 wide, which leaves
// a gap of 20 between them; Instagram mirrors Settings on the right.
void ScreenResources::BuildMainMenu(engine::SceneObject& root) {
    Stretch(root);
    UiObjects::AddElement(root);
    root.AddComponent<UiScreen>();
    auto& view = root.AddComponent<MainMenuView>();
    view.PlayButton = engine::WeakRef(UiButton::Create(root, "PlayButton",
                                                       UiRect::Centered({0.0f, -60.0f}, {200.0f, 60.0f}),
                                                       UiButtonStyle::Accent1, "MainMenu.PlayButton"));
    view.SettingsButton = engine::WeakRef(UiImageButton::Create(
        root, "SettingsButton", UiRect::Centered({-160.0f, 120.0f}, kIconSize), "Settings"));
    view.RateButton = engine::WeakRef(
        UiImageButton::Create(root, "RateButton", UiRect::Centered({-100.0f, 120.0f}, kIconSize), "Rate"));
    view.InstagramButton = engine::WeakRef(UiImageButton::Create(
        root, "InstagramButton", UiRect::Centered({160.0f, 120.0f}, kIconSize), "Instagram"));
    // Hangs from the top edge; it slides down from just above it.
    view.GdprReminderButton = engine::WeakRef(
        UiButton::Create(root, "GdprReminderButton",
                         {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.0f}, {0.0f, -60.0f}, {240.0f, 40.0f}},
                         UiButtonStyle::Light, "Gdpr.Reminder.Button"));
}

void ScreenResources::BuildSettingsScreen(engine::SceneObject& root) {
    Stretch(root);
    UiObjects::AddElement(root);
    UiBackground::Create(root, "Background", UiBackgroundStyle::Background);
    UiLabel::Create(root, "Title", UiRect::Centered({0.0f, 120.0f}, {240.0f, 40.0f}), UiLabelStyle::Title,
                    "Settings.Title");
    // The back button is handed to the UiScreen, not to the settings view, which has no handler
    // for it.
    root.AddComponent<UiScreen>().BackButton = engine::WeakRef(
        UiImageButton::Create(root, "BackButton", UiRect::Centered({-170.0f, 120.0f}, kIconSize), "Arrow"));
    auto& view = root.AddComponent<SettingsScreenView>();
    // The rows are evenly spaced, 0.15 of the height apart, from 0.7 down to 0.25. These two are
    // kept as references because their switches are created inside them below.
    UiButton& sound = SettingsRow(root, "SoundButton", 0.7f, "Settings.SoundButton");
    UiButton& vibration = SettingsRow(root, "VibrationButton", 0.55f, "Settings.VibrationButton");
    view.SoundButton = engine::WeakRef(sound);
    view.VibrationButton = engine::WeakRef(vibration);
    view.RateButton = engine::WeakRef(SettingsRow(root, "RateButton", 0.4f, "Settings.RateButton"));
    view.GdprButton = engine::WeakRef(SettingsRow(root, "GdprButton", 0.25f, "Settings.GdprOptOutButton"));
    // As children of their rows the switches travel along when the rows fly in.
    view.SoundSwitch = engine::WeakRef(RowSwitch(sound, "SoundSwitch"));
    view.VibrationSwitch = engine::WeakRef(RowSwitch(vibration, "VibrationSwitch"));
}

// Unlike the two screens above, the root gets no UiScreen. The rings share one centre: 90 against
// 60 across leaves 15 units between their edges on each side.
void ScreenResources::BuildAsyncLoading(engine::SceneObject& root) {
    Stretch(root);
    UiObjects::AddElement(root);
    auto& view = root.AddComponent<AsyncLoadingView>();
    view.Background =
        engine::WeakRef(UiBackground::Create(root, "Background", UiBackgroundStyle::AsyncLoadingBackground));
    view.Outer = engine::WeakRef(
        UiObjects::CreateImage(root, "Outer", UiRect::Centered({}, {90.0f, 90.0f}), "LoadingOuter"));
    view.Inner = engine::WeakRef(
        UiObjects::CreateImage(root, "Inner", UiRect::Centered({}, {60.0f, 60.0f}), "LoadingInner"));
    view.CloseButton = engine::WeakRef(
        UiImageButton::Create(root, "CloseButton", UiRect::Centered({170.0f, 120.0f}, kIconSize), "Cross"));
}

// The popup has a fixed size instead of filling its parent. Measured from the centre, its half
// height is 100: the title covers 80 to 40, the copy 35 to -25 and the button -40 to -80, so none
// overlap. Keep this in mind when changing a height.
void ScreenResources::BuildReachabilityPopup(engine::SceneObject& root) {
    root.AddComponent<ui::RectTransform>().setSizeDelta({300.0f, 200.0f});
    auto& group = root.AddComponent<ui::CanvasGroup>();
    UiObjects::AddElement(root);
    UiImage& panel = UiObjects::AddImage(root);
    UiLabel::Create(root, "Title", UiRect::Centered({0.0f, 60.0f}, {260.0f, 40.0f}), UiLabelStyle::PopupTitle,
                    "Reachability.Title");
    UiLabel::Create(root, "Copy", UiRect::Centered({0.0f, 5.0f}, {260.0f, 60.0f}), UiLabelStyle::PopupCopy,
                    "Reachability.Copy");
    auto& popup = root.AddComponent<UiPopup>();
    // Both references point to components on the root itself, so the panel and the group cover the
    // popup with all its children.
    popup.Popup = engine::WeakRef(panel);
    popup.CanvasGroup = engine::WeakRef(group);
    root.AddComponent<ReachabilityPopupView>().RetryButton = engine::WeakRef(
        UiButton::Create(root, "RetryButton", UiRect::Centered({0.0f, -60.0f}, {160.0f, 40.0f}),
                         UiButtonStyle::Accent1, "Reachability.RetryButton"));
}

}  // namespace tessera
