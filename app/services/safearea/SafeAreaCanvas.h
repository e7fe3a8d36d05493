#pragma once

#include "app/services/safearea/AbstractSafeArea.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/LayoutElement.h"

namespace ui {
class CanvasScaler;
}

namespace tessera {

// Fits the canvas scaler on its object to the safe area and gives its spacers the inset heights.
class SafeAreaCanvas final : public AbstractSafeArea {
  public:
    // Optional spacers, set in the scene. Left and Right also get a height (their insets are 0).
    engine::WeakRef<ui::LayoutElement> Top;
    engine::WeakRef<ui::LayoutElement> Bottom;
    engine::WeakRef<ui::LayoutElement> Left;
    engine::WeakRef<ui::LayoutElement> Right;

    // The reference resolution becomes the RequiredCanvasSize; each spacer's preferred height the
    // canvas height of its inset.
    void OnAnySafeArea(AppEntity* entity, std::int32_t top, std::int32_t bottom, std::int32_t left,
                       std::int32_t right) override;

  private:
    ui::CanvasScaler* Scaler();

    ui::CanvasScaler* _scaler = nullptr;  // looked up on first use
};

}  // namespace tessera
