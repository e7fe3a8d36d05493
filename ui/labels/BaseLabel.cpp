/*
 * Supplies a label's text from the localization and keeps it current while the label is enabled. A
 * new key, a language event and enabling all end in Localize, which hands the text to the derived
 * SetText. Awake has to store the fonts before that, because the derived labels can fall back on
 * them.
 */
#include "ui/labels/BaseLabel.h"

#include <utility>

#include "app/services/localization/Localization.h"
#include "ecs/Contexts.h"
#include "platform/engine/Host.h"
#include "platform/ui/Text.h"

namespace tessera {

std::string BaseLabel::Text() {
    ui::TextBase* label = Label();
    return label != nullptr ? label->text() : std::string();
}

math::Color BaseLabel::Color() {
    ui::TextBase* label = Label();
    return label != nullptr ? label->color() : math::Color::white();
}

void BaseLabel::SetColor(math::Color color) {
    if (ui::TextBase* label = Label()) {
        label->setColor(color);
    }
}

void BaseLabel::SetLocalizeTextKey(std::string key) {
    _localizeTextKey = std::move(key);
    Localize();
}

void BaseLabel::Localize() {
    AppContext& app = Contexts::sharedInstance().app();
    // When either condition fails the shown text stays as it is, so a text set directly survives
    // on a label that is not localizable.
    if (!IsLocalizable || !app.hasLocalization()) {
        return;
    }
    if (const std::shared_ptr<Localization> localization = app.localization().value.lock()) {
        SetText(localization->Item(_localizeTextKey));
    }
}

void BaseLabel::OnAnyLocalization(AppEntity* /*entity*/, const std::weak_ptr<Localization>& /*value*/) {
    Localize();
}

void BaseLabel::Awake() {
    if (ui::TextBase* label = Label()) {
        _initialFont = label->font();
        _initialFontMaterial = label->fontMaterial();
    }
}

void BaseLabel::OnEnable() {
    AppEntity* listener = Contexts::sharedInstance().app().CreateEntity();
    listener->AddAnyLocalizationListener(this);
    _listener = ecs::EntityHandle(listener);
    UpdateState();
    Localize();
}

// The listener entity holds a plain pointer to this label, so it must go when the label is
// disabled. Clearing the handle makes a repeated disable harmless.
void BaseLabel::OnDisable() {
    if (ecs::Entity* listener = _listener.get()) {
        listener->Destroy();
    }
    _listener = ecs::EntityHandle();
}

const std::string& BaseLabel::LanguageName() {
    AppContext& app = Contexts::sharedInstance().app();
    return app.hasLanguage() ? app.language().Value : sceneObject().host().application().systemLanguage();
}

}  // namespace tessera
