/*
 * Offers curve points and derivatives for floats and for two- and three-component vectors, as
 * stateless static functions. The argument count selects the degree: three control points and t
 * mean quadratic, four and t mean cubic.
 */
#pragma once

#include "platform/math/Vector.h"

namespace tessera {

// Quadratic and cubic Bezier curves and their derivatives. Every function clamps t to [0, 1] except
// the quadratic tangents, which extrapolate.
struct Bezier {
    // The curve starts at p0 and ends at p2; p1 pulls it and is in general not on it.
    static math::Vector3 GetPoint(math::Vector3 p0, math::Vector3 p1, math::Vector3 p2, float t);
    static math::Vector2 GetPoint(math::Vector2 p0, math::Vector2 p1, math::Vector2 p2, float t);
    static float GetPoint(float p0, float p1, float p2, float t);

    // The derivative by t, not normalized, so its length depends on the spacing of the control
    // points and can be zero.
    static math::Vector3 GetTangent(math::Vector3 p0, math::Vector3 p1, math::Vector3 p2, float t);
    static math::Vector2 GetTangent(math::Vector2 p0, math::Vector2 p1, math::Vector2 p2, float t);
    static float GetTangent(float p0, float p1, float p2, float t);

    static math::Vector3 GetPoint(math::Vector3 p0, math::Vector3 p1, math::Vector3 p2, math::Vector3 p3,
                                  float t);
    static math::Vector2 GetPoint(math::Vector2 p0, math::Vector2 p1, math::Vector2 p2, math::Vector2 p3,
                                  float t);
    // Takes five floats; dropping one still compiles but selects the quadratic overload, with the
    // last argument as t.
    static float GetPoint(float p0, float p1, float p2, float p3, float t);

    static math::Vector3 GetTangent(math::Vector3 p0, math::Vector3 p1, math::Vector3 p2, math::Vector3 p3,
                                    float t);
    static math::Vector2 GetTangent(math::Vector2 p0, math::Vector2 p1, math::Vector2 p2, math::Vector2 p3,
                                    float t);
    static float GetTangent(float p0, float p1, float p2, float p3, float t);
};

}  // namespace tessera
