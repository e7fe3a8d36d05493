/*
 * Builds the interface objects of the coin display in code: the full-canvas layer for flying coins
 * and the counter with its icon and label. The layer is registered as a template under the name
 * that InitializeFlyingCurrencySystem opens, so registration has to come before that system
 * initializes. The counter is built at once for the caller.
 */
#include "game/currency/CurrencyTemplates.h"

#include <string>

#include "game/currency/CurrencySystems.h"
#include "game/currency/CurrencyUiView.h"
#include "game/currency/FlyingCurrencyView.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "ui/elements/UiImage.h"
#include "ui/elements/UiObjects.h"
#include "ui/labels/UiLabel.h"

namespace tessera {
namespace {

constexpr math::Vector2 kCoinSize{48.0f, 48.0f};
constexpr float kIconSide = 40.0f;

ui::Image& CreateCoin(engine::SceneObject& parent) {
    ui::Image& coin = *UiObjects::CreateImage(parent, "Coin", UiRect::Centered({}, kCoinSize)).Image();
    // Coins cross other controls in flight and must not catch the touches meant for them.
    coin.setRaycastTarget(false);
    return coin;
}

}  // namespace

void RegisterFlyingCurrencyView(engine::Resources& resources) {
    // FlyingCurrencyView gives each coin its sprite's native size, so the size registered here
    // decides how large the coins appear.
    resources.RegisterSprite(FlyingParticleSprite(FlyingParticleType::Currency), kCoinSize);
    resources.Register(std::string(InitializeFlyingCurrencySystem::Asset), [](engine::SceneObject& root) {
        auto& rect = root.AddComponent<ui::RectTransform>();
        // Anchors at opposite corners with no size difference make the layer cover its parent at
        // any resolution.
        rect.setAnchorMin({0.0f, 0.0f});
        rect.setAnchorMax({1.0f, 1.0f});
        rect.setSizeDelta({0.0f, 0.0f});
        root.AddComponent<FlyingCurrencyView>(&CreateCoin);
    });
}

CurrencyUiView& CreateCurrencyUi(engine::SceneObject& parent, const UiRect& rect) {
    const UiConstruction construction(parent.host());
    engine::SceneObject& counter = UiObjects::Create(parent, "CurrencyUi", rect);
    auto& group = counter.AddComponent<ui::CanvasGroup>();
    // The icon at the left edge, the balance filling the rest.
    UiImage& icon = UiObjects::CreateImage(
        counter, "Icon", {{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {}, {kIconSide, kIconSide}}, "Coin");
    icon.Image()->setRaycastTarget(false);
    // Leaves the icon's width free on the left: in a counter 200 wide the label is 200 - 40 = 160
    // wide and its centre moves right by 20, so it spans 40 to 200.
    UiLabel& label = UiLabel::Create(
        counter, "MoneyText",
        {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {kIconSide / 2.0f, 0.0f}, {-kIconSide, 0.0f}},
        UiLabelStyle::Title);
    // Comes last because its fields point at the label, icon and group created above.
    return counter.AddComponent<CurrencyUiView>(CurrencyUiView::Fields{
        .MoneyText = &label,
        .Icon = icon.sceneObject().GetComponent<ui::RectTransform>(),
        .CanvasGroup = &group,
    });
}

}  // namespace tessera
