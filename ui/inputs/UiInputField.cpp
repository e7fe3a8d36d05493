/*
 * Builds a text field from one object with image, element and input component, plus a label
 * stretched over it.
 */
#include "ui/inputs/UiInputField.h"

#include <utility>

#include "platform/engine/SceneObject.h"
#include "ui/elements/UiObjects.h"
#include "ui/labels/UiLabel.h"

namespace tessera {

ui::InputField& UiInputField::Create(engine::SceneObject& parent, std::string name, const UiRect& rect,
                                     std::string placeholder) {
    const UiConstruction construction(parent.host());
    engine::SceneObject& object = UiObjects::Create(parent, name, rect);
    UiObjects::AddImage(object);
    UiObjects::AddElement(object);
    // Without a key the label is not localizable, so a language change leaves the typed text
    // alone. The name is copied here and in the call above, never moved.
    UiLabel& label = UiLabel::Create(object, name + " Text", UiRect::Stretch(), UiLabelStyle::Copy);
    label.Label()->setRaycastTarget(false);
    auto& field = object.AddComponent<ui::InputField>();
    field.setPlaceholder(std::move(placeholder));
    field.setTextComponent(*label.Label());
    return field;
}

}  // namespace tessera
