/*
 * Keeps a strip at the foot of its parent whose height follows safe-area events and whose activity
 * follows the adverts' state. Awake hangs all three listeners on one app entity, which stays until
 * OnDestroy rather than OnDisable: the banner deactivates itself and must still hear the event
 * that brings it back.
 */
#include "ui/elements/UiBanner.h"

#include "app/config/IThemeConfig.h"
#include "app/services/safearea/SafeAreaUtil.h"
#include "ecs/Contexts.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "ui/elements/SafeAreaListening.h"
#include "ui/elements/UiImage.h"
#include "ui/elements/UiObjects.h"

namespace tessera {

UiBanner& UiBanner::Create(engine::SceneObject& parent) {
    // Both anchors lie at y 0, so the width stretches with the parent while the size delta alone
    // gives the height. The pivot at the bottom edge makes a taller banner grow upwards.
    const UiRect foot{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {}, {0.0f, 150.0f}};
    const UiConstruction construction(parent.host());
    engine::SceneObject& object = UiObjects::Create(parent, "Banner", foot);
    UiObjects::AddImage(object);
    object.AddComponent<ui::LayoutElement>();
    return object.AddComponent<UiBanner>();
}

void UiBanner::SetBannerBackgroundColor(math::Color color) {
    if (auto* image = sceneObject().GetComponent<UiImage>()) {
        image->SetColor(color);
    }
}

void UiBanner::OnAnyAdsDisabled(AppEntity* /*entity*/) { sceneObject().SetActive(false); }

void UiBanner::OnAnyAdsDisabledRemoved(AppEntity* /*entity*/) { sceneObject().SetActive(true); }

// The insets are ignored; the event only signals that the conversion of Height may give another
// result.
void UiBanner::OnAnySafeArea(AppEntity* /*entity*/, std::int32_t /*top*/, std::int32_t /*bottom*/,
                             std::int32_t /*left*/, std::int32_t /*right*/) {
    const std::int32_t height = SafeAreaUtil::CalculatePhysicalHeight(Height);
    if (auto* rect = sceneObject().GetComponent<ui::RectTransform>()) {
        rect->setSizeDelta({0.0f, static_cast<float>(height)});
    }
    if (auto* layout = sceneObject().GetComponent<ui::LayoutElement>()) {
        layout->setPreferredHeight(static_cast<float>(height));
    }
}

void UiBanner::Awake() {
    Contexts& contexts = Contexts::sharedInstance();
    if (auto* image = sceneObject().GetComponent<UiImage>()) {
        // The theme is read once here, and no theme listener is added.
        if (contexts.config().hasThemeConfig()) {
            image->SetColor(contexts.config().theme()->BannerBackgroundColor());
        }
        if (ui::Image* drawn = image->Image()) {
            drawn->setEnabled(false);
        }
    }
    AppEntity* listener = contexts.app().CreateEntity();
    listener->AddAnyAdsDisabledListener(this);
    listener->AddAnyAdsDisabledRemovedListener(this);
    listener->AddAnySafeAreaListener(this);
    _listener = ecs::EntityHandle(listener);
    // The events report only later changes, so the state at waking is applied here, after the
    // listeners are in place.
    sceneObject().SetActive(!contexts.app().areAdsDisabled());
}

// A banner made after the last safe-area change still gets the current size.
void UiBanner::OnEnable() { SafeAreaListening::ApplyCurrent(*this); }

void UiBanner::OnDestroy() { SafeAreaListening::Stop(_listener); }

}  // namespace tessera
