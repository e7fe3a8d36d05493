#pragma once

#include <string>

#include "platform/engine/WeakRef.h"
#include "ui/buttons/UiButtonBase.h"
#include "ui/elements/UiRect.h"
#include "ui/elements/UiStyles.h"

namespace tessera {

class UiImage;

// An icon button: the icon takes the style's colours; an invisible hit area takes the touches.
class UiImageButton final : public UiButtonBase {
  public:
    engine::WeakRef<UiImage> Image;
    // Made fully transparent when the button wakes.
    engine::WeakRef<UiImage> HitArea;
    UiImageButtonStyle Style = UiImageButtonStyle::Ui;

    // An object under `parent` whose image is the hit area, with the element and the button, and
    // the icon filling it.
    static UiImageButton& Create(engine::SceneObject& parent, std::string name, const UiRect& rect,
                                 std::string iconSprite);

  protected:
    void Awake() override;
    void ApplyLook(const IThemeConfig& theme, Look look) override;
    PressSound GetPressSound(const IThemeConfig& theme) override;
};

}  // namespace tessera
