#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/math/Vector.h"

namespace ui {
class Image;
}

namespace tessera {

// The image on its scene object, by sprite and colour. Without one (a wrongly built object, logged
// once) it reads as an empty white image and ignores changes.
class UiImage : public engine::Behaviour {
  public:
    ui::Image* Image();

    std::string Sprite();
    void SetSprite(std::string sprite);
    math::Color Color();
    void SetColor(math::Color color);
    float Alpha() { return Color().a; }
    // The same colour with another alpha.
    void SetAlpha(float alpha);

  private:
    ui::Image* _image = nullptr;
    bool _missingImageLogged = false;
};

}  // namespace tessera
