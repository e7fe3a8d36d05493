#pragma once

#include "platform/engine/WeakRef.h"
#include "ui/elements/UiThemed.h"

namespace ui {
class Image;
}

namespace tessera {

// Gives the scroll bars of a scroll view the theme's look.
class UiScrollView final : public UiThemed<> {
  public:
    engine::WeakRef<ui::Image> HorizontalScrollbar;
    engine::WeakRef<ui::Image> VerticalScrollbar;

  protected:
    void UpdateState() override;
};

}  // namespace tessera
