#pragma once

#include "platform/engine/Component.h"
#include "platform/math/Vector.h"

namespace ui {

// A layer of UI drawn over the whole screen. Its elements are the objects below it (down to any
// canvas nested in it, which is a layer of its own). Layers with a higher sortingOrder lie above
// lower ones; of equal ones, the later in the scenes' object order lies above. The canvas's size
// in canvas units is the screen size divided by its scale factor.
class Canvas : public engine::Component {
  public:
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }

    // From the CanvasScaler on the same object, else 1.
    float scaleFactor() const;
    math::Vector2 size() const;

  private:
    int sortingOrder_ = 0;
};

// Scales its canvas with the screen size: by 2 to the power of the blend, by matchWidthOrHeight
// (0 width, 1 height), of log2(screen width / reference width) and log2(screen height / reference
// height). An empty screen gives 1.
class CanvasScaler : public engine::Component {
  public:
    math::Vector2 referenceResolution() const { return referenceResolution_; }
    // Both components must be positive; otherwise the error is logged and the value kept.
    void setReferenceResolution(math::Vector2 resolution);
    float matchWidthOrHeight() const { return match_; }
    // Clamped to 0..1.
    void setMatchWidthOrHeight(float match);

    float ScaleFactorFor(float screenWidth, float screenHeight) const;

  private:
    math::Vector2 referenceResolution_{800.0f, 600.0f};
    float match_ = 0.0f;
};

}  // namespace ui
