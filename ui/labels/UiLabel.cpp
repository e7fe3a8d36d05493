/*
 * Applies the theme's record to a canvas text. UpdateState sets font, colour and maximum size,
 * while SetText refreshes only the font, so that a text in a new language arrives with that
 * language's font. Both do nothing when the object has no text component.
 */
#include "ui/labels/UiLabel.h"

#include <utility>

#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"
#include "ui/elements/UiObjects.h"
#include "ui/labels/LabelFonts.h"

namespace tessera {

UiLabel& UiLabel::Create(engine::SceneObject& parent, std::string name, const UiRect& rect,
                         UiLabelStyle style, std::string key) {
    const UiConstruction construction(parent.host());
    engine::SceneObject& object = UiObjects::Create(parent, std::move(name), rect);
    object.AddComponent<ui::CanvasText>();
    UiObjects::AddElement(object);
    auto& label = object.AddComponent<UiLabel>();
    label.Style = style;
    // Must precede the key, because setting the key localizes at once: with the default of true, a
    // label without a key would be looked up too.
    label.IsLocalizable = !key.empty();
    label.SetLocalizeTextKey(std::move(key));
    return label;
}

ui::CanvasText* UiLabel::Label() {
    // Only a found component is cached; after a miss the next call looks again, so the text may be
    // added later.
    if (_label == nullptr) {
        _label = sceneObject().GetComponent<ui::CanvasText>();
    }
    return _label;
}

void UiLabel::SetText(std::string text) {
    ui::CanvasText* label = Label();
    if (label == nullptr) {
        return;
    }
    if (const IThemeConfig* theme = Theme()) {
        label->setFont(GetFont(*theme, GetStyleContent(*theme, Style).Font));
    }
    label->setText(std::move(text));
}

void UiLabel::UpdateState() {
    ui::CanvasText* label = Label();
    const IThemeConfig* theme = StyleTheme();
    if (label == nullptr || theme == nullptr) {
        return;
    }
    const UiLabelStyleContent& record = GetStyleContent(*theme, Style);
    label->setFont(GetFont(*theme, record.Font));
    label->setColor(record.Color);
    label->setFontSizeMax(record.MaxSize);
}

const std::string& UiLabel::GetFont(const IThemeConfig& theme, const std::string& font) {
    return ChooseFont(theme.FontOverwrite(), &UiLabelFontOverwrite::Font, LanguageName(), font, IsThemeable(),
                      InitialFont());
}

}  // namespace tessera
