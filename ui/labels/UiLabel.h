#pragma once

#include <string>

#include "platform/ui/Text.h"
#include "ui/elements/UiRect.h"
#include "ui/elements/UiStyles.h"
#include "ui/labels/BaseLabel.h"

namespace tessera {

// A text of the UI canvas, styled by the theme's label record and its per-language fonts.
class UiLabel final : public BaseLabel {
  public:
    // Applied when the label next updates its state.
    UiLabelStyle Style = UiLabelStyle::Copy;

    // An object under `parent` with the text, the label and its element; localized by `key`, or not
    // localizable without one.
    static UiLabel& Create(engine::SceneObject& parent, std::string name, const UiRect& rect,
                           UiLabelStyle style = UiLabelStyle::Copy, std::string key = {});

    ui::CanvasText* Label() override;
    // Takes the font for the current language, then the text.
    void SetText(std::string text) override;

  protected:
    void UpdateState() override;

  private:
    const std::string& GetFont(const IThemeConfig& theme, const std::string& font);

    ui::CanvasText* _label = nullptr;
};

}  // namespace tessera
