/*
 * Holds the easing and relative setters, which change the node through Edit and return its result
 * for chaining.
 */
#include "platform/tween/Tween.h"

namespace tween {

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    return Edit([&](detail::Node& node) { node.SetEasing({ease, overshootOrAmplitude, period, nullptr}); });
}

Tween& Tween::SetEase(EaseFunction ease, float overshootOrAmplitude, float period) {
    return Edit([&](detail::Node& node) {
        // kDefaultEase only fills the field: Easing calls the custom function whenever one is set.
        node.SetEasing({kDefaultEase, overshootOrAmplitude, period, std::move(ease)});
    });
}

Tween& Tween::SetEase(AnimationCurve curve) {
    return SetEase([curve = std::move(curve)](float time, float duration, float, float) {
        // The curve gets a fraction of the loop: 0.5 of 2 seconds reads it at 0.25.
        return curve.Evaluate(duration > 0.0f ? time / duration : 1.0f);
    });
}

Tween& Tween::SetRelative(bool relative) {
    return Edit([&](detail::Node& node) { node.SetRelative(relative); });
}

}  // namespace tween
