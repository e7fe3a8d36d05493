#pragma once

#include "platform/engine/WeakRef.h"
#include "platform/math/Vector.h"
#include "platform/tween/Tween.h"
#include "ui/animations/UiAnimation.h"

namespace ui {
class RectTransform;
}

namespace tessera {

// A stripe sweeping across a button: every 1.4 s, after a 0.9 s pause, it travels in 0.5 s from
// one stripe width before the start anchor to one stripe width past the end anchor.
class UiGlint final : public UiAnimation {
  public:
    static constexpr float kPause = 0.9f;
    static constexpr float kSweep = 0.5f;

    engine::WeakRef<ui::RectTransform> GlintStripe;
    math::Vector2 StartAnchor{0.0f, 1.0f};
    math::Vector2 EndAnchor{1.0f, 0.0f};

  protected:
    void StartAnimation() override;
    void StopAnimation() override;

  private:
    tween::Sequence _sequence;
};

}  // namespace tessera
