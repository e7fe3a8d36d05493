#pragma once

#include <cmath>
#include <utility>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/tween/Node.h"

namespace tween::detail {

inline float Lerp(float a, float b, float p) { return a + (b - a) * p; }
inline math::Vector2 Lerp(math::Vector2 a, math::Vector2 b, float p) {
    return {Lerp(a.x, b.x, p), Lerp(a.y, b.y, p)};
}
inline math::Vector3 Lerp(math::Vector3 a, math::Vector3 b, float p) {
    return {Lerp(a.x, b.x, p), Lerp(a.y, b.y, p), Lerp(a.z, b.z, p)};
}
inline math::Color Lerp(math::Color a, math::Color b, float p) {
    return {Lerp(a.r, b.r, p), Lerp(a.g, b.g, p), Lerp(a.b, b.b, p), Lerp(a.a, b.a, p)};
}

inline float Add(float a, float b) { return a + b; }
inline math::Vector2 Add(math::Vector2 a, math::Vector2 b) { return a + b; }
inline math::Vector3 Add(math::Vector3 a, math::Vector3 b) { return a + b; }
inline math::Color Add(math::Color a, math::Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

// How a property type is tweened: through which value, and how the end is aimed at.
template <class T>
struct ValueTraits {
    using Value = T;
    static Value Read(const T& property) { return property; }
    static T Write(const Value& value) { return value; }
    static Value Aim(const Value& /*start*/, const Value& end) { return end; }
};

// Rotations run through Euler angles in degrees, each axis the shorter way round.
template <>
struct ValueTraits<math::Quaternion> {
    using Value = math::Vector3;
    static Value Read(const math::Quaternion& rotation) { return rotation.eulerAngles(); }
    static math::Quaternion Write(const Value& euler) { return math::Quaternion::Euler(euler); }
    static Value Aim(const Value& start, const Value& end) {
        return {Nearest(start.x, end.x), Nearest(start.y, end.y), Nearest(start.z, end.z)};
    }

  private:
    // The angle equal to `end` modulo 360 that lies within 180 degrees of `start`.
    static float Nearest(float start, float end) {
        float turn = std::fmod(end - start, 360.0f);
        if (turn > 180.0f) {
            turn -= 360.0f;
        } else if (turn < -180.0f) {
            turn += 360.0f;
        }
        return start + turn;
    }
};

// From the start value to an end value, or by an amount when relative.
template <class Traits>
class LerpPath {
  public:
    using Value = typename Traits::Value;

    explicit LerpPath(Value end) : end_(end) {}

    void Begin(const Value& start, bool relative) {
        start_ = start;
        to_ = relative ? Add(start, end_) : Traits::Aim(start, end_);
    }
    Value At(float progress) const { return Lerp(start_, to_, progress); }

  private:
    Value end_;
    Value start_{};
    Value to_{};
};

// A tween of a property through a getter and a setter, both called directly.
template <class Traits, class Path, class Getter, class Setter>
class ValueNode final : public Node {
  public:
    ValueNode(Getter get, Setter set, Path path, float duration)
        : Node(duration), get_(std::move(get)), set_(std::move(set)), path_(std::move(path)) {}

  private:
    void Begin() override { path_.Begin(Traits::Read(get_()), IsRelative()); }
    void Render(float /*from*/, float to, bool /*fromOrigin*/) override { Apply(Progress(to)); }
    void ResetContent() override { Apply(0.0f); }
    void Apply(float progress) { set_(Traits::Write(path_.At(progress))); }

    Getter get_;
    Setter set_;
    Path path_;
};

// A node without content: the timeline of a delayed call.
class IntervalNode final : public Node {
  public:
    explicit IntervalNode(float duration) : Node(duration) {}

  private:
    void Render(float, float, bool) override {}
    void ResetContent() override {}
};

}  // namespace tween::detail
