#pragma once

#include <array>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace render {

// A 4 × 4 matrix of floats in OpenGL's column-major order: element (row, column) is at
// m[column * 4 + row]. Points are columns multiplied from the right.
struct Matrix4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
    float at(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }
    const float* data() const { return m.data(); }

    friend Matrix4 operator*(const Matrix4& a, const Matrix4& b);
    math::Vector3 TransformPoint(math::Vector3 p) const;

    static Matrix4 Identity() { return {}; }
    // Scale, then rotation, then translation.
    static Matrix4 TranslationRotationScale(math::Vector3 position, math::Quaternion rotation,
                                            math::Vector3 scale);
    // OpenGL clip space from a view space looking down −z, `fieldOfView` degrees high.
    static Matrix4 Perspective(float fieldOfView, float aspect, float near, float far);
    // OpenGL clip space from a view space looking down −z, `halfHeight` units from centre to top.
    static Matrix4 Orthographic(float halfHeight, float aspect, float near, float far);
};

// The determinant of the upper 3 × 3 part: negative where the matrix mirrors.
float Determinant3(const Matrix4& matrix);

// The inverse transpose of a matrix's upper 3 × 3 part, in column-major order: what carries
// normals to world space under non-uniform scale. Zero for a singular matrix.
std::array<float, 9> NormalMatrix(const Matrix4& model);

}  // namespace render
