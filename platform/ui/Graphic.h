#pragma once

#include <string>
#include <utility>

#include "platform/engine/Behaviour.h"
#include "platform/math/Vector.h"

namespace ui {

// Something drawn on a canvas in its object's rectangle. Drawn while enabled; while it is also a
// raycast target it catches the pointer (whatever its colour's alpha).
class Graphic : public engine::Behaviour {
  public:
    math::Color color() const { return color_; }
    void setColor(math::Color color) { color_ = color; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool target) { raycastTarget_ = target; }

  private:
    math::Color color_ = math::Color::white();
    bool raycastTarget_ = true;
};

// A sprite, by asset name (empty: a plain rectangle of its colour).
class Image : public Graphic {
  public:
    const std::string& sprite() const { return sprite_; }
    void setSprite(std::string sprite) { sprite_ = std::move(sprite); }
    // Sizes its object's RectTransform to the sprite's native size (engine::Resources::LoadSprite),
    // its max anchor moved onto its min anchor; false, and nothing changes, when the host has no
    // sprite of that name or the object no RectTransform.
    bool SetNativeSize();

  private:
    std::string sprite_;
};

}  // namespace ui
