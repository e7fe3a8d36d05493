#pragma once

#include "platform/math/Vector.h"
#include "platform/tween/Tween.h"
#include "ui/animations/UiAnimation.h"

namespace tessera {

// A pulse of its object's scale between the scale it had when set up and 1.1 times that, 0.6 s
// each way with InOutSine.
class UiScaleBounce : public UiAnimation {
  public:
    static constexpr float kBounceFactor = 1.1f;
    static constexpr float kDuration = 0.6f;

  protected:
    void Initialize() override;
    void StartAnimation() override;
    // Back to the initial scale: tweened while the object is active in the hierarchy, else at once.
    void StopAnimation() override;

    // The scale at the top of the pulse.
    virtual math::Vector3 TopScale() const { return _initialScale * kBounceFactor; }

  private:
    math::Vector3 _initialScale = math::Vector3::one();
    tween::Tween _tween;
};

// A scale pulse up to a given scale.
class UiAdjustableScaleBounce final : public UiScaleBounce {
  public:
    math::Vector3 BouncedScale = math::Vector3::one();

  protected:
    math::Vector3 TopScale() const override { return BouncedScale; }
};

}  // namespace tessera
