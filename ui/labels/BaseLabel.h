#pragma once

#include <memory>
#include <string>

#include "ecs/events/app/AppListeners.h"
#include "platform/ecs/EntityLink.h"
#include "platform/math/Vector.h"
#include "ui/elements/UiThemed.h"

namespace ui {
class TextBase;
}

namespace tessera {

// What the UI and the world labels share: the text localized by key, again whenever the language
// changes while the label is enabled, and the font it was built with.
class BaseLabel : public UiThemed<>, public IAnyLocalizationListener {
  public:
    // Whether the text comes from the localization table.
    bool IsLocalizable = true;

    std::string Text();
    virtual void SetText(std::string text) = 0;
    math::Color Color();
    void SetColor(math::Color color);

    const std::string& LocalizeTextKey() const { return _localizeTextKey; }
    // Stores the key and localizes.
    void SetLocalizeTextKey(std::string key);
    // Shows the key's text when the label is localizable and the localization exists.
    void Localize();

    void OnAnyLocalization(AppEntity* entity, const std::weak_ptr<Localization>& value) override;

  protected:
    // The text component that the label styles; null when its object has none.
    virtual ui::TextBase* Label() = 0;

    // Remembers the text component's font and font material.
    void Awake() override;
    // Listens for language changes, styles and localizes.
    void OnEnable() override;
    void OnDisable() override;

    const std::string& InitialFont() const { return _initialFont; }
    const std::string& InitialFontMaterial() const { return _initialFontMaterial; }
    // The current language's name, else the system language's; valid until that one changes.
    const std::string& LanguageName();

  private:
    std::string _localizeTextKey;
    std::string _initialFont;
    std::string _initialFontMaterial;
    ecs::EntityHandle _listener;
};

}  // namespace tessera
