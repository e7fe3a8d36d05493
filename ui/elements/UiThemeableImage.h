#pragma once

#include <string>

#include "ui/elements/UiImage.h"
#include "ui/elements/UiRect.h"
#include "ui/elements/UiStyles.h"
#include "ui/elements/UiThemed.h"

namespace tessera {

// An image coloured by the theme's UiThemeableImage record.
class UiThemeableImage final : public UiThemed<UiImage> {
  public:
    UiThemeableImageStyle Style = UiThemeableImageStyle::Ui;

    // An object under `parent` with the image, the widget and its element.
    static UiThemeableImage& Create(engine::SceneObject& parent, std::string name, const UiRect& rect,
                                    std::string sprite = {});

  protected:
    void UpdateState() override;
};

}  // namespace tessera
