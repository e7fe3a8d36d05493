#pragma once

#include <functional>
#include <vector>

#include "platform/math/Vector.h"

namespace tween {

// A seeded random source: a number between min and max.
using RandomRange = std::function<float(float min, float max)>;

namespace detail {

// Swings around the start value: first towards start + punch, then back and forth `vibrato`
// times with a linearly fading amplitude, ending on the start value. Each swing to the opposite
// side reaches `elasticity` (0 to 1) of the swing towards the punch.
class PunchPath {
  public:
    PunchPath(math::Vector3 punch, int vibrato, float elasticity);

    void Begin(const math::Vector3& start, bool relative);
    math::Vector3 At(float progress) const;

  private:
    math::Vector3 punch_;
    float vibrato_;
    float elasticity_;
    math::Vector3 origin_{};
};

// Runs in straight lines through random offsets around the start value and back to it.
class ShakePath {
  public:
    // About `vibrato` offsets per second (at least one). Each offset points away from the
    // previous one, turned by up to `randomness` degrees, and is scaled by `strength` per axis;
    // with `fadeOut` the offsets shrink linearly towards the end.
    ShakePath(float duration, math::Vector3 strength, int vibrato, float randomness, bool fadeOut,
              const RandomRange& random);

    void Begin(const math::Vector3& start, bool relative);
    math::Vector3 At(float progress) const;

  private:
    std::vector<math::Vector3> points_;  // offsets, starting and ending with zero
    math::Vector3 origin_{};
};

}  // namespace detail
}  // namespace tween
