/*
 * Builds a text button and maps its theme style onto an image and a label. The press cycle lives
 * in the base class, which calls back here for the look and the sound. Both parts are held by weak
 * references and checked on each use, so a button that has lost one keeps working with the other.
 */
#include "ui/buttons/UiButton.h"

#include <utility>

#include "ui/elements/UiImage.h"
#include "ui/elements/UiObjects.h"
#include "ui/labels/UiLabel.h"

namespace tessera {

UiButton& UiButton::Create(engine::SceneObject& parent, std::string name, const UiRect& rect,
                           UiButtonStyle style, std::string key) {
    const UiConstruction construction(parent.host());
    engine::SceneObject& object = UiObjects::Create(parent, name, rect);
    UiImage& image = UiObjects::AddImage(object);
    UiObjects::AddElement(object);
    UiLabel& label =
        UiLabel::Create(object, name + " Label", UiRect::Stretch(), UiLabelStyle::ButtonText, std::move(key));
    // The label covers the whole button, so it must not catch the touches meant for the button's
    // own object.
    label.Label()->setRaycastTarget(false);
    auto& button = object.AddComponent<UiButton>();
    button.Image = engine::WeakRef(image);
    button.Label = engine::WeakRef(label);
    button.Style = style;
    return button;
}

std::string UiButton::Text() { return Label ? Label->Text() : std::string(); }

void UiButton::SetText(std::string text) {
    if (UiLabel* label = Label.get()) {
        label->SetText(std::move(text));
    }
}

std::string UiButton::LocalizeTextKey() { return Label ? Label->LocalizeTextKey() : std::string(); }

void UiButton::SetLocalizeTextKey(std::string key) {
    if (UiLabel* label = Label.get()) {
        label->SetLocalizeTextKey(std::move(key));
    }
}

// The look only selects the image colour; sprite and label style are the same for all three looks.
void UiButton::ApplyLook(const IThemeConfig& theme, Look look) {
    const UiButtonStyleContent& record = GetStyleContent(theme, Style);
    if (UiImage* image = Image.get()) {
        image->SetSprite(record.Sprite);
        image->SetColor(ColorOf(record, look));
    }
    if (UiLabel* label = Label.get()) {
        label->Style = record.LabelStyle;
    }
}

UiButtonBase::PressSound UiButton::GetPressSound(const IThemeConfig& theme) {
    const UiButtonStyleContent& record = GetStyleContent(theme, Style);
    // The result refers to the record's string without copying it, so use it while the theme's
    // record exists.
    return {record.Sound, record.Pitch};
}

}  // namespace tessera
