/*
 * Forwards sprite and colour to the ui::Image on the same object, looked up on first use and then
 * cached.
 */
#include "ui/elements/UiImage.h"

#include <utility>

#include "platform/engine/SceneObject.h"
#include "platform/log/Logging.h"
#include "platform/ui/Graphic.h"

namespace tessera {

ui::Image* UiImage::Image() {
    if (_image == nullptr) {
        _image = sceneObject().GetComponent<ui::Image>();
        // A failed lookup is repeated at each access, so an image added later is still found; the
        // flag keeps the error to one entry.
        if (_image == nullptr && !_missingImageLogged) {
            _missingImageLogged = true;
            logging::GetLogger("UiImage").Error("\"{}\" has no image to show", sceneObject().name());
        }
    }
    return _image;
}

std::string UiImage::Sprite() {
    ui::Image* image = Image();
    return image != nullptr ? image->sprite() : std::string();
}

void UiImage::SetSprite(std::string sprite) {
    if (ui::Image* image = Image()) {
        image->setSprite(std::move(sprite));
    }
}

math::Color UiImage::Color() {
    ui::Image* image = Image();
    return image != nullptr ? image->color() : math::Color::white();
}

void UiImage::SetColor(math::Color color) {
    if (ui::Image* image = Image()) {
        image->setColor(color);
    }
}

// Reads the colour and writes it back, so red, green and blue survive.
void UiImage::SetAlpha(float alpha) {
    math::Color color = Color();
    color.a = alpha;
    SetColor(color);
}

}  // namespace tessera
