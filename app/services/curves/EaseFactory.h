#pragma once

#include <functional>

namespace tessera {

// The tweening library's custom ease: eased progress from 0 to 1.
using EaseFunction =
    std::function<float(float time, float duration, float overshootOrAmplitude, float period)>;

struct EaseFactory {
    // Accelerates over the first attackRatio of the duration, runs linearly, and decelerates over the
    // last decayRatio; the pieces meet with equal value and slope. Throws std::invalid_argument when
    // attackRatio + decayRatio > 1.
    static EaseFunction EaseAttackDecay(float attackRatio, float decayRatio);
};

}  // namespace tessera
