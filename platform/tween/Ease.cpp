/*
 * Maps elapsed time to eased progress with one closed formula per curve. Evaluate first settles
 * non-positive durations, then mostly rescales t to progress, 0 to 1, or to 0 to 2 for InOut
 * curves, whose halves meet at 1. Back and Elastic read s and p; the other curves ignore them.
 * Time is not clamped, so callers must keep it within 0 to d.
 */
#include "platform/tween/Ease.h"

#include <cmath>

namespace tween {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi / 2.0f;
constexpr float kTwoPi = kPi * 2.0f;

// Penner's elastic phase shift for amplitude `a` (raised to 1 when smaller) and period `p`.
float ElasticShift(float& a, float p) {
    // The raised amplitude is written back to the caller, which scales its wave with it. Below 1,
    // asin(1 / a) would be undefined; at exactly 1 the formula below also gives p / 4.
    if (a < 1.0f) {
        a = 1.0f;
        return p / 4.0f;
    }
    return p / kTwoPi * std::asin(1.0f / a);
}

// Four parabolas of equal width factor, each moved to its own low point. Halfway, t is 0.5 and
// falls in the second: 0.5 - 0.5455 squared, times 7.5625, plus 0.75 gives about 0.766.
float OutBounce(float t, float d) {
    t /= d;
    if (t < 1.0f / 2.75f) {
        return 7.5625f * t * t;
    }
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// The Out curve played backwards and turned upside down.
float InBounce(float t, float d) { return 1.0f - OutBounce(d - t, d); }

}  // namespace

float Evaluate(Ease ease, float t, float d, float s, float p) {
    // The negation also catches a NaN duration, and every division by d below relies on this exit.
    if (!(d > 0.0f)) {
        return 1.0f;
    }
    switch (ease) {
        case Ease::Linear:
            return t / d;
        case Ease::InSine:
            return 1.0f - std::cos(t / d * kHalfPi);
        case Ease::OutSine:
            return std::sin(t / d * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t / d) - 1.0f);
        case Ease::InQuad:
            t /= d;
            return t * t;
        case Ease::OutQuad:
            t /= d;
            return -t * (t - 2.0f);
        case Ease::InOutQuad:
            // At three quarters of the duration t becomes 1.5, then 0.5 after the shift, and the
            // result is 0.875.
            t /= d * 0.5f;
            if (t < 1.0f) {
                return 0.5f * t * t;
            }
            t -= 1.0f;
            return -0.5f * (t * (t - 2.0f) - 1.0f);
        case Ease::InCubic:
            t /= d;
            return t * t * t;
        case Ease::OutCubic:
            t = t / d - 1.0f;
            return t * t * t + 1.0f;
        case Ease::InOutCubic:
            t /= d * 0.5f;
            if (t < 1.0f) {
                return 0.5f * t * t * t;
            }
            // Shifting by 2 runs the second half from -1 to 0, so the power term fades out and the
            // curve lands on 1.
            t -= 2.0f;
            return 0.5f * (t * t * t + 2.0f);
        case Ease::InQuart:
            t /= d;
            return t * t * t * t;
        case Ease::OutQuart:
            t = t / d - 1.0f;
            // An even power stays positive for negative t, so it is subtracted from 1, where the
            // cubic and quintic curves add theirs.
            return -(t * t * t * t - 1.0f);
        case Ease::InOutQuart:
            t /= d * 0.5f;
            if (t < 1.0f) {
                return 0.5f * t * t * t * t;
            }
            t -= 2.0f;
            return -0.5f * (t * t * t * t - 2.0f);
        case Ease::InQuint:
            t /= d;
            return t * t * t * t * t;
        case Ease::OutQuint:
            t = t / d - 1.0f;
            return t * t * t * t * t + 1.0f;
        case Ease::InOutQuint:
            t /= d * 0.5f;
            if (t < 1.0f) {
                return 0.5f * t * t * t * t * t;
            }
            t -= 2.0f;
            return 0.5f * (t * t * t * t * t + 2.0f);
        case Ease::InExpo:
            // The exponential never reaches 0: at the start it would still give 2^-10, about
            // 0.001, so the endpoint is returned exactly.
            return t == 0.0f ? 0.0f : std::exp2(10.0f * (t / d - 1.0f));
        case Ease::OutExpo:
            return t == d ? 1.0f : 1.0f - std::exp2(-10.0f * t / d);
        case Ease::InOutExpo:
            if (t == 0.0f) {
                return 0.0f;
            }
            if (t == d) {
                return 1.0f;
            }
            t /= d * 0.5f;
            if (t < 1.0f) {
                return 0.5f * std::exp2(10.0f * (t - 1.0f));
            }
            return 0.5f * (2.0f - std::exp2(-10.0f * (t - 1.0f)));
        case Ease::InCirc:
            t /= d;
            // Beyond the duration the root's argument turns negative and the result is NaN.
            return -(std::sqrt(1.0f - t * t) - 1.0f);
        case Ease::OutCirc:
            t = t / d - 1.0f;
            return std::sqrt(1.0f - t * t);
        case Ease::InOutCirc:
            t /= d * 0.5f;
            if (t < 1.0f) {
                return -0.5f * (std::sqrt(1.0f - t * t) - 1.0f);
            }
            t -= 2.0f;
            return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);
        case Ease::InBack:
            t /= d;
            // Negative while t is below s / (s + 1), about 0.63 by default; the lowest point is
            // then about -0.1.
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack:
            t = t / d - 1.0f;
            return t * t * ((s + 1.0f) * t + s) + 1.0f;
        case Ease::InOutBack:
            // Each half is scaled by 0.5, so the overshoot is enlarged to keep the default dip
            // near 0.1.
            s *= 1.525f;
            t /= d * 0.5f;
            if (t < 1.0f) {
                return 0.5f * (t * t * ((s + 1.0f) * t - s));
            }
            t -= 2.0f;
            return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
        case Ease::InElastic: {
            if (t == 0.0f) {
                return 0.0f;
            }
            t /= d;
            if (t == 1.0f) {
                return 1.0f;
            }
            // A zero period would divide by zero below; a 2-second ease gets 0.6.
            if (p == 0.0f) {
                p = d * 0.3f;
            }
            const float shift = ElasticShift(s, p);
            t -= 1.0f;
            // t * d goes back to time units, because the period is given in seconds rather than
            // progress.
            return -(s * std::exp2(10.0f * t) * std::sin((t * d - shift) * kTwoPi / p));
        }
        case Ease::OutElastic: {
            if (t == 0.0f) {
                return 0.0f;
            }
            t /= d;
            if (t == 1.0f) {
                return 1.0f;
            }
            if (p == 0.0f) {
                p = d * 0.3f;
            }
            const float shift = ElasticShift(s, p);
            return s * std::exp2(-10.0f * t) * std::sin((t * d - shift) * kTwoPi / p) + 1.0f;
        }
        case Ease::InOutElastic: {
            if (t == 0.0f) {
                return 0.0f;
            }
            t /= d * 0.5f;
            if (t == 2.0f) {
                return 1.0f;
            }
            if (p == 0.0f) {
                p = d * (0.3f * 1.5f);
            }
            const float shift = ElasticShift(s, p);
            // Moves the middle to 0, with the wave growing before it and fading after it. There
            // wave is -1 / s, so both branches give 0.5 and join without a jump.
            t -= 1.0f;
            const float wave = std::sin((t * d - shift) * kTwoPi / p);
            if (t < 0.0f) {
                return -0.5f * (s * std::exp2(10.0f * t) * wave);
            }
            return s * std::exp2(-10.0f * t) * wave * 0.5f + 1.0f;
        }
        case Ease::InBounce:
            return InBounce(t, d);
        case Ease::OutBounce:
            return OutBounce(t, d);
        case Ease::InOutBounce:
            // Each half plays a whole bounce at double speed and half height: a quarter of the way
            // in, InBounce gives about 0.234 and the result is about 0.117.
            if (t < d * 0.5f) {
                return InBounce(t * 2.0f, d) * 0.5f;
            }
            return OutBounce(t * 2.0f - d, d) * 0.5f + 0.5f;
    }
    // Reached only by a value outside the enumerators, which runs linearly.
    return t / d;
}

}  // namespace tween
