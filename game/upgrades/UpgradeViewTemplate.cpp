/*
 * Builds the upgrade panel and the boost button in code. RegisterUpgradeView ties the panel's
 * builder to an asset name; the builder makes the background, labels, buttons and arrow, and hands
 * pointers to them to the UpgradeView it adds last. Each upgrade button is put together the same
 * way, with its behaviour added once its parts exist. Small helpers make labels and icons that let
 * touches through to what lies beneath.
 */
#include "game/upgrades/UpgradeViewTemplate.h"

#include <string>

#include "game/upgrades/BoostButtonView.h"
#include "game/upgrades/TutorialArrowView.h"
#include "game/upgrades/UpgradeButton.h"
#include "game/upgrades/UpgradeFeature.h"
#include "game/upgrades/UpgradeView.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/animations/UiScaleBounce.h"
#include "ui/buttons/UiButton.h"
#include "ui/elements/UiImage.h"
#include "ui/elements/UiObjects.h"
#include "ui/labels/UiLabel.h"

namespace tessera {
namespace {

// This and the next colour go into ButtonColors in the order affordable, not affordable.
constexpr math::Color kAffordableColor{0.2f, 0.75f, 0.3f, 1.0f};
constexpr math::Color kUnaffordableColor{0.55f, 0.55f, 0.55f, 1.0f};
constexpr math::Color kBlockingColor{0.0f, 0.0f, 0.0f, 0.5f};
constexpr math::Vector2 kButtonSize{300.0f, 220.0f};
constexpr math::Vector2 kIconSize{48.0f, 48.0f};

// A label that leaves the pointer to what lies beneath it.
UiLabel& CreateLabel(engine::SceneObject& parent, std::string name, const UiRect& rect, UiLabelStyle style,
                     std::string key = {}) {
    UiLabel& label = UiLabel::Create(parent, std::move(name), rect, style, std::move(key));
    label.Label()->setRaycastTarget(false);
    return label;
}

// An image under the button that takes the button's touches.
engine::SceneObject& CreateIcon(engine::SceneObject& parent, std::string name, math::Vector2 position,
                                std::string sprite) {
    UiImage& icon = UiObjects::CreateImage(parent, std::move(name), UiRect::Centered(position, kIconSize),
                                           std::move(sprite));
    icon.Image()->setRaycastTarget(false);
    return icon.sceneObject();
}

// The button keeps its own colours: the theme does not restyle it.
UpgradeButton& CreateUpgradeButton(engine::SceneObject& parent, std::string name, math::Vector2 position) {
    // The name is copied, not moved, because the title label below is named after it.
    engine::SceneObject& object = UiObjects::Create(parent, name, UiRect::Centered(position, kButtonSize));
    UiImage& background = UiObjects::AddImage(object, "UpgradeButton");
    UiObjects::AddElement(object, false);
    auto& button = object.AddComponent<UiButton>();
    button.Image = engine::WeakRef(background);
    button.Style = UiButtonStyle::Reward;
    UiLabel& title = CreateLabel(object, name + " Title", UiRect::Centered({0.0f, 60.0f}, {280.0f, 60.0f}),
                                 UiLabelStyle::Title);
    // This group and the rewarded one below take the same rectangle, so the button can swap one
    // for the other in place. Both span y -80 to -20, clear of the title at 30 to 90.
    engine::SceneObject& coins =
        UiObjects::Create(object, "Coins", UiRect::Centered({0.0f, -50.0f}, {280.0f, 60.0f}));
    CreateIcon(coins, "Coin", {-80.0f, 0.0f}, "Coin");
    // The price is a child of the coin group, so hiding the group hides the number and the icon
    // together.
    UiLabel& cost =
        CreateLabel(coins, "Cost", UiRect::Centered({30.0f, 0.0f}, {180.0f, 60.0f}), UiLabelStyle::Copy);
    engine::SceneObject& rewarded =
        UiObjects::Create(object, "Rewarded", UiRect::Centered({0.0f, -50.0f}, {280.0f, 60.0f}));
    CreateIcon(rewarded, "Video", {-80.0f, 0.0f}, "RewardedVideo");
    // No field points to this label: its text comes from the key and does not change with the
    // price.
    CreateLabel(rewarded, "Free", UiRect::Centered({30.0f, 0.0f}, {180.0f, 60.0f}), UiLabelStyle::Copy,
                "Upgrade.Rewarded");
    auto& bounce = object.AddComponent<UiScaleBounce>();
    // Added last, since the fields need the addresses of the finished parts. The bounce is passed
    // as an animation for the button to play.
    return object.AddComponent<UpgradeButton>(UpgradeButton::Fields{
        .ButtonColors = {kAffordableColor, kUnaffordableColor},
        .Background = &background,
        .Animations = {&bounce},
        .TitleLabel = &title,
        .CostLabel = &cost,
        .Button = &button,
        .CoinTransform = &coins,
        .RewardedTransform = &rewarded,
    });
}

void BuildUpgradeView(engine::SceneObject& root) {
    // The object needs a name: an unnamed temporary would be destroyed at the end of this line
    // instead of lasting through the whole build.
    const UiConstruction construction(root.host());
    auto& rect = root.AddComponent<ui::RectTransform>();
    // Anchors in opposite corners with a size delta of zero make the root fill its parent at any
    // size.
    rect.setAnchorMin({0.0f, 0.0f});
    rect.setAnchorMax({1.0f, 1.0f});
    rect.setSizeDelta({0.0f, 0.0f});
    // UpgradeView fades the whole panel through this group's alpha.
    auto& group = root.AddComponent<ui::CanvasGroup>();
    UiObjects::AddElement(root);

    // Made before the bottom box, so that the buttons come later among the siblings and lie above
    // the background, still within reach while it blocks the rest.
    UiImage& blocking = UiObjects::CreateImage(root, "GameBlockingBackground", UiRect::Stretch());
    blocking.SetColor(kBlockingColor);
    UiLabel& currency = CreateLabel(
        root, "CurrencyLabel", {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -40.0f}, {300.0f, 60.0f}},
        UiLabelStyle::Title);
    UiLabel& tapToStart = CreateLabel(root, "TapToStartLabel",
                                      UiRect::Centered({0.0f, 200.0f}, {600.0f, 80.0f}), UiLabelStyle::Title);
    tapToStart.SetText("Tap to start");

    // Anchored to the middle of the bottom edge, 40 units up. This is the resting place that
    // UpgradeView stores in Awake and slides the box back to.
    engine::SceneObject& bottomBox = UiObjects::Create(
        root, "BottomBox", {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 40.0f}, {700.0f, 260.0f}});
    // With a width of 300, the buttons span x -320 to -20 and 20 to 320, which leaves a gap of 40
    // between them and 30 to each side of the 700 wide box.
    UpgradeButton& damage = CreateUpgradeButton(bottomBox, "UpgradeButtonLeft", {-170.0f, 0.0f});
    UpgradeButton& speed = CreateUpgradeButton(bottomBox, "UpgradeButtonRight", {170.0f, 0.0f});

    // Above the damage button, in the bottom box's space.
    UiImage& arrow = UiObjects::CreateImage(
        bottomBox, "TutorialArrow", UiRect::Centered({-170.0f, 200.0f}, {80.0f, 120.0f}), "TutorialArrow");
    // The arrow's lower edge is at 200 - 60 = 140, 30 above the button's top at 110. Being a child
    // of the box, it slides in along with the button.
    arrow.Image()->setRaycastTarget(false);
    auto& tutorial = arrow.sceneObject().AddComponent<TutorialArrowView>(
        *arrow.sceneObject().GetComponent<ui::RectTransform>());

    // Added after all its parts, because Awake reads the bottom box's position through these
    // fields.
    root.AddComponent<UpgradeView>(UpgradeView::Fields{
        .CanvasGroup = &group,
        .UpgradeButtonLeft = &damage,
        .UpgradeButtonRight = &speed,
        .CurrencyLabel = &currency,
        .TapToStartLabel = &tapToStart,
        .BottomBox = bottomBox.GetComponent<ui::RectTransform>(),
        .TutorialArrow = &tutorial,
        .GameBlockingBackground = &blocking,
    });
}

}  // namespace

void RegisterUpgradeView(engine::Resources& resources) {
    // The key is the same constant that CreateUpgradeViewSystem opens the panel with, so the two
    // names cannot drift apart.
    resources.Register(CreateUpgradeViewSystem::Asset, BuildUpgradeView);
}

BoostButtonView& CreateBoostButton(engine::SceneObject& parent) {
    const UiConstruction construction(parent.host());
    // Anchored to the middle of the right edge and moved 20 units inward.
    UiButton& button = UiButton::Create(
        parent, "BoostButton", {{1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {-20.0f, 0.0f}, {160.0f, 160.0f}},
        UiButtonStyle::Reward);
    CreateIcon(button.sceneObject(), "Video", {0.0f, -40.0f}, "RewardedVideo");
    auto& bounce = button.sceneObject().AddComponent<UiScaleBounce>();
    return button.sceneObject().AddComponent<BoostButtonView>(
        BoostButtonView::Fields{.Button = &button, .Animations = {&bounce}});
}

}  // namespace tessera
