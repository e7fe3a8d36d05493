#pragma once

#include "app/views/EntityView.h"
#include "platform/math/Vector.h"
#include "platform/tween/Tween.h"

namespace ui {
class RectTransform;
}

namespace tessera {

// A finger image that follows the pointer and presses down while the pointer is down, for
// recording videos of the game.
class VideoFingerView final : public EntityView {
  public:
    explicit VideoFingerView(ui::RectTransform& hand) : Hand(hand) {}

    ui::RectTransform& Hand;
    float ClickSpeed = 0.1f;
    math::Vector3 ClickScale{0.9f, 0.9f, 1.0f};

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    tween::Tween _press;
};

}  // namespace tessera
