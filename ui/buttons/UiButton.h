#pragma once

#include <string>

#include "platform/engine/WeakRef.h"
#include "ui/buttons/UiButtonBase.h"
#include "ui/elements/UiRect.h"
#include "ui/elements/UiStyles.h"

namespace tessera {

class UiImage;
class UiLabel;

// A text button: its image takes the style's sprite and colours, its label the style's label style
// (applied when the label next updates).
class UiButton final : public UiButtonBase {
  public:
    engine::WeakRef<UiLabel> Label;
    engine::WeakRef<UiImage> Image;
    UiButtonStyle Style = UiButtonStyle::Button;

    // An object under `parent` with the image, the element and the button, and a label filling it,
    // localized by `key` (not localizable without one).
    static UiButton& Create(engine::SceneObject& parent, std::string name, const UiRect& rect,
                            UiButtonStyle style = UiButtonStyle::Button, std::string key = {});

    // Its label's.
    std::string Text();
    void SetText(std::string text);
    std::string LocalizeTextKey();
    void SetLocalizeTextKey(std::string key);

  protected:
    void ApplyLook(const IThemeConfig& theme, Look look) override;
    PressSound GetPressSound(const IThemeConfig& theme) override;
};

}  // namespace tessera
