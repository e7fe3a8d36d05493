/*
 * Builds a full-stretch image and keeps its look and rectangle current. Enabling registers a
 * safe-area listener, applies the present insets at once and then styles from the theme; disabling
 * stops the listener. Sprite and colour access goes through one cached UiImage, reading as an
 * empty white image when the object has none.
 */
#include "ui/elements/UiBackground.h"

#include <utility>

#include "app/services/safearea/SafeAreaUtil.h"
#include "ecs/Contexts.h"
#include "platform/ui/RectTransform.h"
#include "ui/elements/SafeAreaListening.h"
#include "ui/elements/UiImage.h"
#include "ui/elements/UiObjects.h"

namespace tessera {

// The guard holds back waking until the return, so Style is already set when OnEnable first calls
// UpdateState.
UiBackground& UiBackground::Create(engine::SceneObject& parent, std::string name, UiBackgroundStyle style) {
    const UiConstruction construction(parent.host());
    engine::SceneObject& object = UiObjects::Create(parent, std::move(name), UiRect::Stretch());
    UiObjects::AddImage(object);
    UiObjects::AddElement(object);
    auto& background = object.AddComponent<UiBackground>();
    background.Style = style;
    return background;
}

UiImage* UiBackground::Image() {
    if (_image == nullptr) {
        _image = sceneObject().GetComponent<UiImage>();
    }
    return _image;
}

std::string UiBackground::Sprite() { return Image() != nullptr ? Image()->Sprite() : std::string(); }
void UiBackground::SetSprite(std::string sprite) {
    if (UiImage* image = Image()) {
        image->SetSprite(std::move(sprite));
    }
}
math::Color UiBackground::Color() { return Image() != nullptr ? Image()->Color() : math::Color::white(); }
void UiBackground::SetColor(math::Color color) {
    if (UiImage* image = Image()) {
        image->SetColor(color);
    }
}
float UiBackground::Alpha() { return Color().a; }
void UiBackground::SetAlpha(float alpha) {
    if (UiImage* image = Image()) {
        image->SetAlpha(alpha);
    }
}

void UiBackground::OnAnySafeArea(AppEntity* /*entity*/, std::int32_t top, std::int32_t bottom,
                                 std::int32_t /*left*/, std::int32_t /*right*/) {
    auto* rect = sceneObject().GetComponent<ui::RectTransform>();
    if (rect == nullptr) {
        return;
    }
    // With top 90 and bottom 40, the growth is 130 and the shift 25 before conversion. Growing
    // about the centre adds 65 at each end, and the shift turns that into 90 above and 40 below.
    const std::int32_t offset =
        SafeAreaUtil::CalculatePhysicalHeight(SafeAreaListening::Difference(top, bottom) / 2);
    const std::int32_t growth = SafeAreaUtil::CalculatePhysicalHeight(SafeAreaListening::Sum(top, bottom));
    rect->setAnchoredPosition({0.0f, static_cast<float>(offset)});
    rect->setSizeDelta({0.0f, static_cast<float>(growth) + 1.0f});
}

// This replaces the base's OnEnable, so it has to call UpdateState itself.
void UiBackground::OnEnable() {
    _listener = SafeAreaListening::Listen(*this);
    SafeAreaListening::ApplyCurrent(*this);
    UpdateState();
}

void UiBackground::OnDisable() { SafeAreaListening::Stop(_listener); }

void UiBackground::UpdateState() {
    // Without a theme the image keeps its look; with one, a colour or alpha set by hand is
    // overwritten here.
    if (const IThemeConfig* theme = StyleTheme()) {
        const UiBackgroundStyleContent& record = GetStyleContent(*theme, Style);
        SetSprite(record.Sprite);
        SetColor(record.Color);
    }
}

}  // namespace tessera
