#pragma once

#include "platform/engine/WeakRef.h"
#include "platform/math/Vector.h"
#include "platform/tween/Tween.h"
#include "ui/animations/UiAnimation.h"

namespace ui {
class RectTransform;
}

namespace tessera {

// A notification bubble that hops up 10 units, wiggles 10 degrees either way and comes down again,
// 1.2 s a loop.
class UiNotification final : public UiAnimation {
  public:
    static constexpr float kHop = 10.0f;
    static constexpr float kWiggleDegrees = 10.0f;

    engine::WeakRef<ui::RectTransform> NotificationBubble;

  protected:
    // Remembers the bubble's anchored position as where it rests.
    void Initialize() override;
    void StartAnimation() override;
    void StopAnimation() override;

  private:
    math::Vector2 _startPos;
    tween::Sequence _sequence;
};

}  // namespace tessera
