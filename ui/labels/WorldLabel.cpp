/*
 * Applies the theme's world record to a text in the scene. Both SetText and UpdateState go through
 * ApplyFont, which sets font and material as a pair, and both check the text component first
 * because ApplyFont uses it unchecked. Colour and size change only in UpdateState.
 */
#include "ui/labels/WorldLabel.h"

#include <utility>

#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"
#include "ui/elements/UiObjects.h"
#include "ui/labels/LabelFonts.h"

namespace tessera {

WorldLabel& WorldLabel::Create(engine::SceneObject& parent, std::string name, std::string key) {
    const UiConstruction construction(parent.host());
    engine::SceneObject& object = parent.host().CreateObject(std::move(name), &parent.transform());
    object.AddComponent<ui::WorldText>();
    UiObjects::AddElement(object);
    auto& label = object.AddComponent<WorldLabel>();
    // Decided before the key is stored, since storing it already triggers the lookup.
    label.IsLocalizable = !key.empty();
    label.SetLocalizeTextKey(std::move(key));
    return label;
}

ui::WorldText* WorldLabel::Label() {
    if (_label == nullptr) {
        _label = sceneObject().GetComponent<ui::WorldText>();
    }
    return _label;
}

void WorldLabel::SetText(std::string text) {
    ui::WorldText* label = Label();
    if (label == nullptr) {
        return;
    }
    // Without a theme the font and material stay as they are and only the text changes.
    if (const IThemeConfig* theme = Theme()) {
        ApplyFont(*theme, GetStyleContent(*theme, Style));
    }
    label->setText(std::move(text));
}

void WorldLabel::UpdateState() {
    ui::WorldText* label = Label();
    const IThemeConfig* theme = StyleTheme();
    if (label == nullptr || theme == nullptr) {
        return;
    }
    const WorldLabelStyleContent& record = GetStyleContent(*theme, Style);
    ApplyFont(*theme, record);
    label->setColor(record.Color);
    label->setFontSizeMax(record.MaxSize);
}

void WorldLabel::ApplyFont(const IThemeConfig& theme, const WorldLabelStyleContent& record) {
    // Both choices below use the same language, list and themeable flag, so they take the same
    // branch. If the second record is the first match, font and material both come from it; with
    // no match, both come from the style or both from the initial pair.
    const std::string language = LanguageName();
    const bool themeable = IsThemeable();
    const auto& overwrites = theme.WorldFontOverwrite();
    Label()->setFont(ChooseFont(overwrites, &WorldLabelFontOverwrite::Font, language, record.Font, themeable,
                                InitialFont()));
    Label()->setFontMaterial(ChooseFont(overwrites, &WorldLabelFontOverwrite::Material, language,
                                        record.Material, themeable, InitialFontMaterial()));
}

}  // namespace tessera
