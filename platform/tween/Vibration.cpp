/*
 * Computes the offsets that punch and shake tweens add to a start value. Both paths take the start
 * in Begin and are then sampled by At for a given progress. A punch is a formula evaluated on each
 * call, while a shake draws all its offsets in the constructor, so replaying it repeats the same
 * motion.
 */
#include "platform/tween/Vibration.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Quaternion.h"
#include "platform/tween/ValueNode.h"

namespace tween::detail {
namespace {

constexpr float kTwoPi = 6.28318530717959f;
constexpr int kMaxShakePoints = 4096;

// NaN needs its own branch because std::clamp would pass it through.
float Clamped(float value, float low, float high, float fallback) {
    return std::isnan(value) ? fallback : std::clamp(value, low, high);
}

// Draws from `random`, kept within [min, max]; the midpoint without a source.
float Draw(const RandomRange& random, float min, float max) {
    if (!random) {
        return (min + max) * 0.5f;
    }
    return Clamped(random(min, max), min, max, min);
}

// A uniform height z and a uniform angle around the axis spread directions evenly over the unit
// sphere. Without a source the midpoints give z = 0 and half a turn, about (-1, 0, 0).
math::Vector3 RandomDirection(const RandomRange& random) {
    const float z = Draw(random, -1.0f, 1.0f);
    const float angle = Draw(random, 0.0f, kTwoPi);
    const float radius = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {radius * std::cos(angle), radius * std::sin(angle), z};
}

}  // namespace

PunchPath::PunchPath(math::Vector3 punch, int vibrato, float elasticity)
    : punch_(punch),
      vibrato_(static_cast<float>(std::max(vibrato, 1))),
      elasticity_(Clamped(elasticity, 0.0f, 1.0f, 1.0f)) {}

void PunchPath::Begin(const math::Vector3& start, bool /*relative*/) { origin_ = start; }

// With vibrato 1, progress 0.25 gives the sine peak 1 times 0.75, so 0.75 of the punch; progress
// 0.75 gives -0.25 times the elasticity.
math::Vector3 PunchPath::At(float progress) const {
    float wave = std::sin(progress * vibrato_ * kTwoPi);
    if (wave < 0.0f) {
        wave *= elasticity_;
    }
    return origin_ + punch_ * (wave * (1.0f - progress));
}

ShakePath::ShakePath(float duration, math::Vector3 strength, int vibrato, float randomness, bool fadeOut,
                     const RandomRange& random) {
    // Computed in double and clamped before the cast, so a huge product cannot overflow the int. A
    // vibrato of 10 over 0.5 seconds gives 5 offsets; a negative one gives 1.
    const double wanted = std::isfinite(duration) && duration > 0.0f
                              ? std::round(static_cast<double>(vibrato) * duration)
                              : 1.0;
    const int count = static_cast<int>(std::clamp(wanted, 1.0, static_cast<double>(kMaxShakePoints)));
    const float turn = Clamped(randomness, 0.0f, 180.0f, 0.0f);
    points_.reserve(static_cast<std::size_t>(count) + 2);
    points_.push_back({});
    math::Vector3 direction = RandomDirection(random);
    for (int i = 1; i <= count; ++i) {
        if (i > 1) {
            const math::Vector3 axis = RandomDirection(random);
            direction = math::Quaternion::AngleAxis(Draw(random, -turn, turn), axis) * -direction;
        }
        // Dividing by count + 1 keeps the last offset above zero: four offsets get 0.8, 0.6, 0.4
        // and 0.2.
        const float amplitude = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(count + 1) : 1.0f;
        points_.push_back(math::Vector3::Scale(direction, strength) * amplitude);
    }
    points_.push_back({});
}

void ShakePath::Begin(const math::Vector3& start, bool /*relative*/) { origin_ = start; }

math::Vector3 ShakePath::At(float progress) const {
    const int segments = static_cast<int>(points_.size()) - 1;
    const float position = Clamped(progress, 0.0f, 1.0f, 0.0f) * static_cast<float>(segments);
    // At progress 1 the position equals `segments`, which has no following point; the cap uses the
    // last segment with `within` at 1.
    const int index = std::min(static_cast<int>(position), segments - 1);
    const float within = position - static_cast<float>(index);
    return origin_ + Lerp(points_[static_cast<std::size_t>(index)],
                          points_[static_cast<std::size_t>(index) + 1], within);
}

}  // namespace tween::detail
