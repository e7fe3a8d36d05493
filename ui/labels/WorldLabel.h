#pragma once

#include <string>

#include "platform/ui/Text.h"
#include "ui/elements/UiStyles.h"
#include "ui/labels/BaseLabel.h"

namespace tessera {

// A text placed in the 3D scene, styled by the theme's world text record and its per-language
// fonts. Its font and font material always change together: a font drawn with another font's
// material is garbled.
class WorldLabel final : public BaseLabel {
  public:
    WorldLabelStyle Style = WorldLabelStyle::Text;

    // An object under `parent` with the world text, the label and its element; localized by `key`,
    // or not localizable without one.
    static WorldLabel& Create(engine::SceneObject& parent, std::string name, std::string key = {});

    ui::WorldText* Label() override;
    // Takes the font and material for the current language, then the text.
    void SetText(std::string text) override;

  protected:
    void UpdateState() override;

  private:
    // The font and material for the current language.
    void ApplyFont(const IThemeConfig& theme, const WorldLabelStyleContent& record);

    ui::WorldText* _label = nullptr;
};

}  // namespace tessera
