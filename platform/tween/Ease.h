#pragma once

#include <functional>

namespace tween {

// The built-in eases: Robert Penner's curves, each as In, Out and InOut.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Every tween runs with OutQuad unless it is given another ease (punch and shake: Linear).
inline constexpr Ease kDefaultEase = Ease::OutQuad;
// Back: how far the curve overshoots. Elastic: the amplitude (values below 1 count as 1).
inline constexpr float kDefaultOvershoot = 1.70158f;
// Elastic: the period in seconds; 0 means 0.3 of the duration (0.45 for InOutElastic).
inline constexpr float kDefaultPeriod = 0.0f;

// A custom ease: the eased progress (0 at the start, 1 at the end) after `time` of `duration`.
using EaseFunction =
    std::function<float(float time, float duration, float overshootOrAmplitude, float period)>;

// The eased progress of `ease` after `time` (0 to duration) of `duration` seconds; 1 when the
// duration is not positive.
float Evaluate(Ease ease, float time, float duration, float overshootOrAmplitude = kDefaultOvershoot,
               float period = kDefaultPeriod);

}  // namespace tween
