/*
 * Builds an icon button from two images: a transparent one on the button's own object that takes
 * the touches, and a child icon that shows the looks. The base class drives the press cycle and
 * asks here for colours and sound.
 */
#include "ui/buttons/UiImageButton.h"

#include <utility>

#include "platform/ui/Graphic.h"
#include "ui/elements/UiImage.h"
#include "ui/elements/UiObjects.h"

namespace tessera {

UiImageButton& UiImageButton::Create(engine::SceneObject& parent, std::string name, const UiRect& rect,
                                     std::string iconSprite) {
    const UiConstruction construction(parent.host());
    engine::SceneObject& object = UiObjects::Create(parent, name, rect);
    UiImage& hitArea = UiObjects::AddImage(object);
    UiObjects::AddElement(object);
    UiImage& icon = UiObjects::CreateImage(object, name + " Icon", UiRect::Stretch(), std::move(iconSprite));
    // The icon fills the button, so touches have to pass through it to the hit area.
    icon.Image()->setRaycastTarget(false);
    auto& button = object.AddComponent<UiImageButton>();
    button.Image = engine::WeakRef(icon);
    button.HitArea = engine::WeakRef(hitArea);
    return button;
}

void UiImageButton::Awake() {
    // HitArea is read only here, so it must be set before Awake runs; one assigned later keeps its
    // colour.
    if (UiImage* hitArea = HitArea.get()) {
        hitArea->SetColor(math::Color::clear());
    }
}

void UiImageButton::ApplyLook(const IThemeConfig& theme, Look look) {
    const UiImageButtonStyleContent& record = GetStyleContent(theme, Style);
    if (UiImage* image = Image.get()) {
        image->SetColor(ColorOf(record, look));
    }
}

UiButtonBase::PressSound UiImageButton::GetPressSound(const IThemeConfig& theme) {
    const UiImageButtonStyleContent& record = GetStyleContent(theme, Style);
    return {record.Sound, record.Pitch};
}

}  // namespace tessera
