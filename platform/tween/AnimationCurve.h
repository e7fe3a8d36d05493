#pragma once

#include <vector>

namespace tween {

// One key of a curve: its value at `time` and the slopes on its two sides.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A curve through keyframes, cubic Hermite between neighbours and flat outside the keys. Used as
// an ease it is evaluated at the tween's progress from 0 to 1.
class AnimationCurve {
  public:
    AnimationCurve() = default;
    // Keys are sorted by time; keys whose time is not a finite number are dropped.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    const std::vector<Keyframe>& keys() const { return keys_; }

    // The first key's value up to its time, the last key's value from its time on; 0 without keys.
    float Evaluate(float time) const;

  private:
    std::vector<Keyframe> keys_;
};

}  // namespace tween
