#pragma once

#include "platform/engine/Component.h"

namespace ui {

// Sizes a layout asks for; a negative value means none.
class LayoutElement : public engine::Component {
  public:
    float preferredHeight() const { return preferredHeight_; }
    void setPreferredHeight(float height) { preferredHeight_ = height; }

  private:
    float preferredHeight_ = -1.0f;
};

}  // namespace ui
