#pragma once

#include <algorithm>
#include <cmath>

#include "platform/math/Vector.h"

namespace math {

// Unit quaternion rotation. Euler angles are in degrees and applied as the engine does:
// about z, then x, then y (q = y * x * z).
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        const float length = axis.magnitude();
        if (length == 0.0f) {
            return identity();
        }
        const float half = degrees * kDegToRad * 0.5f;
        const float s = std::sin(half) / length;
        return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
    }

    static Quaternion Euler(Vector3 degrees) {
        return AngleAxis(degrees.y, Vector3::up()) * AngleAxis(degrees.x, Vector3::right()) *
               AngleAxis(degrees.z, Vector3::forward());
    }

    friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }

    friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
        // v' = v + 2w(u x v) + 2u x (u x v), u = (x, y, z)
        const Vector3 u{q.x, q.y, q.z};
        const Vector3 t = Cross(u, v) * 2.0f;
        return v + t * q.w + Cross(u, t);
    }

    friend constexpr bool operator==(Quaternion a, Quaternion b) = default;

    constexpr Quaternion inverse() const { return {-x, -y, -z, w}; }

    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }

    // Normalized linear interpolation from a to b by t (held to [0, 1]), along the shorter way round.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
        return Normalized(Blend(a, 1.0f - t, b, t * sign));
    }

    // Interpolation at constant angular speed from a to b by t (held to [0, 1]), along the shorter
    // way round.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        float cosine = Dot(a, b);
        const float sign = cosine < 0.0f ? -1.0f : 1.0f;
        cosine *= sign;
        if (cosine > 0.9995f) {
            return Lerp(a, b, t);  // too close for the sine to be precise
        }
        const float angle = std::acos(cosine);
        const float sine = std::sin(angle);
        return Blend(a, std::sin((1.0f - t) * angle) / sine, b, std::sin(t * angle) / sine * sign);
    }

    // Euler angles in degrees, each in [0, 360), such that Euler(eulerAngles()) gives this rotation.
    Vector3 eulerAngles() const {
        const float sinX = 2.0f * (w * x - y * z);
        float ax;
        float ay;
        float az;
        if (std::fabs(sinX) >= 0.99999f) {
            ax = std::copysign(kPi / 2.0f, sinX);
            ay = 2.0f * std::atan2(y, w);
            az = 0.0f;
        } else {
            ax = std::asin(sinX);
            ay = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
            az = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
        }
        return {Wrap360(ax / kDegToRad), Wrap360(ay / kDegToRad), Wrap360(az / kDegToRad)};
    }

private:
    static constexpr float kPi = 3.14159265358979f;
    static constexpr float kDegToRad = kPi / 180.0f;

    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // a × u + b × v, component-wise.
    static constexpr Quaternion Blend(Quaternion a, float u, Quaternion b, float v) {
        return {a.x * u + b.x * v, a.y * u + b.y * v, a.z * u + b.z * v, a.w * u + b.w * v};
    }
    // A zero quaternion gives the identity.
    static Quaternion Normalized(Quaternion q) {
        const float length = std::sqrt(Dot(q, q));
        if (length == 0.0f) {
            return identity();
        }
        return {q.x / length, q.y / length, q.z / length, q.w / length};
    }
    static float Wrap360(float degrees) {
        float r = std::fmod(degrees, 360.0f);
        return r < 0.0f ? r + 360.0f : r;
    }
};

}  // namespace math
