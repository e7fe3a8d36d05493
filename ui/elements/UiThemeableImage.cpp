/*
 * Builds an image whose colour comes from the theme; the sprite is the caller's and stays
 * untouched by styling.
 */
#include "ui/elements/UiThemeableImage.h"

#include <utility>

#include "platform/ui/Graphic.h"
#include "ui/elements/UiObjects.h"

namespace tessera {

UiThemeableImage& UiThemeableImage::Create(engine::SceneObject& parent, std::string name, const UiRect& rect,
                                           std::string sprite) {
    const UiConstruction construction(parent.host());
    engine::SceneObject& object = UiObjects::Create(parent, std::move(name), rect);
    // UiObjects::AddImage is not used because it would add a plain UiImage beside this widget,
    // which is one itself.
    object.AddComponent<ui::Image>().setSprite(std::move(sprite));
    UiObjects::AddElement(object);
    return object.AddComponent<UiThemeableImage>();
}

void UiThemeableImage::UpdateState() {
    if (const IThemeConfig* theme = StyleTheme()) {
        SetColor(GetStyleContent(*theme, Style).Color);
    }
}

}  // namespace tessera
