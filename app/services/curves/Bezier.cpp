/*
 * Evaluates Bezier curves and their derivatives through four templates, one each for point and
 * tangent of the quadratic and cubic forms. The public overloads only pick the template by the
 * number of control points and the value type.
 */
#include "app/services/curves/Bezier.h"

#include <algorithm>

namespace tessera {

namespace {

// One formula for floats and vectors alike, evaluated in the same order for each.
template <typename T>
T QuadraticPoint(T p0, T p1, T p2, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1.0f - t;
    // The three weights add up to 1, so the result is a weighted mean of the control points: at t
    // = 0.5 they are 0.25, 0.5 and 0.25.
    return u * u * p0 + 2.0f * u * t * p1 + t * t * p2;
}

// Blends the two edges of the control polygon, giving twice the first edge at t = 0 and twice the
// second at t = 1. Since t is used as given, the values 0, 0, 1 at t = 2 yield 4.
template <typename T>
T QuadraticTangent(T p0, T p1, T p2, float t) {
    return 2.0f * (1.0f - t) * (p1 - p0) + 2.0f * t * (p2 - p1);
}

template <typename T>
T CubicPoint(T p0, T p1, T p2, T p3, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1.0f - t;
    // At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8. At t = 0 and t = 1 only p0 or p3 keeps a
    // weight.
    return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

template <typename T>
T CubicTangent(T p0, T p1, T p2, T p3, float t) {
    // Holds the tangent at its end value outside the range: three times the first edge below 0 and
    // three times the last edge above 1.
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1.0f - t;
    return 3.0f * u * u * (p1 - p0) + 6.0f * u * t * (p2 - p1) + 3.0f * t * t * (p3 - p2);
}

}  // namespace

using math::Vector2;
using math::Vector3;

Vector3 Bezier::GetPoint(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
    return QuadraticPoint(p0, p1, p2, t);
}
Vector2 Bezier::GetPoint(Vector2 p0, Vector2 p1, Vector2 p2, float t) {
    return QuadraticPoint(p0, p1, p2, t);
}
float Bezier::GetPoint(float p0, float p1, float p2, float t) { return QuadraticPoint(p0, p1, p2, t); }

Vector3 Bezier::GetTangent(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
    return QuadraticTangent(p0, p1, p2, t);
}
Vector2 Bezier::GetTangent(Vector2 p0, Vector2 p1, Vector2 p2, float t) {
    return QuadraticTangent(p0, p1, p2, t);
}
float Bezier::GetTangent(float p0, float p1, float p2, float t) { return QuadraticTangent(p0, p1, p2, t); }

Vector3 Bezier::GetPoint(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    return CubicPoint(p0, p1, p2, p3, t);
}
Vector2 Bezier::GetPoint(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, float t) {
    return CubicPoint(p0, p1, p2, p3, t);
}
float Bezier::GetPoint(float p0, float p1, float p2, float p3, float t) {
    return CubicPoint(p0, p1, p2, p3, t);
}

Vector3 Bezier::GetTangent(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    return CubicTangent(p0, p1, p2, p3, t);
}
Vector2 Bezier::GetTangent(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, float t) {
    return CubicTangent(p0, p1, p2, p3, t);
}
float Bezier::GetTangent(float p0, float p1, float p2, float p3, float t) {
    return CubicTangent(p0, p1, p2, p3, t);
}

}  // namespace tessera
