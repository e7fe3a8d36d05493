/*
 * Builds an easing curve from a cubic start, a straight middle and a mirrored cubic end. The
 * constants are worked out once and captured by value, so the returned function stands on its own.
 */
#include "app/services/curves/EaseFactory.h"

#include <stdexcept>

#include "app/services/curves/Bezier.h"

namespace tessera {

EaseFunction EaseFactory::EaseAttackDecay(float attackRatio, float decayRatio) {
    if (attackRatio + decayRatio > 1.0f) {
        throw std::invalid_argument("Sum of attack and decay ratio must not be bigger than 1.");
    }
    constexpr float kTwoThirds = 0.6666667f;
    // The slope of the middle piece, chosen so that the three rises add up to 1: ratios of 0.25
    // each give b = 1.5 and rises of 0.125, 0.75 and 0.125.
    const float b = 1.0f / (1.0f - kTwoThirds * attackRatio - kTwoThirds * decayRatio);
    const float attackEnd = attackRatio * b / 3.0f;
    const float decayDepth = decayRatio * b / 3.0f;
    return [=](float time, float duration, float, float) {
        const float attack = attackRatio * duration;
        const float decay = decayRatio * duration;
        const float decayStart = duration - decay;
        // An empty attack or decay piece would divide 0 by 0 at the very start or end.
        if (time <= attack) {
            // With three zero control values this is attackEnd times the cube of the ratio, whose
            // final slope matches b.
            return attack > 0.0f ? Bezier::GetPoint(0.0f, 0.0f, 0.0f, attackEnd, time / attack) : 0.0f;
        }
        if (time >= decayStart) {
            if (decay <= 0.0f) {
                return 1.0f;
            }
            // Runs from 1 down to 0, so the decay is the attack shape turned around and ends at
            // exactly 1.
            const float v = 1.0f - (time - decayStart) / decay;
            return 1.0f - Bezier::GetPoint(0.0f, 0.0f, 0.0f, decayDepth, v);
        }
        return attackEnd + (time - attack) * b / duration;
    };
}

}  // namespace tessera
